// The client's local CD database operations, on a copy of the built library
// in a temporary folder (the database lives beside the library) and the
// disc of a .cue/.bin image.
#include "cddb/LocalCDDB.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BassFixtures.h"
#include "cddb/Cddb.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Runs the client's save, load, build, parse and find operations against a private copy of the
// library, so the entries they store land in a temporary folder. SetUp points client_ at that copy
// and reads the image's table of contents into CDInfo, which the tests then fill and hand to the
// library. CDInfo and EntryLines carry the data from one operation to the next, while statuses_
// collects the messages each one reports. Tests compare that list exactly, so it has to be cleared
// between steps. The last test checks the splitting of text into entry lines on its own.
constexpr const char* kNotFoundOrInvalid = "LocalCDDB.dll not found or invalid";

// The entry lines up to the first empty slot.
Lines Entry(const TEntryArray& lines) {
  // Anything after a gap is not seen: slots "a", "b", "c", "", "d" give three lines. A test that
  // cares about later slots has to index the array itself.
  Lines entry;
  for (const std::string& line : lines) {
    if (line.empty()) break;
    entry.push_back(line);
  }
  return entry;
}

bool Holds(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class LocalCDDBTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time in separate databases. A
    // folder left under the same name is removed first, since a stored entry in it would change
    // revisions and search results.
    root_ = fs::temp_directory_path() / ("localcddb-client-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "LocalCDDatabase");
    library_ = (root_ / "LocalCDDatabase/LocalCDDB.so").string();
    fs::copy_file(VANTREL_APP_DIR "/LocalCDDatabase/LocalCDDB.so", library_);
    client_.LocalCDDBPath = library_;
    client_.OnStatusMessage = [this](const std::string& text) { statuses_.push_back(text); };
    ASSERT_TRUE(client_.ReadTOCByDrivePath(bass_test::CdImageFixture()));
    discId_ = client_.CDInfo.DiscID;
    // Drops whatever reading the disc reported, so the exact comparisons in the tests see only the
    // messages of their own calls.
    statuses_.clear();
  }
  void TearDown() override { fs::remove_all(root_); }

  // Sets texts only and leaves DiscID, TOC, Category and Revision alone, so a fresh TCDInfo named
  // the same way serves as the expected value after a load. The backslash, tab, line break,
  // non-ASCII letters and overlong text are there to strain the escaping and line splitting of the
  // entry.
  void Name(TCDInfo& disc) {
    disc.Artist = "Ärtist \\ Band";
    disc.Title = "Title";
    disc.Year = "2001";
    disc.Genre = "Électro";
    disc.ExtendedData = std::string(2000, 'x') + "\nsecond line";  // far past 511 bytes
    disc.Tracks[0] = "One";
    disc.Tracks[1] = "Two";
    disc.Tracks[2] = "Data";
    disc.ExtendedTracks[1] = "notes\tand tabs";
  }

  fs::path root_;
  std::string library_;
  TCddb client_;
  Lines statuses_;
  std::string discId_;
};

