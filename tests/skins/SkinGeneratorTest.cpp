// The skin generator run as the build runs it, into a temporary folder: every
// file of the skin is written and readable, bitmaps are 24-bit BMPs of the
// table's sizes, probe colours come back as the pieces they name, the glyph
// sheets are legible, the colour file says what the skin means, and the
// cursor files are real cursors.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "platform/skinkit/Colour.h"
#include "playlist/LineFile.h"
#include "skingen/PlaylistText.h"
#include "skingen/SkinTable.h"
#include "skins/PlaylistColourFile.h"
#include "skins/VisColourFile.h"

namespace vantrel::skingen {
namespace {

// Runs the skin generator through the shell and checks what it leaves on disk. The suite calls it
// four times before its first test, once each for the plain and probe skins of the two formats,
// and the tests then only read those shared folders, so their order does not matter. Expectations
// come from the generator's own tables: sheet sizes, piece rectangles, cursor names and intended
// colours. The return value is the raw status from std::system, where 0 means success and other
// values need the wait macros. The last test stands apart from the suite and uses a temporary
// folder of its own.
int RunGenerator(const QString& args) {
  const std::string cmd = std::string("'") + SKINGEN_EXE + "' " + args.toStdString() + " 2>/dev/null";
  return std::system(cmd.c_str());
}

class GeneratedSkin : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, because drawing four skins for each test would
  // be slow. The folder must exist first: the path helpers below dereference dir_. Each run must
  // end with status 0, and the first that does not ends the set-up.
  static void SetUpTestSuite() {
    dir_ = new QTemporaryDir;
    ASSERT_TRUE(dir_->isValid());
    ASSERT_EQ(RunGenerator("'" + Skin() + "'"), 0);
    ASSERT_EQ(RunGenerator("--probe '" + Probe() + "'"), 0);
    ASSERT_EQ(RunGenerator("--winamp '" + Winamp() + "'"), 0);
    ASSERT_EQ(RunGenerator("--winamp --probe '" + WinampProbe() + "'"), 0);
  }
  // Deleting the QTemporaryDir also removes the drawn skins from disk.
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static QString Skin() { return dir_->filePath("Default"); }
  static QString Probe() { return dir_->filePath("Probe"); }
  static QString Winamp() { return dir_->filePath("WinampDefault"); }
  static QString WinampProbe() { return dir_->filePath("WinampProbe"); }
  // Gives a null image when the file is missing or cannot be read, so callers test isNull or the
  // size before trusting pixels.
  static QImage Sheet(const QString& folder, const std::string& file) {
    return QImage(QDir(folder).filePath(QString::fromStdString(file)), "BMP");
  }
  // A file that cannot be opened reads as empty, which the callers' minimum-size checks turn into
  // a failure naming the file.
  static QByteArray Bytes(const QString& folder, const std::string& file) {
    QFile f(QDir(folder).filePath(QString::fromStdString(file)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // Static because the suite set-up has no test object and the tests share its one folder.
  static QTemporaryDir* dir_;
};
QTemporaryDir* GeneratedSkin::dir_ = nullptr;

// Comparing whole sets catches a stray extra file as well as a missing one. A name that the tables
// list more than once counts once, and upper and lower case must match exactly.
TEST_F(GeneratedSkin, WritesEveryFileTheLoaderAsksFor) {
  std::set<QString> expected;
  for (const SkinSheet& s : SkinSheets()) expected.insert(QString::fromStdString(s.file));
  expected.insert(QString::fromLatin1(kPlaylistTextFile));
  for (const std::string& c : CursorFileNames()) expected.insert(QString::fromStdString(c));
  for (const QString& folder : {Skin(), Probe()}) {
    const QStringList written = QDir(folder).entryList(QDir::Files);
    EXPECT_EQ(std::set<QString>(written.begin(), written.end()), expected) << folder.toStdString();
  }
}

TEST_F(GeneratedSkin, BitmapsAre24BitBmpsOfTheTablesSize) {
  for (const SkinSheet& s : SkinSheets()) {
    for (const QString& folder : {Skin(), Probe()}) {
      const QByteArray bytes = Bytes(folder, s.file);
      // 54 bytes are the 14-byte file header plus the 40-byte info header; a shorter file would
      // make the read at offset 28 run past its end.
      ASSERT_GE(bytes.size(), 54) << s.file;
      EXPECT_EQ(bytes.left(2), QByteArray("BM")) << s.file;
      // The depth is read from the header itself, since QImage may hold the pixels at another
      // depth than the file does.
      EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), 24) << s.file;
      const QImage img = Sheet(folder, s.file);
      ASSERT_FALSE(img.isNull()) << s.file;
      EXPECT_EQ(img.width(), s.width) << s.file;
      EXPECT_EQ(img.height(), s.height) << s.file;
    }
  }
}

// Counts wrong pixels per piece, so a misplaced rectangle gives one failure with a number instead
// of one per pixel. A pixel decodes to one identity at most, so two overlapping pieces could not
// both pass.
TEST_F(GeneratedSkin, ProbeSheetsShowEachPiecesOwnColourOverItsWholeRectangle) {
  for (int s = 0; s < int(SkinSheets().size()); ++s) {
    const QImage img = Sheet(Probe(), SkinSheets()[s].file);
    ASSERT_FALSE(img.isNull());
    const auto pieces = PiecesOfSheet(s);
    for (int i = 0; i < int(pieces.size()); ++i) {
      const PieceRect& r = pieces[i]->rect;
      int wrong = 0;
      for (int y = r.y; y < r.Bottom(); ++y) {
        for (int x = r.x; x < r.Right(); ++x) {
          // The mask drops the alpha byte that QImage adds. The expected identity is the sheet's
          // index with the piece's place in PiecesOfSheet, so the order of that list matters here.
          if (DecodeProbeColour(img.pixel(x, y) & 0xFFFFFF) != ProbeId{s, i}) ++wrong;
        }
      }
      EXPECT_EQ(wrong, 0) << SkinSheets()[s].file << ": " << pieces[i]->target << " " << pieces[i]->index;
    }
  }
}

TEST_F(GeneratedSkin, DrawnSheetsFillEveryPiece) {
  // A piece left black means the artwork skipped it.
  for (int s = 0; s < int(SkinSheets().size()); ++s) {
    const QImage img = Sheet(Skin(), SkinSheets()[s].file);
    for (const SkinPiece* p : PiecesOfSheet(s)) {
      bool painted = false;
      // Both loops stop at the first pixel that is not black; one is enough to show that the piece
      // was drawn.
      for (int y = p->rect.y; y < p->rect.Bottom() && !painted; ++y) {
        for (int x = p->rect.x; x < p->rect.Right() && !painted; ++x) painted = (img.pixel(x, y) & 0xFFFFFF) != 0;
      }
      EXPECT_TRUE(painted) << SkinSheets()[s].file << ": " << p->target << " " << p->index;
    }
  }
}

// The pixels of a glyph cell that differ from its background (its corner).
QByteArray Ink(const QImage& sheet, const PieceRect& r) {
  QByteArray ink;
  // The top-left pixel stands for the background, so glyphs must leave that corner free: ink there
  // would swap the two marks.
  const QRgb back = sheet.pixel(r.x, r.y);
  for (int y = r.y; y < r.Bottom(); ++y) {
    // Rows are joined without a separator, so two results compare as shapes when their cells have
    // the same width.
    for (int x = r.x; x < r.Right(); ++x) ink.append(sheet.pixel(x, y) != back ? '#' : '.');
  }
  return ink;
}

TEST_F(GeneratedSkin, SmallFontHasADistinctGlyphForEveryPrintableCharacterAndABlankSpace) {
  const int font = SheetIndex("FontSmall.bmp");
  const QImage sheet = Sheet(Skin(), "FontSmall.bmp");
  std::set<QByteArray> shapes;
  // Glyph indices start at the space: code 32 is index 0, 'A' (65) is 33 and '~' (126) is 94,
  // which makes 95 glyphs.
  for (int code = 32; code <= 126; ++code) {
    const SkinPiece* p = FindPiece(font, "FontSmallImageList", code - 32);
    ASSERT_NE(p, nullptr);
    const QByteArray ink = Ink(sheet, p->rect);
    const bool blank = !ink.contains('#');
    // Checks both directions: the space must have no ink, and every other character must have
    // some.
    EXPECT_EQ(blank, code == 32) << "character " << code;
    // insert reports false when an equal shape is already in the set, which is how two characters
    // drawn alike are found.
    EXPECT_TRUE(shapes.insert(ink).second) << "character " << code << " looks like another one";
  }
}

TEST_F(GeneratedSkin, NumberFontDigitsMinusAndColonDifferFromTheBlank) {
  const int numbers = SheetIndex("numbers.bmp");
  const QImage sheet = Sheet(Skin(), "numbers.bmp");
  // Lit pixels only: unlit segments stay faintly visible in every cell.
  auto lit = [&](int frame) {
    const PieceRect r = FindPiece(numbers, "NumbersImageList", frame)->rect;
    QByteArray out;
    for (int y = r.y; y < r.Bottom(); ++y) {
      // qGray weighs red, green and blue as 11, 16 and 5 parts of 32. Full green gives 127 and
      // counts as lit, while full red gives 87 and does not, so a change of the digits' hue can
      // matter as much as one of brightness.
      for (int x = r.x; x < r.Right(); ++x) out.append(qGray(sheet.pixel(x, y)) > 120 ? '#' : '.');
    }
    return out;
  };
  // Frame 10 is the blank. It stays out of the set below, because a frame that must show a lit
  // pixel already differs from it.
  const QByteArray blank = lit(10);
  EXPECT_FALSE(blank.contains('#'));
  std::set<QByteArray> shapes;
  // Frames 0 to 9 are the digits, 11 the minus and 13 the colon.
  for (int frame : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13}) {
    const QByteArray shape = lit(frame);
    EXPECT_TRUE(shape.contains('#')) << "frame " << frame;
    EXPECT_TRUE(shapes.insert(shape).second) << "frame " << frame;
  }
}

// The colour file read the way the player reads it: a key anywhere in the
// upper-cased line, the value after the line's first '#' as RRGGBB, the font
// after the first '='.
struct ParsedColours {
  // Keyed by the key with its '='. The value has red in the low byte, or is -2 when the key was
  // there without a usable colour; a key that was not found has no entry.
  std::map<std::string, std::int64_t> colours;
  std::string font;
};

// A second reader, separate from ReadPlaylistTextLines, so the generated text is not judged by the
// player's code alone. When a key comes twice the later line wins, even if its value is malformed.
ParsedColours ParseColourFile(const QByteArray& text) {
  ParsedColours out;
  for (const QByteArray& raw : text.split('\n')) {
    const std::string line = raw.toUpper().toStdString();
    // The '=' belongs to each key and keeps them apart: NORMAL= is not found in NORMALBG=, where a
    // B follows the L.
    for (const char* key : {"NORMAL=", "CURRENT=", "NORMALBG=", "SELECTEDBG=", "MBBG=", "MBFG="}) {
      if (line.find(key) == std::string::npos) continue;
      const auto hash = line.find('#');
      // Without a '#' the start of the line is tried instead. NORMAL=00FF00 gives NORMAL=0, which
      // fails on its N and is stored as -2.
      const std::string d = hash == std::string::npos ? line.substr(0, 8) : line.substr(hash + 1, 8);
      // The length is tested first because the digit loop and the substr calls below need six
      // characters. Anything after the sixth is ignored.
      bool ok = d.size() >= 6;
      for (int i = 0; i < 6 && ok; ++i) ok = std::isxdigit(static_cast<unsigned char>(d[i]));
      // Turns RRGGBB round into BBGGRR before converting: FF8000 becomes 0080FF, which is 33023.
      out.colours[key] = ok ? std::stoll(d.substr(4, 2) + d.substr(2, 2) + d.substr(0, 2), nullptr, 16) : -2;
    }
    if (line.find("FONT=") != std::string::npos) out.font = line.substr(line.find('=') + 1, 20);
  }
  return out;
}

TEST_F(GeneratedSkin, PlaylistColourFileGivesTheIntendedColoursAndFont) {
  const ParsedColours parsed = ParseColourFile(Bytes(Skin(), kPlaylistTextFile));
  const PlaylistColours& want = DefaultPlaylistColours();
  // at() throws for a key without an entry, so a missing line fails the test instead of reading as
  // colour 0.
  EXPECT_EQ(parsed.colours.at("NORMAL="), want.normal);
  EXPECT_EQ(parsed.colours.at("CURRENT="), want.current);
  EXPECT_EQ(parsed.colours.at("NORMALBG="), want.normalBack);
  EXPECT_EQ(parsed.colours.at("SELECTEDBG="), want.selectedBack);
  // The dropped keys must still convert, or the whole skin load would stop.
  EXPECT_GE(parsed.colours.at("MBBG="), 0);
  EXPECT_GE(parsed.colours.at("MBFG="), 0);
  // The reader upper-cases the line and keeps 20 bytes after the '=', so the intended font name
  // must fit in 20 bytes for this to hold.
  EXPECT_EQ(parsed.font, QByteArray::fromStdString(want.font).toUpper().toStdString());
  // Red in the low byte: the list text is the soft cyan it is meant to be.
  EXPECT_GT(BlueOf(want.normal), RedOf(want.normal));
}

TEST_F(GeneratedSkin, CursorFilesAreCursorsWithTheirHotspotOnThePointer) {
  for (const std::string& name : DistinctCursorFiles()) {
    const QByteArray b = Bytes(Skin(), name);
    // A cursor file starts with a 6-byte header and one 16-byte directory entry, 22 bytes in all;
    // the fixed offsets below lie within them.
    ASSERT_GE(b.size(), 22) << name;
    const auto* d = reinterpret_cast<const uchar*>(b.constData());
    EXPECT_EQ(qFromLittleEndian<quint16>(d + 0), 0) << name;
    EXPECT_EQ(qFromLittleEndian<quint16>(d + 2), 2) << name;  // cursor, not icon
    EXPECT_EQ(qFromLittleEndian<quint16>(d + 4), 1) << name;
    EXPECT_EQ(d[6], 32) << name;
    EXPECT_EQ(d[7], 32) << name;
    // In a cursor these two fields hold the hotspot, where an icon has its planes and bit count.
    const int hotX = qFromLittleEndian<quint16>(d + 10);
    const int hotY = qFromLittleEndian<quint16>(d + 12);
    const quint32 size = qFromLittleEndian<quint32>(d + 14);
    const quint32 offset = qFromLittleEndian<quint32>(d + 18);
    // The one image must end exactly where the file ends. The sum is made in 64 bits so that two
    // large values cannot wrap round to a match.
    EXPECT_EQ(std::int64_t(offset) + size, b.size()) << name;

    // Cursors share the icon file layout, so Qt's icon reader can decode them.
    QImageReader reader(QDir(Skin()).filePath(QString::fromStdString(name)), "ico");
    const QImage img = reader.read();
    ASSERT_FALSE(img.isNull()) << name << ": " << reader.errorString().toStdString();
    ASSERT_EQ(img.size(), QSize(32, 32)) << name;
    EXPECT_GT(qAlpha(img.pixel(hotX, hotY)), 0) << name << ": the hotspot is not on the pointer";
    EXPECT_EQ(qAlpha(img.pixel(31, 31)), 0) << name << ": the pointer fills its whole square";
  }
}

// --- the Winamp-format default skin ---

constexpr SkinFormat kWinamp = SkinFormat::Winamp;

// Both colour files belong to this format's set, the playlist's and the visualisation's, and the
// probe folder must hold the same names as the drawn one.
TEST_F(GeneratedSkin, WinampSkinHoldsEveryFileTheLoaderReads) {
  std::set<QString> expected;
  for (const SkinSheet& s : SkinSheets(kWinamp)) expected.insert(QString::fromStdString(s.file));
  expected.insert(QString::fromLatin1(kWinampPlaylistTextFile));
  expected.insert(QString::fromLatin1(kVisColorFile));
  for (const std::string& c : CursorFileNames()) expected.insert(QString::fromStdString(c));
  for (const QString& folder : {Winamp(), WinampProbe()}) {
    const QStringList written = QDir(folder).entryList(QDir::Files);
    EXPECT_EQ(std::set<QString>(written.begin(), written.end()), expected) << folder.toStdString();
    for (const SkinSheet& s : SkinSheets(kWinamp)) {
      const QByteArray bytes = Bytes(folder, s.file);
      ASSERT_GE(bytes.size(), 54) << s.file;
      EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), 24) << s.file;
      const QImage img = Sheet(folder, s.file);
      EXPECT_EQ(img.size(), QSize(s.width, s.height)) << s.file;
      // Every rectangle the loader cuts lies on the sheet.
      for (const SkinPiece* piece : PiecesOfSheet(SheetIndex(s.file, kWinamp), kWinamp)) {
        // Right and Bottom lie one past the last pixel, as the pixel loops here use them, so a
        // piece may end exactly on the sheet's edge.
        EXPECT_LE(piece->rect.Right(), s.width) << s.file << ": " << piece->target << " " << piece->index;
        EXPECT_LE(piece->rect.Bottom(), s.height) << s.file << ": " << piece->target << " " << piece->index;
      }
    }
  }
}

