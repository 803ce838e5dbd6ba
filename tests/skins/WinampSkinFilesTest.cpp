// Reading a Winamp 2.x skin folder into memory, held against the skin
// generator's own table of the format: every picture and frame the reader
// cuts must hold what the probe sheet shows in the table's rectangle for it
// (cut here with QImage, apart from the reader), padded with the fill colour
// where the rectangle is smaller than its target. Then skins as their
// authors make them, generated here: names in capitals, RLE and 4-bit
// bitmaps, optional files left out, bitmaps larger and smaller than the
// layout, and the three tries for the digits.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <map>
#include <string>

#include "SkinFixtures.h"
#include "common/SkinState.h"
#include "skingen/SkinTable.h"
#include "skins/VisColourFile.h"
#include "skins/WinampSkinFiles.h"
#include "skins/WinampSkinLayout.h"

namespace vantrel {
namespace {

using skingen::PieceKind;
using skingen::SkinFormat;
using skingen::SkinPiece;
using skintest::GeneratedSkins;

constexpr SkinFormat kWinamp = SkinFormat::Winamp;

std::string Describe(const SkinPiece& piece) {
  return skingen::SkinSheets(kWinamp)[static_cast<std::size_t>(piece.sheet)].file + ": " + piece.target + " " +
         std::to_string(piece.index);
}

SkinWindowId WindowOfSheet(const std::string& file) {
  if (file == "eqmain.bmp") return SkinWindowId::Equalizer;
  if (file == "pledit.bmp") return SkinWindowId::Playlist;
  if (file == "mb.bmp") return SkinWindowId::Visuals;
  return SkinWindowId::Deck;
}

// The size a piece's target has in the format's layout.
QSize TargetSize(const SkinPiece& piece) {
  const SkinWindowId window = WindowOfSheet(skingen::SkinSheets(kWinamp)[static_cast<std::size_t>(piece.sheet)].file);
  if (piece.kind == PieceKind::Frame) {
    const FrameSize frame = FrameSizeOf(WinAmpLayout(), window, piece.target);
    return {frame.width, frame.height};
  }
  if (const ControlSize* size = FindControlSize(WinAmpLayout(), window, piece.target)) return {size->width, size->height};
  return {piece.rect.w, piece.rect.h};  // the two main images: their own size
}

QImage Expected(const std::string& folder, const SkinPiece& piece) {
  return skintest::WinampExpected(folder, piece, TargetSize(piece));
}

const Bitmap* Target(const WinampSkin& skin, const SkinPiece& piece) {
  if (piece.kind == PieceKind::Picture) return skin.Picture(piece.target);
  const ImageList* list = skin.List(piece.target);
  return list != nullptr ? list->Frame(piece.index) : nullptr;
}

// Every piece of the table reaches its target as the sheets in folder show it.
void ExpectEveryPiece(const WinampSkin& skin, const std::string& folder) {
  for (const SkinPiece& piece : skingen::SkinPieces(kWinamp)) {
    const Bitmap* target = Target(skin, piece);
    ASSERT_NE(target, nullptr) << Describe(piece);
    EXPECT_EQ(target->Image(), Expected(folder, piece)) << Describe(piece);
  }
}

WinampSkin Read(const std::string& folder, const std::string& defaultFolder) {
  WinampSkinReadResult read = ReadWinampSkin(folder, defaultFolder);
  EXPECT_NE(read.skin, nullptr) << read.error;
  return read.skin ? std::move(*read.skin) : WinampSkin{};
}

// A folder with no skin in it, for a default folder that must not be used.
std::string NoDefault() { return GeneratedSkins::Get().NewFolder("NoDefault"); }

TEST(WinampProbeSkin, EveryPieceOfTheGeneratorsTableReachesItsTargetAndEveryListHoldsItsFrames) {
  const std::string& probe = GeneratedSkins::Get().WinampProbe();
  const WinampSkin skin = Read(probe, NoDefault());
  ExpectEveryPiece(skin, probe);

  std::map<std::string, int> framesInTable;
  for (const SkinPiece& piece : skingen::SkinPieces(kWinamp)) {
    if (piece.kind == PieceKind::Frame) framesInTable[piece.target] = std::max(framesInTable[piece.target], piece.index + 1);
  }
  EXPECT_EQ(skin.ImageLists.size(), framesInTable.size());
  for (const auto& [list, frames] : framesInTable) {
    ASSERT_NE(skin.List(list), nullptr) << list;
    EXPECT_EQ(skin.List(list)->Count(), frames) << list;
  }
  // The counts the format names, typed here on their own.
  const std::map<std::string, int> named = {{"FontSmallImageList", 93},        {"NumbersImageList", 12},
                                            {"VolumeImageList", 28},           {"BalanceImageList", 28},
                                            {"PosBarImageList", 1},            {"EQBandsImageList", 28},
                                            {"PLMenuButtonsImageList", 32},    {"TitleBarButtonsImageList", 8},
                                            {"EQTitleBarButtonsImageList", 4}, {"VisExTitleBarButtonsImageList", 4}};
  for (const auto& [list, frames] : named) EXPECT_EQ(skin.List(list)->Count(), frames) << list;
  // The colour files and the cursors come with it.
  EXPECT_EQ(skin.VisColorLines.size(), kVisColorLineCount);
  EXPECT_EQ(skin.VisColours, kDefaultVisColors);
  EXPECT_FALSE(skin.PlaylistTextLines.empty());
  for (int number = 1; number <= kSkinCursorCount; ++number) EXPECT_TRUE(skin.Cursors[number].has_value()) << number;
}

TEST(WinampSkinFiles, NamesInCapitalsAreTheSameFiles) {
  const std::string& probe = GeneratedSkins::Get().WinampProbe();
  const std::string folder = GeneratedSkins::Get().NewFolder("Capitals");
  for (const QString& name : QDir(QString::fromStdString(probe)).entryList(QDir::Files)) {
    ASSERT_TRUE(QFile::copy(QString::fromStdString(probe) + "/" + name, QString::fromStdString(folder) + "/" + name.toUpper()));
  }
  const WinampSkin skin = Read(folder, NoDefault());
  ExpectEveryPiece(skin, probe);
  EXPECT_TRUE(skin.Cursors[22].has_value());  // "PSIZE.CUR"
}

TEST(WinampSkinFiles, IndexedAndRunLengthEncodedBitmapsReadAsTheirPictures) {
  const std::string& probe = GeneratedSkins::Get().WinampProbe();
  const std::string folder = GeneratedSkins::Get().NewFolder("Indexed");
  skintest::CopySkin(probe, folder);
  // Sheets of few pieces as 4-bit pictures, sheets of many as RLE8.
  for (const char* file : {"posbar.bmp", "playpaus.bmp", "monoster.bmp", "cbuttons.bmp"}) {
    skintest::WriteBytes(folder + "/" + file, skintest::IndexedBmp(skintest::SheetOf(probe, file), skintest::BmpKind::Indexed4));
  }
  for (const char* file : {"eqmain.bmp", "text.bmp", "pledit.bmp", "main.bmp"}) {
    skintest::WriteBytes(folder + "/" + file, skintest::IndexedBmp(skintest::SheetOf(probe, file), skintest::BmpKind::Rle8));
  }
  ExpectEveryPiece(Read(folder, NoDefault()), probe);
}

TEST(WinampSkinFiles, OptionalFilesComeFromTheDefaultFolderAndBrokenOnesToo) {
  const std::string& probe = GeneratedSkins::Get().WinampProbe();
  const std::string defaults = GeneratedSkins::Get().NewFolder("Defaults");
  skintest::CopySkin(probe, defaults);
  skintest::WriteBytes(defaults + "/viscolor.txt", "1,2,3\r\n4,5,6\r\n");
  skintest::WriteBytes(defaults + "/pledit.txt", "[Text]\r\nNormal=#102030\r\n");

  const std::string folder = GeneratedSkins::Get().NewFolder("Sparse");
  skintest::CopySkin(probe, folder, {"viscolor.txt", "pledit.txt", "titlebar.bmp"});
  skintest::WriteBytes(folder + "/eqmain.bmp", "BM this is no bitmap");
  const WinampSkin skin = Read(folder, defaults);
  EXPECT_EQ(skin.VisColours.Background, MakeWinColor(1, 2, 3));
  EXPECT_EQ(skin.VisColours.Dots, MakeWinColor(4, 5, 6));
  EXPECT_EQ(skin.VisColours.Spectrum, kDefaultVisColors.Spectrum);  // lines the file lacks
  EXPECT_EQ(skin.PlaylistText.NormalTextColor, MakeWinColor(0x10, 0x20, 0x30));
  ExpectEveryPiece(skin, probe);
}

TEST(WinampSkinFiles, AFileMissingFromBothFoldersNamesTheFile) {
  const std::string& probe = GeneratedSkins::Get().WinampProbe();
  const std::string folder = GeneratedSkins::Get().NewFolder("NoPlaylist");
  skintest::CopySkin(probe, folder, {"pledit.bmp"});
  const std::string defaults = NoDefault();
  const WinampSkinReadResult read = ReadWinampSkin(folder, defaults);
  EXPECT_EQ(read.skin, nullptr);
  EXPECT_EQ(read.failedFile, "pledit.bmp");
  EXPECT_NE(read.error.find(defaults + "/pledit.bmp"), std::string::npos) << read.error;

  // The digits' last try is the default folder's numbers.bmp.
  const std::string noDigits = GeneratedSkins::Get().NewFolder("NoDigits");
  skintest::CopySkin(probe, noDigits, {"numbers.bmp"});
  EXPECT_EQ(ReadWinampSkin(noDigits, defaults).failedFile, "numbers.bmp");
}

TEST(WinampSkinFiles, TheDigitsComeFromNumsExThenNumbersThenTheDefaultNumbers) {
  const std::string& probe = GeneratedSkins::Get().WinampProbe();
  const QImage numbers = skintest::SheetOf(probe, "numbers.bmp");
  // Three digit sheets told apart by their colours.
  const auto tinted = [&](int shift) {
    QImage image = numbers;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb c = image.pixel(x, y);
        image.setPixel(x, y, qRgb((qRed(c) + shift) & 0xFF, qGreen(c), qBlue(c)));
      }
    }
    return image;
  };
  const QImage numsEx = tinted(40);
  const QImage skinNumbers = tinted(80);
  const QImage defaultNumbers = tinted(120);
  const std::string defaults = GeneratedSkins::Get().NewFolder("DigitDefaults");
  skintest::CopySkin(probe, defaults);
  skintest::WriteBytes(defaults + "/numbers.bmp", skintest::Bmp24(defaultNumbers));
  skintest::WriteBytes(defaults + "/nums_ex.bmp", skintest::Bmp24(tinted(160)));  // never looked for here