TEST_F(LocalCDDBTest, ASavedDiscIsLoadedBackWithItsEntry) {
  TCDInfo& disc = client_.CDInfo;
  Name(disc);
  ASSERT_EQ(client_.SaveToLocalDB(), 0);
  EXPECT_EQ(disc.Category, "misc");
  EXPECT_EQ(disc.Revision, 1);
  EXPECT_TRUE(fs::is_regular_file(root_ / "LocalCDDatabase/misc" / discId_));
  // Saving raises the revision and writes it back to the disc: 1 after the first save, 2 after
  // this one. The stored entry carries the raised number, as the load below shows.
  ASSERT_EQ(client_.SaveToLocalDB(), 0);
  EXPECT_EQ(disc.Revision, 2);
  EXPECT_TRUE(statuses_.empty());

  const TTOC toc = disc.TOC;
  // Wipes everything but the id and table of contents, so the texts compared after the load can
  // only have come from the stored file.
  disc = TCDInfo{};
  disc.DiscID = discId_;
  disc.TOC = toc;
  ASSERT_EQ(client_.LoadFromLocalDB(), 0);
  TCDInfo expected;
  Name(expected);
  EXPECT_EQ(disc.Artist, expected.Artist);
  EXPECT_EQ(disc.Title, expected.Title);
  EXPECT_EQ(disc.Year, expected.Year);
  EXPECT_EQ(disc.Genre, expected.Genre);
  EXPECT_EQ(disc.ExtendedData, expected.ExtendedData);
  EXPECT_EQ(disc.Tracks, expected.Tracks);
  EXPECT_EQ(disc.ExtendedTracks, expected.ExtendedTracks);
  EXPECT_EQ(disc.Category, "misc");
  EXPECT_EQ(disc.Revision, 2);
  EXPECT_EQ(std::memcmp(&disc.TOC, &toc, sizeof toc), 0);
  const Lines entry = Entry(client_.EntryLines);
  ASSERT_FALSE(entry.empty());
  EXPECT_EQ(entry.front(), "# xmcd");
  // One backslash in the artist becomes two in the entry; the literal shows four because C++
  // escapes each of them again.
  EXPECT_TRUE(Holds(entry, "DTITLE=Ärtist \\\\ Band / Title")) << ::testing::PrintToString(entry);
  EXPECT_TRUE(Holds(entry, "# Revision: 2"));

  TLocalMatchArray matches;
  EXPECT_EQ(client_.FindLocalMatches(matches), 0);
  EXPECT_EQ(statuses_.back(), "Match(es) found from local CD database");
  EXPECT_EQ(matches[0].Category, "misc");
  EXPECT_EQ(matches[0].DiscID, discId_);
  // The first slot with an empty category marks the end of the matches.
  EXPECT_EQ(matches[1].Category, "");
}

// An unknown disc: the library answers -2, the texts come back empty, the
// table of contents is still the caller's (not an earlier disc's), and the
// entry lines are built from the emptied disc.
TEST_F(LocalCDDBTest, AnUnknownDiscEmptiesTheTextsButKeepsTheCallersTable) {
  TCDInfo& disc = client_.CDInfo;
  Name(disc);
  ASSERT_EQ(client_.SaveToLocalDB(), 0);
  // Loads a known disc first, so that an earlier table and earlier texts exist that could wrongly
  // show up in the failed load.
  ASSERT_EQ(client_.LoadFromLocalDB(), 0);

  TTOC other{};
  other.TrackCount = 1;
  // The start at 2 seconds gives the offset line checked below: 2 x 75 frames = 150.
  other.Tracks[0] = {0, 2, 0, 0, -1};
  other.LeadOut = {4, 0, 0, 0, 0};
  disc.TOC = other;
  disc.DiscID = "0a00ee01";
  disc.Artist = "Stale";
  statuses_.clear();
  EXPECT_EQ(client_.LoadFromLocalDB(), -2);
  EXPECT_EQ(statuses_, Lines{"Couldn't find the file"});
  EXPECT_EQ(disc.Artist, "");
  EXPECT_EQ(disc.Tracks[0], "");
  EXPECT_EQ(disc.Category, "");
  EXPECT_EQ(std::memcmp(&disc.TOC, &other, sizeof other), 0);
  const Lines entry = Entry(client_.EntryLines);
  EXPECT_TRUE(Holds(entry, "DTITLE= / "));
  EXPECT_TRUE(Holds(entry, "#\t150"));
  // The table has one track, so the entry stops at TTITLE0 although the earlier disc had more.
  EXPECT_FALSE(Holds(entry, "TTITLE1="));
}

