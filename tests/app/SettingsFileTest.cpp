/*
 * Checks that the player's settings survive the trip between a SavedSettings value and the fifty
 * text lines that store it, and that a damaged line harms only its own field. A typical test turns
 * Defaults or Custom into lines with SetSavedSettingsINIStrings, alters some of them and hands
 * them to Read, which lays them over fresh defaults. A line's position alone gives it its meaning,
 * so values are addressed by index, 0 to 49. The fixture near the end sends the same values
 * through real files in a temporary folder.
 */
#include "app/SettingsFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "playlist/LineFile.h"
#include "../support/FileBytes.h"

namespace vantrel {
namespace {

using Lines = std::vector<std::string>;

// Fixed paths keep the expected lines the same on any machine. The program folder ends with a
// slash, and the default skin and plugin paths are built on it: "/opt/vantrel/" gives
// "/opt/vantrel/skins".
SettingsDefaults TestDefaults() { return {"/opt/vantrel/", "/home/me/Music"}; }

SavedSettings Defaults() {
  SavedSettings s;
  ResetSomeGeneralPurposeVariables(s, TestDefaults());
  return s;
}

// Every field away from its default, so a line that was not read shows.
SavedSettings Custom() {
  SavedSettings s;
  s.SavedSkinsDir = "/srv/skins";
  s.SavedSkinName = "Blue Steel";
  s.SavedSongsFolder = "/data/songs";
  s.SavedAlwaysOnTop = true;
  s.SavedUseFreedb = false;
  // Negative on purpose: window positions may lie left of or above the screen origin, so these
  // lines must come back unclamped.
  s.SavedDeckLeft = -20;
  s.SavedDeckTop = 1000;
  s.SavedBalance = 31;
  s.SavedVolume = 100;
  s.SavedRepeat = true;
  s.SavedShuffle = true;
  s.SavedTimeMode = 1;
  s.SavedArtistScrollMode = 1;
  s.SavedTitleScrollMode = 1;
  s.SavedEQVisible = false;
  s.SavedEQLeft = 401;
  s.SavedEQTop = -171;
  s.SavedEQPreAmp = 0;
  // Bands get 0, 11, 22 up to 99: all different, so two swapped bands would show, and all within 0
  // to 100, so clamping leaves them alone.
  for (int i = 0; i < 10; ++i) s.SavedEQBands[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i * 11);
  s.SavedEQVisualMode = 1;
  s.SavedEQMeterOn = false;
  s.SavedEQOn = true;
  s.SavedEQAuto = true;
  s.SavedPLVisible = false;
  s.SavedPLLeft = 7;
  s.SavedPLTop = 8;
  s.SavedPLWidth = 640;
  s.SavedPLHeight = 480;
  s.SavedPLDisplayOptions = static_cast<DisplayOptionsSet>(doFullSongFileName | doHideCounter);
  s.SavedVisExLeft = 1;
  s.SavedVisExTop = 2;
  s.SavedVisExWidth = 333;
  s.SavedVisExHeight = 222;
  s.SavedVisPluginFile = "/opt/vis/other.svp";
  return s;
}

// Defaults must be filled in first, because a line that is missing or does not convert leaves its
// field untouched. The optional failed receives the reader's count of lines that did not convert.
SavedSettings Read(const Lines& lines, int* failed = nullptr) {
  SavedSettings s = Defaults();
  const int bad = GetSavedSettingsINIStrings(lines, s);
  if (failed) *failed = bad;
  return s;
}

const int kMarkerLines[] = {0, 1, 9, 17, 21, 37, 44};
bool IsMarker(int line) { return std::find(std::begin(kMarkerLines), std::end(kMarkerLines), line) != std::end(kMarkerLines); }

// Pins the exact text and order of the format. The other tests compare the writer with the reader
// or with itself, so a line moved in both would pass them and fail only here.
TEST(SettingsFile, DefaultsGiveTheFiftyLines) {
  const Lines expected = {
      "[Deck Variables]", "[Skin To Load On StartUp]", "/opt/vantrel/skins", "Default", "/home/me/Music",
      "False", "True", "100", "170", "[Deck Buttons Positions]", "50", "78", "False", "False", "0", "0", "0",
      "[EQ Variables]", "True", "400", "170", "[EQ Buttons Positions]", "50", "50", "50", "50", "50", "50", "50",
      "50", "50", "50", "50", "3", "True", "False", "False", "[PL Variables]", "True", "100", "300", "300", "130",
      "[doSongArtistTitle]", "[External Visuals Variables]", "400", "300", "300", "130",
      "/opt/vantrel/VisPlugins/default/SoniqueVisTemplates.svp"};
  EXPECT_EQ(SetSavedSettingsINIStrings(Defaults(), TestDefaults()), expected);
}

TEST(SettingsFile, EveryFieldTravelsThroughItsLine) {
  int failed = -1;
  const SavedSettings read = Read(SetSavedSettingsINIStrings(Custom(), TestDefaults()), &failed);
  EXPECT_EQ(failed, 0);
  EXPECT_TRUE(read == Custom());
}

// Each value line in turn replaced by "abc": only that field keeps its
// default (text lines take the word as it is; the display options never fail).
TEST(SettingsFile, MalformedLineKeepsItsDefaultAndTheRestStillCounts) {
  const Lines good = SetSavedSettingsINIStrings(Custom(), TestDefaults());
  for (int line = 0; line < kSettingsLineCount; ++line) {
    Lines lines = good;
    lines[static_cast<std::size_t>(line)] = "abc";
    int failed = 0;
    const SavedSettings read = Read(lines, &failed);
    // Writing the result back lets one loop compare all fields by line index, without naming them.
    const Lines back = SetSavedSettingsINIStrings(read, TestDefaults());
    for (int other = 0; other < kSettingsLineCount; ++other) {
      const auto o = static_cast<std::size_t>(other);
      if (other != line) {
        EXPECT_EQ(back[o], good[o]) << "line " << other << " after spoiling line " << line;
      } else if (IsMarker(line)) {
        EXPECT_EQ(failed, 0) << "markers are never looked at";
      } else if (line == 2 || line == 3 || line == 4 || line == 49) {
        EXPECT_EQ(back[o], "abc");
      } else if (line == 43) {
        // A word that is no known option still reads as full file names, and does not count as a
        // failure.
        EXPECT_EQ(back[o], "[doFullSongFileName]");
      } else {
        EXPECT_EQ(failed, 1) << line;
        EXPECT_EQ(back[o], SetSavedSettingsINIStrings(Defaults(), TestDefaults())[o]) << line;
      }
    }
  }
}

TEST(SettingsFile, FileCutAfterAnyLineKeepsWhatItHas) {
  const Lines good = SetSavedSettingsINIStrings(Custom(), TestDefaults());
  const Lines defaults = SetSavedSettingsINIStrings(Defaults(), TestDefaults());
  for (int kept = 0; kept <= kSettingsLineCount; ++kept) {
    const Lines cut(good.begin(), good.begin() + kept);
    const Lines back = SetSavedSettingsINIStrings(Read(cut), TestDefaults());
    for (int line = 0; line < kSettingsLineCount; ++line) {
      const auto l = static_cast<std::size_t>(line);
      EXPECT_EQ(back[l], line < kept ? good[l] : defaults[l]) << "cut after " << kept << ", line " << line;
    }
  }
}

// A number outside its range counts as converted, so failed stays 0 and the nearest limit is
// stored rather than the default.
TEST(SettingsFile, OutOfRangeNumbersAreClamped) {
  struct Case {
    int line;
    const char* text;
    const char* written;
  };
  // Some values catch narrowing before clamping: 256 cut to eight bits would be 0 instead of 100,
  // and -40000 cut to sixteen bits would be 25536, giving 100 instead of 0. Numbers too long for
  // 32 bits stop at the limits of that type.
  const Case cases[] = {
      {10, "-5", "0"},        {11, "150", "100"},   {11, "256", "100"},  {14, "7", "1"},
      {15, "-1", "0"},        {16, "300", "1"},     {22, "101", "100"},  {32, "-40000", "0"},
      {33, "9", "4"},         {33, "-3", "0"},      {41, "-3", "0"},     {48, "-1", "0"},
      {7, "2147483648", "2147483647"},              {8, "-2147483649", "-2147483648"},
      {11, "99999999999999999999999", "100"},       {45, "-99999999999999999999999", "-2147483648"},
      {11, "+42", "42"},      {19, "-0", "0"},
  };
  const Lines good = SetSavedSettingsINIStrings(Custom(), TestDefaults());
  for (const Case& c : cases) {
    Lines lines = good;
    lines[static_cast<std::size_t>(c.line)] = c.text;
    int failed = -1;
    const Lines back = SetSavedSettingsINIStrings(Read(lines, &failed), TestDefaults());
    EXPECT_EQ(failed, 0) << c.text;
    EXPECT_EQ(back[static_cast<std::size_t>(c.line)], c.written) << "line " << c.line << " = " << c.text;
  }
}

// Any nonzero number is true, including -1. Words must match whole, with no trimming: " True" and
// "Tru" fail and leave the default.
TEST(SettingsFile, BooleanLinesReadNumbersAndWordsInAnyCase) {
  struct Case {
    const char* text;
    bool converts;
    bool value;
  };
  const Case cases[] = {{"True", true, true},   {"False", true, false}, {"1", true, true},  {"0", true, false},
                        {"false", true, false}, {"TRUE", true, true},   {"-1", true, true}, {"yes", false, false},
                        {"", false, false},     {" True", false, false}, {"Tru", false, false}};
  for (const Case& c : cases) {
    Lines lines = SetSavedSettingsINIStrings(Defaults(), TestDefaults());
    lines[6] = c.text;  // SavedUseFreedb, default True
    int failed = -1;
    const SavedSettings read = Read(lines, &failed);
    EXPECT_EQ(failed, c.converts ? 0 : 1) << c.text;
    EXPECT_EQ(read.SavedUseFreedb, c.converts ? c.value : true) << c.text;
  }
}

TEST(SettingsFile, HiddenCounterOptionsReadAsFullPaths) {
  Lines lines = SetSavedSettingsINIStrings(Defaults(), TestDefaults());
  lines[43] = "[doHideCounter]";
  // The line names one option, yet the full file name flag is expected as well.
  EXPECT_EQ(Read(lines).SavedPLDisplayOptions, static_cast<DisplayOptionsSet>(doFullSongFileName | doHideCounter));
}

TEST(SettingsFile, TextWithALineBreakIsWrittenAsItsDefault) {
  SavedSettings s = Custom();
  s.SavedSongsFolder = "/tmp/evil\r\n42";
  s.SavedSkinName = "two\nlines";
  s.SavedVisPluginFile = "cr\ronly";
  const Lines lines = SetSavedSettingsINIStrings(s, TestDefaults());
  // Had the break in the songs folder been written, "42" would have become a line of its own and
  // pushed later values into the wrong fields.
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(lines[3], "Default");
  EXPECT_EQ(lines[4], "/home/me/Music");
  EXPECT_EQ(lines[49], "/opt/vantrel/VisPlugins/default/SoniqueVisTemplates.svp");
  EXPECT_EQ(lines[5], "True") << "the lines after it stay in place";
}

// The deck's road: the file's lines, defaults first, each line over them.
class SettingsFileOnDisk : public ::testing::Test {
 protected:
  std::string PathOf(const char* name) const { return (dir_.path() + "/" + name).toStdString(); }
  static void WriteBytes(const std::string& path, const std::string& bytes) { test::WriteFileBytes(path, bytes); }
  static std::string ReadBytes(const std::string& path) { return test::ReadFileBytes(path); }
  static SavedSettings Load(const std::string& path) {
    const LineFileReadResult read = ReadLineFile(path);
    // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function returning
    // void. Save returns void and can use one, though it ends only Save, not the calling test.
    EXPECT_EQ(read.status, LineFileStatus::Ok);
    return Read(read.lines);
  }
  static void Save(const std::string& path, const SavedSettings& settings) {
    std::string error;
    ASSERT_TRUE(WriteLineFile(path, SetSavedSettingsINIStrings(settings, TestDefaults()), error)) << error;
  }