  const auto digitsOf = [&](bool withNumsEx, bool withNumbers) {
    const std::string folder = GeneratedSkins::Get().NewFolder("Digits");
    skintest::CopySkin(probe, folder, {"numbers.bmp"});
    if (withNumsEx) skintest::WriteBytes(folder + "/NUMS_EX.BMP", skintest::Bmp24(numsEx));
    if (withNumbers) skintest::WriteBytes(folder + "/numbers.bmp", skintest::Bmp24(skinNumbers));
    return *Read(folder, defaults).List("NumbersImageList");
  };
  struct Case {
    bool numsEx, numbers;
    const QImage& sheet;
  };
  for (const Case& c : {Case{true, true, numsEx}, Case{true, false, numsEx}, Case{false, true, skinNumbers},
                        Case{false, false, defaultNumbers}}) {
    SCOPED_TRACE(std::to_string(c.numsEx) + " " + std::to_string(c.numbers));
    const ImageList digits = digitsOf(c.numsEx, c.numbers);
    ASSERT_EQ(digits.Count(), 12);
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(digits.Frame(i)->Image(), skintest::Cut(c.sheet, {9 * i, 0, 9, 13}, 9, 13)) << i;
    // The minus: the cell at x = 90 with the strip at (20, 6) of the same sheet in its row 6.
    QImage minus = skintest::Cut(c.sheet, {90, 0, 9, 13}, 9, 13);
    for (int x = 0; x < 5; ++x) minus.setPixel(2 + x, 6, c.sheet.pixel(20 + x, 6));
    EXPECT_EQ(digits.Frame(11)->Image(), minus);
    EXPECT_NE(digits.Frame(11)->Image(), digits.Frame(10)->Image());
  }
}