TEST_F(LocalCDDBTest, EntriesOfEverySizeUpToTheLargestBuffer) {
  TCDInfo& disc = client_.CDInfo;
  Name(disc);
  disc.ExtendedData.clear();
  // Each extended track text makes its lines; the whole grows past 4095, 8191 and 16383 bytes.
  const struct {
    // Three tracks make 600, 4800, 8100 and 16500 bytes of text. The third passes 8191 only with
    // the prefixes and other lines added; the last is beyond 16383 by its text alone, hence -1.
    std::size_t textBytes;
    std::int32_t result;
  } cases[] = {{200, 0}, {1600, 0}, {2700, 0}, {5500, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.textBytes);
    // A different letter for each track makes swapped texts show up in the comparison.
    for (int i = 0; i < 3; ++i) disc.ExtendedTracks[i] = std::string(c.textBytes, 'a' + i);
    statuses_.clear();
    ASSERT_EQ(client_.BuildEntry(), c.result);
    const Lines entry = Entry(client_.EntryLines);
    std::size_t bytes = 0;
    // The extra byte stands for the line break that splitting removed.
    for (const std::string& line : entry) bytes += line.size() + 1;
    if (c.result == 0) {
      EXPECT_TRUE(statuses_.empty());
      EXPECT_LT(bytes, 16384u);
      // Read back, the entry gives the same texts.
      TCDInfo back;
      back.TOC = disc.TOC;
      // Parses through the library object directly, because the client's ParseEntry would
      // overwrite the CDInfo that serves as the expected value.
      TLocalCDDB db(library_);
      ASSERT_EQ(db.ParseCDDBString(back, client_.EntryLines), 0);
      EXPECT_EQ(back.ExtendedTracks, disc.ExtendedTracks);
    } else {
      EXPECT_EQ(statuses_, Lines{"The buffer is too small"});
      // The case before left a full entry in EntryLines, so this also proves that a failed build
      // clears it.
      EXPECT_TRUE(entry.empty()) << "no entry rather than a cut one";
    }
  }
  // A short entry after a long one leaves only its own lines.
  for (int i = 0; i < 3; ++i) disc.ExtendedTracks[i] = std::string(2700, 'z');
  ASSERT_EQ(client_.BuildEntry(), 0);
  const std::size_t longCount = Entry(client_.EntryLines).size();
  for (int i = 0; i < 3; ++i) disc.ExtendedTracks[i].clear();
  ASSERT_EQ(client_.BuildEntry(), 0);
  const std::size_t shortCount = Entry(client_.EntryLines).size();
  EXPECT_LT(shortCount, longCount);
  // Walks every remaining slot, since Entry would stop at the first empty one and miss stale lines
  // behind it.
  for (std::size_t i = shortCount; i < client_.EntryLines.size(); ++i) EXPECT_EQ(client_.EntryLines[i], "") << i;
}

// A server's entry: the category the disc was read under stays, and the
// table of contents and disc id are those of the disc in the drive.
TEST_F(LocalCDDBTest, ParsingAnEntryKeepsTheCategoryAndTheDrivesTable) {
  // The offsets, length and DISCID differ from the fixture's disc on purpose, so any of them
  // leaking into CDInfo is noticed.
  const Lines lines = {"# xmcd", "#", "# Track frame offsets:", "#       150", "#     20000", "#",
                       "# Disc length: 900 seconds", "#", "# Revision: 5", "DISCID=deadbeef",
                       "DTITLE=Server Band / Server Title", "DYEAR=1990", "DGENRE=Pop", "TTITLE0=First",
                       "TTITLE1=Second", "EXTD=", "EXTT0=", "EXTT1=", "PLAYORDER="};
  client_.EntryLines = {};
  std::copy(lines.begin(), lines.end(), client_.EntryLines.begin());
  client_.CDInfo.Category = "rock";
  const TTOC drive = client_.CDInfo.TOC;
  ASSERT_EQ(client_.ParseEntry(), 0);
  EXPECT_EQ(client_.CDInfo.Category, "rock");
  EXPECT_EQ(client_.CDInfo.Artist, "Server Band");
  EXPECT_EQ(client_.CDInfo.Tracks[1], "Second");
  EXPECT_EQ(client_.CDInfo.Revision, 5);
  EXPECT_EQ(std::memcmp(&client_.CDInfo.TOC, &drive, sizeof drive), 0);
  EXPECT_EQ(client_.CDInfo.DiscID, discId_);

  client_.EntryLines = {};
  client_.EntryLines[0] = "not an entry";
  EXPECT_EQ(client_.ParseEntry(), -4);
  EXPECT_EQ(statuses_.back(), "The entry is corrupt");
  EXPECT_EQ(client_.CDInfo.Category, "rock");
}