  // Each test gets its own folder, deleted with the fixture.
  QTemporaryDir dir_;
};

TEST_F(SettingsFileOnDisk, RoundTripIsByteIdentical) {
  for (const SavedSettings& start : {Defaults(), Custom()}) {
    const std::string first = PathOf("first.ini");
    Save(first, start);
    const std::string second = PathOf("second.ini");
    Save(second, Load(first));
    const std::string bytes = ReadBytes(first);
    EXPECT_EQ(ReadBytes(second), bytes);
    // Comparing the two files alone would miss an error repeated in both saves, so the bytes are
    // also checked against the joined lines.
    EXPECT_EQ(bytes, JoinLinesCRLF(SetSavedSettingsINIStrings(start, TestDefaults())));
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  }
}

TEST_F(SettingsFileOnDisk, CrOnlyAndLfOnlyFilesReadLikeCrLf) {
  const Lines lines = SetSavedSettingsINIStrings(Custom(), TestDefaults());
  for (const char* end : {"\r", "\n"}) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + end;
    const std::string path = PathOf("ends.ini");
    WriteBytes(path, bytes);
    EXPECT_TRUE(Load(path) == Custom());
  }
}

TEST_F(SettingsFileOnDisk, LinesAfterTheFiftiethAreIgnoredAndNotWrittenBack) {
  Lines lines = SetSavedSettingsINIStrings(Custom(), TestDefaults());
  // Ten extra lines, 50 to 59, make sixty. Saving over the same file must leave just the first
  // fifty.
  for (int i = 50; i < 60; ++i) lines.push_back("extra " + std::to_string(i));
  const std::string path = PathOf("sixty.ini");
  WriteBytes(path, JoinLinesCRLF(lines));
  const SavedSettings loaded = Load(path);
  EXPECT_TRUE(loaded == Custom());
  Save(path, loaded);
  EXPECT_EQ(ReadBytes(path), JoinLinesCRLF(Lines(lines.begin(), lines.begin() + 50)));
}

TEST(SettingsDefaults, SongsFolderIsTheMusicFolder) {
  const SettingsDefaults d = SettingsDefaults::ForProgram("/x/");
  // The music folder depends on the machine, so only its presence is checked.
  EXPECT_FALSE(d.songsFolder.empty());
  EXPECT_EQ(d.exeDir, "/x/");
}

}  // namespace
}  // namespace vantrel