TEST_F(GeneratedSkin, WinampProbeAndArtCoverEveryPieceThatIsNotAnAlias) {
  for (int s = 0; s < int(SkinSheets(kWinamp).size()); ++s) {
    const std::string& file = SkinSheets(kWinamp)[s].file;
    const QImage probe = Sheet(WinampProbe(), file);
    const QImage art = Sheet(Winamp(), file);
    const auto pieces = PiecesOfSheet(s, kWinamp);
    for (int i = 0; i < int(pieces.size()); ++i) {
      const SkinPiece& p = *pieces[i];
      // Skipped inside the loop rather than filtered out beforehand: i must go on counting
      // aliases, since a probe colour names the place in the full list.
      if (p.alias) continue;
      int wrong = 0;
      bool painted = false;
      for (int y = p.rect.y; y < p.rect.Bottom(); ++y) {
        for (int x = p.rect.x; x < p.rect.Right(); ++x) {
          wrong += DecodeProbeColour(probe.pixel(x, y) & 0xFFFFFF, kWinamp) != ProbeId{s, i} ? 1 : 0;
          // Accumulated without leaving the loop early, because the same pass must still count
          // wrong probe pixels over the whole rectangle.
          painted = painted || (art.pixel(x, y) & 0xFFFFFF) != 0;
        }
      }
      EXPECT_EQ(wrong, 0) << file << ": " << p.target << " " << p.index;
      EXPECT_TRUE(painted) << file << ": " << p.target << " " << p.index;
    }
  }
}

