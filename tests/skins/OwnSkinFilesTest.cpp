// Reading an own-format skin folder into memory, held against the skin
// generator's own table of pieces: the probe skin's colours name the piece
// each rectangle was drawn for, so every picture, frame and colour entry the
// reader cut must show the colour of the piece the table says it is.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/SkinState.h"
#include "skingen/SkinTable.h"
#include "skins/OwnSkinFiles.h"
#include "skins/OwnSkinLayout.h"
#include "SkinFixtures.h"

namespace vantrel {
namespace {

using skingen::DecodeProbeColour;
using skingen::PieceKind;
using skingen::ProbeId;
using skintest::FlatBmp;
using skintest::GeneratedSkins;
using skintest::ProbeIdOf;
using skintest::WrongPixels;

// Labels a piece in failure messages, for example "PlayButtons.bmp: PlayerMainButtonsImageList 2".
// The sheet's enum value is used directly as an index, so the enum's order and the order of
// SkinSheets() must agree.
std::string Describe(const skingen::SkinPiece& piece) {
  return skingen::SkinSheets()[static_cast<std::size_t>(piece.sheet)].file + ": " + piece.target + " " +
         std::to_string(piece.index);
}

// The probe skin is read once for the whole suite and shared by its tests. They get it as a const
// reference, so no test can change what the next one sees; a test that needs another folder uses
// PartialSkin.
class ProbeSkin : public ::testing::Test {
 protected:
  // The probe folder is passed both as the skin and as the default folder. The skin is released
  // from its smart pointer because a static raw pointer has to hold it between tests;
  // TearDownTestSuite then owns the delete.
  static void SetUpTestSuite() {
    const std::string& probe = GeneratedSkins::Get().Probe();
    OwnSkinReadResult read = ReadOwnSkin(probe, probe);
    ASSERT_NE(read.skin, nullptr) << read.error;
    skin_ = read.skin.release();
  }
  static void TearDownTestSuite() {
    delete skin_;
    skin_ = nullptr;
  }
  static const OwnSkin& Skin() { return *skin_; }
  static OwnSkin* skin_;
};
OwnSkin* ProbeSkin::skin_ = nullptr;

// Walks from the table to the skin: each piece is looked up by its target and index and must carry
// its own probe id. Size is compared as well as colour, because a piece cut too small could hold
// only right pixels and still be wrong. The null checks are ASSERTs since the next lines
// dereference the pointer.
TEST_F(ProbeSkin, EveryPieceOfTheGeneratorsTableReachesItsTargetWhole) {
  for (const skingen::SkinPiece& piece : skingen::SkinPieces()) {
    const ProbeId id = ProbeIdOf(piece);
    switch (piece.kind) {
      case PieceKind::Picture: {
        const Bitmap* picture = Skin().Picture(piece.target);
        ASSERT_NE(picture, nullptr) << Describe(piece);
        EXPECT_EQ(picture->Width(), piece.rect.w) << Describe(piece);
        EXPECT_EQ(picture->Height(), piece.rect.h) << Describe(piece);
        EXPECT_EQ(WrongPixels(*picture, id), 0) << Describe(piece);
        break;
      }
      case PieceKind::Frame: {
        const ImageList* list = Skin().List(piece.target);
        ASSERT_NE(list, nullptr) << Describe(piece);
        const Bitmap* frame = list->Frame(piece.index);
        ASSERT_NE(frame, nullptr) << Describe(piece);
        EXPECT_EQ(frame->Width(), piece.rect.w) << Describe(piece);
        EXPECT_EQ(frame->Height(), piece.rect.h) << Describe(piece);
        EXPECT_EQ(WrongPixels(*frame, id), 0) << Describe(piece);
        break;
      }
      case PieceKind::ColourEntry: {
        // Two tables take colour entries, and a target other than "EQSpectrumColors" is looked up
        // in the scope table. A third colour target would need its own case here.
        const auto& table = piece.target == "EQSpectrumColors" ? Skin().EQSpectrumColors : Skin().EQScopeColors;
        // Checked with ASSERT before the subscript below, so a table that is too short ends the
        // test instead of being read past its end.
        ASSERT_LT(piece.index, static_cast<int>(table.size())) << Describe(piece);
        // A QRgb keeps alpha in its top byte. The mask drops it, leaving the 24 bits of red, green
        // and blue that the probe id is decoded from.
        EXPECT_EQ(DecodeProbeColour(WinColorToQRgb(table[static_cast<std::size_t>(piece.index)]) & 0xFFFFFF), id)
            << Describe(piece);
        break;
      }
    }
  }
}

// The piece test would not notice a surplus frame or list, because it asks only for what the table
// names. Here the counts have to match exactly.
TEST_F(ProbeSkin, EveryImageListHoldsExactlyTheFramesOfTheTable) {
  std::map<std::string, int> framesInTable;
  for (const skingen::SkinPiece& piece : skingen::SkinPieces()) {
    // Frames count from 0, so the highest index plus one is the length: a list whose last piece
    // has index 11 needs 12 frames. A new map entry starts at 0, so the pieces may come in any
    // order.
    if (piece.kind == PieceKind::Frame) framesInTable[piece.target] = std::max(framesInTable[piece.target], piece.index + 1);
  }
  // Catches a list the table does not know. The loop below could not, as it goes through the
  // table's names only.
  EXPECT_EQ(Skin().ImageLists.size(), framesInTable.size());
  for (const auto& [list, frames] : framesInTable) {
    ASSERT_NE(Skin().List(list), nullptr) << list;
    EXPECT_EQ(Skin().List(list)->Count(), frames) << list;
  }
  // The counts the format names, typed here on their own.
  const std::map<std::string, int> named = {{"FontSmallImageList", 95},       {"NumbersImageList", 16},
                                            {"EQBandsImageList", 28},         {"PLMenuButtonsImageList", 32},
                                            {"EQVisualEffectsImageList", 18}, {"EQVisualEffectsVolLevelImageList", 32},
                                            {"VolumeImageList", 26},          {"PosBarImageList", 26}};
  // These numbers do not come from the generator's table, so a frame lost from the table and the
  // reader alike still fails here.
  for (const auto& [list, frames] : named) EXPECT_EQ(Skin().List(list)->Count(), frames) << list;
}

TEST_F(ProbeSkin, ThePictureAndTheNoPictureOfEveryControlThatHasOne) {
  // Pictures the reader makes beyond the table: the deck's toggle-window
  // button is given an empty picture.
  const Bitmap* toggle = Skin().Picture("ToggleWindowButton");
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(toggle->IsEmpty());
  // The opposite direction to the piece test: from each picture in the skin back to the table, so
  // a picture under an unknown control name is reported.
  for (const auto& [control, picture] : Skin().Pictures) {
    if (control == "ToggleWindowButton") continue;
    bool inTable = false;
    for (const skingen::SkinPiece& piece : skingen::SkinPieces()) inTable |= piece.target == control;
    EXPECT_TRUE(inTable) << control;
  }
}

TEST_F(ProbeSkin, SliderTracksShowTheFrameOfTheirRecordAndButtonsTheirListedFrame) {
  SkinState state;
  SetFrontEndSliderRecords(state);
  // Finds the control among the window's shown frames, asks for its picture under the current
  // state and decodes the top left pixel. The state is captured by reference, so each change made
  // below counts in the next call. A control that is not listed gives nullopt.
  const auto shownPiece = [&](SkinWindowId window, std::string_view control) {
    for (const FrameShown& shown : FrontEndLayout().Of(window).frames) {
      if (shown.control == control) return skintest::ProbeAt(FrameShownPicture(Skin(), shown, state), 0, 0);
    }
    return std::optional<ProbeId>();
  };
  const auto pieceOf = [](const char* sheet, const char* list, int index) { return ProbeIdOf(sheet, list, index); };
  // The volume record starts at frame 21; the others at 0.
  EXPECT_EQ(shownPiece(SkinWindowId::Deck, "VolumeImage"), pieceOf("VolumeBars.bmp", "VolumeImageList", 21));
  state.VolumeSlider.Frame = 3;
  EXPECT_EQ(shownPiece(SkinWindowId::Deck, "VolumeImage"), pieceOf("VolumeBars.bmp", "VolumeImageList", 3));
  // The records count from 0 and the controls from 1, so record 9 drives EQBandImage10. Frame 27
  // is the last of that list's 28.
  state.EQBandSliders[9].Frame = 27;
  EXPECT_EQ(shownPiece(SkinWindowId::Equalizer, "EQBandImage10"), pieceOf("eqmain.bmp", "EQBandsImageList", 27));
  EXPECT_EQ(shownPiece(SkinWindowId::Deck, "PlaylistButton"), pieceOf("EQPLButtons.bmp", "EQPLButtonImageList", 4));
  EXPECT_EQ(shownPiece(SkinWindowId::Playlist, "PLMenu2Button4"),
            pieceOf("Playlist.bmp", "PLMenuButtonsImageList", 12));
  // A frame the list does not have shows nothing.
  state.VolumeSlider.Frame = 26;
  EXPECT_EQ(shownPiece(SkinWindowId::Deck, "VolumeImage"), std::nullopt);
}

TEST_F(ProbeSkin, EveryCursorFileOfTheFolderIsRead) {
  // Cursor numbers start at 1 and run up to and including kSkinCursorCount, so the array needs one
  // slot more than the count. Slot 0 is not looked at.
  for (int number = 1; number <= kSkinCursorCount; ++number) {
    EXPECT_TRUE(Skin().Cursors[static_cast<std::size_t>(number)].has_value()) << number;
  }
}

// --- a skin folder with files missing, renamed or damaged ---

class PartialSkin : public ::testing::Test {
 protected:
  // gtest builds a new fixture object for each test, so these folders are requested again every
  // time. The probe folder is shared with the other suite: tests copy from it and must not write
  // into it.
  std::string skin_ = GeneratedSkins::Get().NewFolder("Partial");
  const std::string& probe_ = GeneratedSkins::Get().Probe();
  std::string emptyDefault_ = GeneratedSkins::Get().NewFolder("EmptyDefault");
};

TEST_F(PartialSkin, AFolderWithOnlyItsMainBitmapTakesEverythingElseFromTheDefaultFolder) {
  // Named as a Windows-made skin may name it.
  constexpr WinColor kOwn = MakeWinColor(10, 200, 30);
  // The format's own spelling is DeckMain.bmp, so this also needs a lookup that ignores case where
  // the file system does not.
  skintest::WriteBytes(skin_ + "/DECKMAIN.BMP", FlatBmp(300, 172, kOwn));
  const OwnSkinReadResult read = ReadOwnSkin(skin_, probe_);
  ASSERT_NE(read.skin, nullptr) << read.error;
  // One file feeds several targets: the main picture and the title bar frames both show its
  // colour. Pixel (299, 129) lies in the last column of the 300-pixel sheet, so a picture cut too
  // narrow fails.
  EXPECT_EQ(read.skin->Picture("MainImage")->Pixel(299, 129), kOwn);
  EXPECT_EQ(read.skin->List("TitleBarImageList")->Frame(1)->Pixel(0, 0), kOwn);
  const ProbeId playUp = ProbeIdOf("PlayButtons.bmp", "PlayerMainButtonsImageList", 2);
  EXPECT_EQ(WrongPixels(*read.skin->List("PlayerMainButtonsImageList")->Frame(2), playUp), 0);
  EXPECT_FALSE(read.skin->PlaylistTextLines.empty());
  // Cursors have no second folder.
  for (int number = 1; number <= kSkinCursorCount; ++number) {
    EXPECT_FALSE(read.skin->Cursors[static_cast<std::size_t>(number)].has_value()) << number;
  }
}

TEST_F(PartialSkin, ADamagedBitmapOrAMissingCursorFallsBackFileByFile) {
  // The names in braces are the files left out of the copy. PlayButtons.bmp is copied and then
  // overwritten with text that has only a bitmap's first two letters.
  skintest::CopySkin(probe_, skin_, {"PSize.Cur"});
  skintest::WriteBytes(skin_ + "/PlayButtons.bmp", "BM this is not a bitmap");
  const std::string fallback = GeneratedSkins::Get().NewFolder("Fallback");
  constexpr WinColor kFallback = MakeWinColor(1, 2, 3);
  skintest::WriteBytes(fallback + "/PlayButtons.bmp", FlatBmp(180, 40, kFallback));
  const OwnSkinReadResult read = ReadOwnSkin(skin_, fallback);
  ASSERT_NE(read.skin, nullptr) << read.error;
  // The 180 x 40 sheet has room for twelve frames of 30 x 20, and (29, 19) is the far corner of
  // the last one.
  EXPECT_EQ(read.skin->List("PlayerMainButtonsImageList")->Frame(11)->Pixel(29, 19), kFallback);
  // Number 22 is the cursor left out of the copy; number 17 was copied and must survive the loss
  // of its neighbour.
  EXPECT_FALSE(read.skin->Cursors[22].has_value());
  EXPECT_TRUE(read.skin->Cursors[17].has_value());
}

// A skin's bitmap damaged as downloads and disks damage them: the reader
// refuses it and the default folder's piece is used, never a black or
// invisible one.
TEST_F(PartialSkin, ADamagedBitmapGivesTheDefaultFoldersPiece) {
  const std::string sheet = skintest::ReadBytes(probe_ + "/PlayButtons.bmp");
  // Keeps the cases honest: a sheet of 100 bytes or less would not be shortened by the first cut.
  ASSERT_GT(sheet.size(), 1000u);
  std::string declaredLarge = sheet;  // 5000 x 6000 x 32 over the sheet's own pixels
  // Two little-endian 32-bit numbers: 0x1388 is 5000 and 0x1770 is 6000. The explicit length 8 is
  // needed because the text contains zero bytes, and without it the string would end after two
  // characters.
  const std::string size = std::string("\x88\x13\0\0\x70\x17\0\0", 8);
  // In a BMP file the width is at byte 18 and the height at byte 22, four bytes each; the bits per
  // pixel follow at byte 28. The header now promises 5000 x 6000 x 4 = 120,000,000 bytes of pixels
  // that the file does not have.
  declaredLarge.replace(18, 8, size);
  declaredLarge[28] = 32;
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"cut to 100 bytes", sheet.substr(0, 100)},
      {"cut in half", sheet.substr(0, sheet.size() / 2)},
      {"one byte short", sheet.substr(0, sheet.size() - 1)},
      {"declares 5000 x 6000 x 32", declaredLarge},
  };
  const ProbeId playUp = ProbeIdOf("PlayButtons.bmp", "PlayerMainButtonsImageList", 2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = GeneratedSkins::Get().NewFolder("Damaged");
    skintest::CopySkin(probe_, folder, {"PlayButtons.bmp"});
    skintest::WriteBytes(folder + "/PlayButtons.bmp", c.bytes);
    const std::string fallback = GeneratedSkins::Get().NewFolder("Fallback");
    constexpr WinColor kFallback = MakeWinColor(1, 2, 3);
    // The fallback folder holds this one sheet only. Every other file must therefore come from the
    // skin folder, or the read would fail as a whole.
    skintest::WriteBytes(fallback + "/PlayButtons.bmp", FlatBmp(180, 40, kFallback));
    const OwnSkinReadResult read = ReadOwnSkin(folder, fallback);
    ASSERT_NE(read.skin, nullptr) << read.error;
    const ImageList& buttons = *read.skin->List("PlayerMainButtonsImageList");
    // Looks at opposite corners of all twelve frames, because a half-decoded sheet could have good
    // pixels in some frames and blank ones in others.
    for (int frame = 0; frame < 12; ++frame) {
      EXPECT_EQ(buttons.Frame(frame)->Pixel(0, 0), kFallback) << frame;
      EXPECT_EQ(buttons.Frame(frame)->Pixel(29, 19), kFallback) << frame;
    }
    // The skin's other sheets are its own.
    EXPECT_EQ(WrongPixels(*read.skin->List("ShuffleButtonImageList")->Frame(0),
                          ProbeIdOf("ShuffleRepeat.bmp", "ShuffleButtonImageList", 0)),
              0);
    // Makes sure that the damaged sheet's own pixels did not get through: frame 2 must no longer
    // match the probe's piece.
    EXPECT_NE(WrongPixels(*buttons.Frame(2), playUp), 0);
  }
}