TEST(WinampSkinFiles, BitmapsLargerOrSmallerThanTheLayoutAreCutAtTheSamePlaces) {
  const std::string& probe = GeneratedSkins::Get().WinampProbe();
  const std::string folder = GeneratedSkins::Get().NewFolder("Sizes");
  skintest::CopySkin(probe, folder);
  // A main bitmap larger than the deck, in two colours split at the deck's edge.
  QImage large(320, 140, QImage::Format_RGB32);
  large.fill(qRgb(200, 10, 10));
  QPainter(&large).fillRect(0, 0, 275, 116, qRgb(10, 200, 10));
  skintest::WriteBytes(folder + "/main.bmp", skintest::Bmp24(large));
  // A title-bar sheet cut short: its second frame and the lower buttons lie outside.
  const QImage shortBar = skintest::SheetOf(probe, "titlebar.bmp").copy(0, 0, 150, 14);
  skintest::WriteBytes(folder + "/titlebar.bmp", skintest::Bmp24(shortBar));
  WinampSkin skin = Read(folder, NoDefault());
  EXPECT_EQ(skin.Picture("MainImage")->Image(), skintest::Cut(large, {0, 0, 275, 116}, 275, 116));
  for (int frame = 0; frame < 2; ++frame) {
    EXPECT_EQ(skin.List("TitleBarImageList")->Frame(frame)->Image(),
              skintest::Cut(shortBar, {27, 15 * frame, 274, 14}, 274, 14))
        << frame;
  }
  EXPECT_EQ(skin.List("TitleBarButtonsImageList")->Frame(7)->Pixel(4, 4), kNewBitmapFill);

  // A main bitmap smaller than the deck: the fill beyond it.
  QImage small(200, 100, QImage::Format_RGB32);
  small.fill(qRgb(10, 10, 200));
  skintest::WriteBytes(folder + "/main.bmp", skintest::Bmp24(small));
  skin = Read(folder, NoDefault());
  EXPECT_EQ(skin.Picture("MainImage")->Image(), skintest::Cut(small, {0, 0, 275, 116}, 275, 116));
  EXPECT_EQ(skin.Picture("MainImage")->Pixel(250, 110), kNewBitmapFill);
}