TEST_F(LocalCDDBTest, FailuresOfTheLibraryAreSaid) {
  // A category that cannot be a folder name.
  client_.CDInfo.Category = "../x";
  EXPECT_EQ(client_.SaveToLocalDB(), -1);
  EXPECT_EQ(statuses_, Lines{"Invalid arguments"});
  // The database folder cannot take a category folder.
  statuses_.clear();
  client_.CDInfo.Category = "rock";
  // The temporary stream closes at the end of the statement, so the file is in place before the
  // save tries to make a folder of that name.
  std::ofstream(root_ / "LocalCDDatabase/rock") << "a file where the folder goes";
  EXPECT_EQ(client_.SaveToLocalDB(), -2);
  EXPECT_EQ(statuses_, Lines{"Error creating the directory"});
  // A stored file that is no entry.
  statuses_.clear();
  fs::create_directories(root_ / "LocalCDDatabase/misc");
  // The first line is a valid header, so it is the body that makes the load answer -4.
  std::ofstream(root_ / "LocalCDDatabase/misc" / discId_) << "# xmcd\ngarbage\n";
  EXPECT_EQ(client_.LoadFromLocalDB(), -4);
  EXPECT_EQ(statuses_.front(), "The file is corrupt");
  fs::remove(root_ / "LocalCDDatabase/misc" / discId_);
  statuses_.clear();
  TLocalMatchArray matches;
  // Shows that a search without result clears the caller's array instead of leaving old matches in
  // it.
  matches[0].Category = "left over";
  EXPECT_EQ(client_.FindLocalMatches(matches), -1);
  EXPECT_EQ(statuses_, Lines{"No match(es) found from local CD database"});
  EXPECT_EQ(matches[0].Category, "");
}

// Without a usable library every operation says so and changes nothing.
TEST_F(LocalCDDBTest, AMissingOrWrongLibraryChangesNothing) {
  const std::string wrong = (root_ / "wrong/LocalCDDB.so").string();
  fs::create_directories(root_ / "wrong");
  // This library does load but lacks one function, which gives a different error text from the
  // three paths that cannot be loaded.
  fs::copy_file(LOCALCDDB_WITHOUT_FINDMATCHES, wrong);
  std::ofstream(root_ / "text.so") << "not a library";
  const struct {
    const char* what;
    std::string path;
    const char* error;
  } cases[] = {
      {"missing", (root_ / "none/LocalCDDB.so").string(), "Dll not found"},
      {"a folder", root_.string(), "Dll not found"},
      {"not a library", (root_ / "text.so").string(), "Dll not found"},
      {"without FindMatches", wrong, "Dll is invalid. Maybe a wrong version?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      // The constructor throws with the precise cause; the client calls below turn each of these
      // causes into -1 and one common message.
      TLocalCDDB db(c.path);
      ADD_FAILURE() << "loaded";
    } catch (const TLocalCDDBError& error) {
      EXPECT_STREQ(error.what(), c.error);
    }
    client_.LocalCDDBPath = c.path;
    Name(client_.CDInfo);
    client_.CDInfo.Category.clear();
    // A save that got through would raise this to 4, and a build or load would replace the "kept"
    // line.
    client_.CDInfo.Revision = 3;
    client_.EntryLines = {};
    client_.EntryLines[0] = "kept";
    const TCDInfo before = client_.CDInfo;
    TLocalMatchArray matches;
    statuses_.clear();
    EXPECT_EQ(client_.SaveToLocalDB(), -1);
    EXPECT_EQ(client_.LoadFromLocalDB(), -1);
    EXPECT_EQ(client_.BuildEntry(), -1);
    EXPECT_EQ(client_.ParseEntry(), -1);
    EXPECT_EQ(client_.FindLocalMatches(matches), -1);
    // Five copies, one message for each of the five calls above.
    EXPECT_EQ(statuses_, Lines(5, kNotFoundOrInvalid));
    EXPECT_EQ(client_.CDInfo.Category, "");
    EXPECT_EQ(client_.CDInfo.Revision, 3);
    EXPECT_EQ(client_.CDInfo.Artist, before.Artist);
    EXPECT_EQ(client_.EntryLines[0], "kept");
  }
}

TEST(SplitTextToLines, EveryLineEndAndTheBound) {
  TEntryArray lines;
  lines[5] = "stale";
  SplitTextToLines("a\r\nb\rc\n\nd", lines);
  // "\r\n" counts as one break and "\n\n" as two, so slot 3 is empty, Entry stops there, and "d"
  // lands in slot 4.
  EXPECT_EQ(Entry(lines), (Lines{"a", "b", "c"}));
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "d");
  EXPECT_EQ(lines[5], "");
  std::string many;
  for (int i = 0; i < 600; ++i) many += "line " + std::to_string(i) + "\n";
  SplitTextToLines(many, lines);
  // Of 600 lines, numbered from 0, those that fit keep their positions and the surplus is cut from
  // the end.
  EXPECT_EQ(lines[511], "line 511");
}

}  // namespace
}  // namespace vantrel