TEST_F(PartialSkin, AFileThatFailsInBothFoldersFailsTheReadNamingIt) {
  struct Case {
    const char* file;
    std::string damage;  // empty: the file is missing from both folders
    const char* reason;
  };
  const Case cases[] = {
      {"Playlist.bmp", "", "Cannot open file "},
      {"DeckMain.bmp", "", "Cannot open file "},
      {"VisualsExternal.bmp", "", "Cannot open file "},
      {"Playlist.txt", "", "Cannot open file "},
      {"eqmain.bmp", "BM\x10\0\0\0 truncated", "Bitmap image is not valid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string folder = GeneratedSkins::Get().NewFolder("Broken");
    skintest::CopySkin(probe_, folder, {c.file});
    if (!c.damage.empty()) skintest::WriteBytes(folder + "/" + c.file, c.damage);
    // A missing file is tried against an empty second folder. A damaged one is tried with the same
    // folder in both roles, so the reader meets the damage twice and has nothing left to fall back
    // on.
    const OwnSkinReadResult read = ReadOwnSkin(folder, c.damage.empty() ? emptyDefault_ : folder);
    EXPECT_EQ(read.skin, nullptr);
    // The failed file is reported under its plain format name, while the error text also has to
    // give the reason and, for a missing file, the default folder.
    EXPECT_EQ(read.failedFile, c.file);
    EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
    EXPECT_NE(read.error.find(c.file), std::string::npos) << read.error;
    if (c.damage.empty()) {
      EXPECT_NE(read.error.find(emptyDefault_), std::string::npos) << read.error;
    }
  }
}

TEST_F(PartialSkin, TheColourFileComesFromTheDefaultFolderWhenTheSkinHasNone) {
  skintest::CopySkin(probe_, skin_, {"Playlist.txt"});
  const std::string fallback = GeneratedSkins::Get().NewFolder("TextFallback");
  skintest::WriteBytes(fallback + "/playlist.TXT", "[Text]\r\nNormal=#00FF00\r\n");
  const OwnSkinReadResult read = ReadOwnSkin(skin_, fallback);
  ASSERT_NE(read.skin, nullptr) << read.error;
  // The line ends are removed and the final one does not add an empty line. The file is found
  // although its name is written playlist.TXT.
  EXPECT_EQ(read.skin->PlaylistTextLines, (std::vector<std::string>{"[Text]", "Normal=#00FF00"}));
  EXPECT_EQ(read.skin->PlaylistText.NormalTextColor, MakeWinColor(0, 255, 0));
}

TEST(OwnSkinFileNames, TheFormatsNamesGoIntoTheFileNameVariablesAndTheOthersKeepTheirs) {
  SkinState state;
  // Both variables get a value first, which shows the difference: the main file's name is
  // replaced, while the title bar's name has no counterpart in the format and stays.
  state.SkinTitleBarFile = "titlebar.bmp";
  state.SkinMainFile = "main.bmp";
  SetFrontEndSkinFileNames(state);
  EXPECT_EQ(state.SkinMainFile, "DeckMain.bmp");
  EXPECT_EQ(state.SkinPlaylistTextFile, "Playlist.txt");
  EXPECT_EQ(state.SkinVisExFrameFile, "VisualsExternal.bmp");
  EXPECT_EQ(state.SkinTitleBarFile, "titlebar.bmp");
  // The generator writes exactly the cursor files the loader asks for.
  for (int number = 1; number <= kSkinCursorCount; ++number) {
    // The state's cursor array counts from 1 and the generator's list from 0, so number 22 is
    // compared with entry 21.
    EXPECT_EQ(state.SkinCursorFiles[static_cast<std::size_t>(number)],
              skingen::CursorFileNames()[static_cast<std::size_t>(number - 1)]);
  }
  // Every sheet of the generator's table is a file of the format.
  for (const skingen::SkinSheet& sheet : skingen::SkinSheets()) {
    bool known = false;
    // Compared letter for letter, including case. Only this direction is checked; a format file
    // that is not a sheet, such as Playlist.txt, is no error.
    for (const SkinFileName& file : OwnSkinFileTable()) known |= file.name == sheet.file;
    EXPECT_TRUE(known) << sheet.file;
  }
}

}  // namespace
}  // namespace vantrel