TEST_F(GeneratedSkin, WinampFontHasADistinctGlyphForEveryCharacterTheFormatMaps) {
  const int text = SheetIndex("text.bmp", kWinamp);
  const QImage sheet = Sheet(Winamp(), "text.bmp");
  const auto ink = [&](int glyph) { return Ink(sheet, FindPiece(text, "FontSmallImageList", glyph, kWinamp)->rect); };
  // The glyphs the format gives characters: letters, the double quote, the
  // at-sign's two cells, the digits and the signs; 30 is the blank.
  std::vector<int> used;
  // Together the three groups name 59 glyphs. Numbers absent from them, such as 29, 41 and 49, are
  // not tested.
  for (int g = 0; g <= 28; ++g) used.push_back(g);
  for (int g = 31; g <= 40; ++g) used.push_back(g);
  for (int g : {42, 43, 44, 45, 46, 47, 48, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 66}) used.push_back(g);
  std::set<QByteArray> shapes;
  for (int g : used) {
    EXPECT_TRUE(ink(g).contains('#')) << "glyph " << g;
    EXPECT_TRUE(shapes.insert(ink(g)).second) << "glyph " << g << " looks like another one";
  }
  // The blank is checked apart, as the loop above demands ink.
  EXPECT_FALSE(ink(30).contains('#'));
}

