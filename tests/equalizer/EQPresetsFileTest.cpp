// The presets table and the presets file: defaults, the file's 280 lines,
// and what a short, malformed, oversized or unreadable file leaves.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "equalizer/EQPresetsFile.h"
#include "equalizer/EQPresetsTable.h"
#include "platform/skinkit/FakeServices.h"
#include "playlist/LineFile.h"
#include "support/FileBytes.h"

namespace vantrel {
namespace {

using test::ReadFileBytes;
using test::WriteFileBytes;

// Each call builds a new table, so a test can alter its own and still compare it with untouched
// defaults.
EQPresetsStructure Defaults() {
  EQPresetsStructure p;
  InitDefaultEQPresets(p);
  return p;
}

// A table whose user slots all differ from the defaults and from each other.
EQPresetsStructure Filled() {
  EQPresetsStructure p = Defaults();
  // Slots 0 to 9 hold the predefined presets, which are not written to the file, so the user slots
  // 10 to 29 are the ones to vary.
  for (int i = 10; i < 30; ++i) {
    EQPresetsRecord& r = p.Presets[static_cast<std::size_t>(i)];
    r.Name = "Mine " + std::to_string(i) + " \xC3\xA9";  // UTF-8 passes unchanged
    r.PreAmp = i;
    // The remainder keeps every band within 0 to 100, so reading it back does not clamp it. Band 9
    // of slot 29 is (87 + 63) % 101 = 49.
    for (int b = 0; b < 10; ++b) r.Bands[static_cast<std::size_t>(b)] = (i * 3 + b * 7) % 101;
    r.Used = i % 2 == 0;
    // Slot 17 is the one that is not editable, and Used alternates, so both values of both flags
    // pass through the file.
    r.UserEditable = i != 17;
  }
  return p;
}

// Spelled out by hand instead of calling BuildEQPresetsLines, so that it can serve as the check on
// that function. A slot takes 14 lines: the name, the preamp and ten bands, then Used and
// UserEditable. Twenty slots make 280.
std::string DefaultFileText() {
  std::string text;
  for (int i = 0; i < 20; ++i) {
    text += "User Preset <Empty>\r\n";
    for (int v = 0; v < 11; ++v) text += "50\r\n";
    text += "False\r\nTrue\r\n";
  }
  return text;
}

TEST(EQPresetsTable, PredefinedAndEmptySlots) {
  const EQPresetsStructure p = Defaults();
  EXPECT_EQ(p.Count, 30);
  const EQPresetsRecord& classical = p.Presets[0];
  EXPECT_EQ(classical.Name, "Classical   (Predefined)");
  EXPECT_EQ(classical.Bands, (std::array<std::int32_t, 10>{50, 50, 50, 50, 50, 50, 50, 25, 25, 12}));
  const EQPresetsRecord& treble = p.Presets[9];
  EXPECT_EQ(treble.Name, "Full Treble (Predefined)");
  EXPECT_EQ(treble.Bands, (std::array<std::int32_t, 10>{12, 12, 12, 12, 33, 64, 86, 100, 100, 100}));
  for (int i = 0; i < 10; ++i) {
    const EQPresetsRecord& r = p.Presets[static_cast<std::size_t>(i)];
    EXPECT_EQ(r.Name.size(), 24u) << i;  // padded to line up
    EXPECT_TRUE(r.Used && !r.UserEditable) << i;
    EXPECT_FALSE(SameEQValues(r, EmptyUserEQPresetTemplate())) << "no predefined preset is flat: " << i;
  }
  // An empty user slot equals the template once UserEditable is set on a copy of it, so the
  // expected record is built that way.
  for (int i = 10; i < 30; ++i) EXPECT_EQ(p.Presets[static_cast<std::size_t>(i)], ([] {
                                            EQPresetsRecord e = EmptyUserEQPresetTemplate();
                                            e.UserEditable = true;
                                            return e;
                                          }()));
  EXPECT_EQ(FindFirstFreeUserPreset(p), 10);
}

// Starting from a filled table shows that initialising replaces the records instead of appending
// thirty more. The lines compared cover the user slots.
TEST(EQPresetsTable, InitAgainStaysAtThirty) {
  EQPresetsStructure p = Filled();
  InitDefaultEQPresets(p);
  EXPECT_EQ(p.Count, 30);
  EXPECT_EQ(BuildEQPresetsLines(p), BuildEQPresetsLines(Defaults()));
}

// A slot is free when it is unused and also editable; -1 means that there is none.
TEST(EQPresetsTable, FirstFreeUserSlot) {
  EQPresetsStructure p = Defaults();
  for (int i = 10; i < 30; ++i) p.Presets[static_cast<std::size_t>(i)].Used = true;
  EXPECT_EQ(FindFirstFreeUserPreset(p), -1);
  p.Presets[23].Used = false;
  EXPECT_EQ(FindFirstFreeUserPreset(p), 23);
  p.Presets[23].UserEditable = false;  // edited in the file: not a free user slot
  EXPECT_EQ(FindFirstFreeUserPreset(p), -1);
}

TEST(EQPresetsTable, DefaultLinesAreTheEmptySlots) {
  const std::vector<std::string> lines = BuildEQPresetsLines(Defaults());
  ASSERT_EQ(lines.size(), 280u);
  EXPECT_EQ(JoinLinesCRLF(lines), DefaultFileText());
}

TEST(EQPresetsTable, LineBreakInNameCannotShiftLines) {
  EQPresetsStructure p = Defaults();
  p.Presets[10].Name = "two\r\nlines\rhere\n";
  const std::vector<std::string> lines = BuildEQPresetsLines(p);
  ASSERT_EQ(lines.size(), 280u);
  // Each break character becomes one blank, so the pair \r\n leaves two. Left in place, the breaks
  // would split the name over several lines and push every later value into the wrong field.
  EXPECT_EQ(lines[0], "two  lines here ");
  EQPresetsStructure back = Defaults();
  EXPECT_EQ(ParseEQPresetsLines(SplitTextLines(JoinLinesCRLF(lines)), back), 0);
  // The slot after the changed name is where a shift of the lines would show.
  EXPECT_EQ(back.Presets[11], p.Presets[11]);
}

// Cut after any line: every complete line still counts, the rest keeps the defaults.
TEST(EQPresetsTable, CutAfterAnyLine) {
  const EQPresetsStructure full = Filled();
  const std::vector<std::string> all = BuildEQPresetsLines(full);
  // Runs from an empty file to the complete one. Keeping 15 lines, for instance, restores all of
  // slot 10 and the name of slot 11, and the other 265 are reported as failed.
  for (std::size_t keep = 0; keep <= all.size(); ++keep) {
    const std::vector<std::string> cut(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(keep));
    EQPresetsStructure p = Defaults();
    EXPECT_EQ(ParseEQPresetsLines(cut, p), static_cast<int>(all.size() - keep)) << keep;
    const std::vector<std::string> back = BuildEQPresetsLines(p);
    const std::vector<std::string> defaults = BuildEQPresetsLines(Defaults());
    for (std::size_t line = 0; line < all.size(); ++line) {
      // The tables are compared as lines, so the border between read and default values can be
      // checked exactly, even in the middle of a slot.
      ASSERT_EQ(back[line], line < keep ? all[line] : defaults[line]) << "kept " << keep << ", line " << line;
    }
  }
}

// A value is an optional sign and decimal digits over the whole line, then limited to 0 to 100.
// Numbers too long for an integer still convert and end at the limit on their side. Blanks,
// letters or a decimal point make the line fail.
TEST(EQPresetsTable, ValueLines) {
  struct Case {
    const char* text;
    bool converts;
    std::int32_t preAmp;  // when it converts
  };
  const Case cases[] = {
      {"0", true, 0},          {"100", true, 100},     {"+7", true, 7},      {"150", true, 100},
      {"-5", true, 0},         {"99999999999999999999999", true, 100},     {"-99999999999999999999", true, 0},
      {"", false, 0},          {"abc", false, 0},      {"5x", false, 0},     {" 5", false, 0},
      {"-", false, 0},         {"0x10", false, 0},     {"5.0", false, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = BuildEQPresetsLines(Filled());
    lines[1] = c.text;  // slot 10's preamp
    EQPresetsStructure p = Defaults();
    EXPECT_EQ(ParseEQPresetsLines(lines, p), c.converts ? 0 : 1) << c.text;
    // The lines come from the filled table, where this preamp is 10, but they are read into a
    // default table. A line that fails therefore leaves 50, the value already there.
    EXPECT_EQ(p.Presets[10].PreAmp, c.converts ? c.preAmp : 50) << c.text;
    EXPECT_EQ(p.Presets[10].Bands, Filled().Presets[10].Bands) << "the rest still counts: " << c.text;
    EXPECT_EQ(p.Presets[11], Filled().Presets[11]) << c.text;
  }
}

// The words True and False count in any case, and an integer counts as true unless it is 0. A
// trailing blank is enough to make the line fail.
TEST(EQPresetsTable, FlagLines) {
  struct Case {
    const char* text;
    bool converts;
    bool value;
  };
  const Case cases[] = {{"True", true, true},  {"false", true, false}, {"TRUE", true, true}, {"fAlSe", true, false},
                        {"0", true, false},    {"1", true, true},      {"-3", true, true},   {"yes", false, false},
                        {"", false, false},    {"True ", false, false}};
  for (const Case& c : cases) {
    std::vector<std::string> lines = BuildEQPresetsLines(Defaults());
    lines[12] = c.text;  // slot 10's Used (default False)
    lines[13] = c.text;  // slot 10's UserEditable (default True)
    EQPresetsStructure p = Defaults();
    // Both flag lines carry the same text, so a bad one fails twice.
    EXPECT_EQ(ParseEQPresetsLines(lines, p), c.converts ? 0 : 2) << c.text;
    EXPECT_EQ(p.Presets[10].Used, c.converts ? c.value : false) << c.text;
    // The two defaults differ, so a failed line that still wrote one value to both flags would be
    // caught here or in the check before.
    EXPECT_EQ(p.Presets[10].UserEditable, c.converts ? c.value : true) << c.text;
  }
}

TEST(EQPresetsTable, LinesAfterTheLastSlotAreIgnored) {
  std::vector<std::string> lines = BuildEQPresetsLines(Filled());
  // Twenty extra lines follow the 280 that belong to slots; they neither count as failures nor
  // reach the predefined presets.
  lines.resize(300, "garbage");
  EQPresetsStructure p = Defaults();
  EXPECT_EQ(ParseEQPresetsLines(lines, p), 0);
  EXPECT_EQ(BuildEQPresetsLines(p), BuildEQPresetsLines(Filled()));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(p.Presets[static_cast<std::size_t>(i)], Defaults().Presets[static_cast<std::size_t>(i)]);
}

class EQPresetsFileTest : public ::testing::Test {
 protected:
  // Without the temporary folder the paths below would be meaningless, so the test stops here.
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  // The name alone is made, not the file: each test starts with nothing at this path.
  std::string Path() const { return dir_.filePath(QStringLiteral("vantrel.EQP")).toStdString(); }

  // Removes the folder and whatever the test put in it when the fixture is destroyed.
  QTemporaryDir dir_;
  FakeNotifier notifier_;
  // Passed to both loading and saving; after a load it holds the lines of the table that was read
  // or created.
  std::vector<std::string> lines_;
};

TEST_F(EQPresetsFileTest, MissingFileIsCreatedWithDefaults) {
  // Starts filled so that the defaults found afterwards must have been set by the load.
  EQPresetsStructure p = Filled();
  const EQPresetsFileLoad load = LoadEQPresetsFile(Path(), lines_, p, notifier_);
  EXPECT_EQ(load.state, EQPresetsFileState::Created);
  EXPECT_EQ(ReadFileBytes(Path()), DefaultFileText());
  EXPECT_EQ(BuildEQPresetsLines(p), BuildEQPresetsLines(Defaults()));
  // A file that does not exist yet is an ordinary first start and is not reported.
  EXPECT_TRUE(notifier_.messages.empty());
}

TEST_F(EQPresetsFileTest, RoundTripIsByteIdentical) {
  // Kept apart from lines_, so the load below cannot profit from lines left by this save.
  std::vector<std::string> scratch;
  ASSERT_TRUE(SaveEQPresetsFile(Path(), EQPresetsFileState::Read, scratch, Filled(), notifier_));
  const std::string written = ReadFileBytes(Path());
  EXPECT_EQ(written, JoinLinesCRLF(BuildEQPresetsLines(Filled())));

  EQPresetsStructure p = Defaults();
  const EQPresetsFileLoad load = LoadEQPresetsFile(Path(), lines_, p, notifier_);
  EXPECT_EQ(load.state, EQPresetsFileState::Read);
  EXPECT_EQ(load.failedLines, 0);
  // The state from the load is handed to the save, which depends on it to decide whether the file
  // may be written.
  ASSERT_TRUE(SaveEQPresetsFile(Path(), load.state, lines_, p, notifier_));
  EXPECT_EQ(ReadFileBytes(Path()), written);
  EXPECT_TRUE(notifier_.messages.empty());
}

TEST_F(EQPresetsFileTest, MalformedFileKeepsWhatConverts) {
  std::string text = JoinLinesCRLF(BuildEQPresetsLines(Filled()));
  // The first line break ends the name of slot 10, so two characters further on the preamp begins.
  // Two characters replace two, and all other lines stay as they are.
  text.replace(text.find("\r\n") + 2, 2, "zz");  // slot 10's preamp "10" -> "zz"
  WriteFileBytes(Path(), text);
  EQPresetsStructure p = Defaults();
  const EQPresetsFileLoad load = LoadEQPresetsFile(Path(), lines_, p, notifier_);
  EXPECT_EQ(load.state, EQPresetsFileState::Read);
  EXPECT_EQ(load.failedLines, 1);
  // The bad line leaves the default, while the name before it and the last slot are read normally.
  EXPECT_EQ(p.Presets[10].PreAmp, 50);
  EXPECT_EQ(p.Presets[10].Name, Filled().Presets[10].Name);
  EXPECT_EQ(p.Presets[29], Filled().Presets[29]);
}

// CI runs as root, who can read any file: a folder in the file's place cannot be read by anyone.
TEST_F(EQPresetsFileTest, UnreadableFileIsReportedAndLeftAlone) {
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Path())));
  // A file inside makes it visible if saving were to delete or replace the folder.
  WriteFileBytes(Path() + "/inside", "keep");
  EQPresetsStructure p = Filled();
  const EQPresetsFileLoad load = LoadEQPresetsFile(Path(), lines_, p, notifier_);
  EXPECT_EQ(load.state, EQPresetsFileState::Unreadable);
  EXPECT_EQ(BuildEQPresetsLines(p), BuildEQPresetsLines(Defaults()));
  ASSERT_EQ(notifier_.messages.size(), 1u);
  // The reason after the colon comes from the system and can vary, so the comparison ends before
  // it.
  EXPECT_NE(notifier_.messages[0].text.find("The presets file \"" + Path() + "\" cannot be read: "), std::string::npos);
  EXPECT_EQ(notifier_.messages[0].caption, "Equalizer Presets");