TEST(WinampSkinFiles, TheWiderBottomPieceOfTheVisualsFrameRepeatsItsFirstTile) {
  const std::string& probe = GeneratedSkins::Get().WinampProbe();
  const std::string folder = GeneratedSkins::Get().NewFolder("Tiles");
  skintest::CopySkin(probe, folder);
  QImage mb = skintest::SheetOf(probe, "mb.bmp");
  for (int x = 127; x < 202; ++x) {
    for (int y = 81; y < 119; ++y) mb.setPixel(x, y, qRgb(x, y, 7));  // every column its own colour
  }
  skintest::WriteBytes(folder + "/mb.bmp", skintest::Bmp24(mb));
  const WinampSkin skin = Read(folder, NoDefault());
  const Bitmap& wide = *skin.Picture("VisExBottomExtraImage2");
  for (int x = 0; x < 75; ++x) EXPECT_EQ(wide.Pixel(x, 5), MakeWinColor(127 + x % 25, 86, 7)) << x;
}

TEST(WinampSkinFiles, TheFileNamesOfTheFormatAndOnlyThose) {
  SkinState state;
  state.SkinFileTypeLightsFile = "MP3MODCD.bmp";
  state.SkinEQPLButtonsFile = "EQPLButtons.bmp";
  state.SkinVisualsFile = "visuals.bmp";
  SetWinAmpSkinFileNames(state);
  const std::pair<std::string SkinState::*, const char*> names[] = {
      {&SkinState::SkinMainFile, "main.bmp"},         {&SkinState::SkinButtonsFile, "cbuttons.bmp"},
      {&SkinState::SkinTitleBarFile, "titlebar.bmp"}, {&SkinState::SkinShuffleRepeatFile, "shufrep.bmp"},
      {&SkinState::SkinBalanceFile, "balance.bmp"},   {&SkinState::SkinVolumeFile, "volume.bmp"},
      {&SkinState::SkinPosBarFile, "posbar.bmp"},     {&SkinState::SkinMonoStereoFile, "monoster.bmp"},
      {&SkinState::SkinFontFile, "text.bmp"},         {&SkinState::SkinNumbersFile, "numbers.bmp"},
      {&SkinState::SkinNumbersExFile, "nums_ex.bmp"}, {&SkinState::SkinVisColorFile, "viscolor.txt"},
      {&SkinState::SkinPlayPauseFile, "playpaus.bmp"}, {&SkinState::SkinEQMainFile, "eqmain.bmp"},
      {&SkinState::SkinPlaylistFile, "pledit.bmp"},   {&SkinState::SkinPlaylistTextFile, "pledit.txt"},
      {&SkinState::SkinVisExFrameFile, "mb.bmp"},     {&SkinState::SkinFileTypeLightsFile, "MP3MODCD.bmp"},
      {&SkinState::SkinEQPLButtonsFile, "EQPLButtons.bmp"}, {&SkinState::SkinVisualsFile, "visuals.bmp"},
  };
  for (const auto& [variable, name] : names) EXPECT_EQ(state.*variable, name);
  EXPECT_EQ(state.SkinCursorFiles[22], "PSize.Cur");
}

}  // namespace
}  // namespace vantrel