TEST_F(GeneratedSkin, WinampDigitsDifferAndTheTwoHoldsTheBarTheMinusIsMadeFrom) {
  const int numbers = SheetIndex("numbers.bmp", kWinamp);
  const QImage sheet = Sheet(Winamp(), "numbers.bmp");
  // Lit pixels only: unlit segments stay faintly visible in the digits.
  const auto lit = [&](int x, int y) { return qGray(sheet.pixel(x, y)) > 120; };
  std::set<QByteArray> shapes;
  // Frames 0 to 9 and the blank 10 must all differ. There is no minus frame to look at, since the
  // minus is copied from the digit 2.
  for (int frame = 0; frame <= 10; ++frame) {
    const PieceRect r = FindPiece(numbers, "NumbersImageList", frame, kWinamp)->rect;
    QByteArray shape;
    for (int y = r.y; y < r.Bottom(); ++y) {
      for (int x = r.x; x < r.Right(); ++x) shape.append(lit(x, y) ? '#' : '.');
    }
    EXPECT_EQ(shape.contains('#'), frame != 10) << "frame " << frame;
    EXPECT_TRUE(shapes.insert(shape).second) << "frame " << frame;
  }
  // These five pixels of row 6 are the ones copied to form the minus; a gap here would show up in
  // it as well.
  for (int x = 20; x < 25; ++x) EXPECT_TRUE(lit(x, 6)) << x;
}