  // The state alone makes the save refuse, and it returns false without trying to write.
  EXPECT_FALSE(SaveEQPresetsFile(Path(), load.state, lines_, Filled(), notifier_));
  EXPECT_EQ(ReadFileBytes(Path() + "/inside"), "keep");
  EXPECT_TRUE(QFileInfo(QString::fromStdString(Path())).isDir());
  EXPECT_EQ(notifier_.messages.size(), 1u) << "leaving it alone is not a second failure";
}

TEST_F(EQPresetsFileTest, FailedWritesAreReported) {
  // Neither folder exists, and neither loading nor saving is expected to create them.
  const std::string inMissingFolder = dir_.filePath(QStringLiteral("no/such/vantrel.EQP")).toStdString();
  EQPresetsStructure p = Defaults();
  // The state is Created although nothing could be written, so a later save is still attempted.
  EXPECT_EQ(LoadEQPresetsFile(inMissingFolder, lines_, p, notifier_).state, EQPresetsFileState::Created);
  EXPECT_EQ(lines_.size(), 280u) << "the defaults are used all the same";
  EXPECT_FALSE(SaveEQPresetsFile(inMissingFolder, EQPresetsFileState::Created, lines_, p, notifier_));
  // The failed creation and the failed save are each reported once, in that order.
  ASSERT_EQ(notifier_.messages.size(), 2u);
  // Searching backwards from position 0 can match just at the start, so this checks how the
  // message begins and leaves the reason after it open.
  EXPECT_EQ(notifier_.messages[0].text.rfind("The presets file \"" + inMissingFolder + "\" cannot be created: ", 0), 0u);
  EXPECT_EQ(notifier_.messages[1].text.rfind("The presets file \"" + inMissingFolder + "\" cannot be written: ", 0), 0u);
}

}  // namespace
}  // namespace vantrel