TEST_F(GeneratedSkin, WinampColourFilesReadBackAsTheSkinMeansThem) {
  const std::vector<std::string> visLines = SplitTextLines(Bytes(Winamp(), kVisColorFile).toStdString());
  // Checked before the colours, so that a missing or extra line is reported as such.
  ASSERT_EQ(visLines.size(), kVisColorLineCount);
  // The values expected below are the defaults, so equality alone would not prove that each line
  // had been understood.
  for (const std::string& line : visLines) EXPECT_TRUE(ParseVisColorLine(line).has_value()) << line;
  EXPECT_EQ(ReadVisColorLines(visLines), kDefaultVisColors);

  const std::vector<std::string> plLines = SplitTextLines(Bytes(Winamp(), kWinampPlaylistTextFile).toStdString());
  const PlaylistTextSettings read = ReadPlaylistTextLines(plLines);
  const PlaylistColours& want = WinampPlaylistColours();
  // The fields read are optional, and an empty one equals no colour, so a key that was not read
  // fails here too.
  EXPECT_EQ(read.NormalTextColor, want.normal);
  EXPECT_EQ(read.CurrentTextColor, want.current);
  EXPECT_EQ(read.NormalBackColor, want.normalBack);
  EXPECT_EQ(read.SelectedBackColor, want.selectedBack);
  // The list's background is the glass of the skin's other windows.
  EXPECT_EQ(want.normalBack, kDefaultVisColors.Background);
}

TEST(SkinGenerator, ReportsAFolderItCannotCreate) {
  QTemporaryDir dir;
  // A plain file stands where the parent folder would have to be, so creating the skin folder
  // fails whatever rights the user has.
  QFile blocker(dir.filePath("file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const int status = RunGenerator("'" + dir.filePath("file/skin") + "'");
  // The exit code has a meaning only if the process ended by itself; a signal would leave another
  // kind of status.
  EXPECT_TRUE(WIFEXITED(status));
  // 1 reports a folder that could not be made and 2 a wrong command line. A shell that cannot find
  // the program gives 127, so a missing generator does not pass for either.
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const int usage = RunGenerator("--no-such-option x");
  EXPECT_TRUE(WIFEXITED(usage));
  EXPECT_EQ(WEXITSTATUS(usage), 2);
}

}  // namespace
}  // namespace vantrel::skingen
