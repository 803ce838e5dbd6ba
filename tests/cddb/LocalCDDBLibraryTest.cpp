// The local CD database library as the player loads it, on a temporary
// database folder: what it stores is read back field for field, read by
// two outside readers of the format (Debian's CDDB::File and libcddb's
// cache), and an entry libcddb writes is read by ours.
#include <cddb/cddb.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "XmcdEntry.h"
#include "cddb/LocalCDRecord.h"

// Not in libcddb's headers, but exported: the entry text libcddb writes for
// a disc (its submissions and cache files use it). Returns the text's length.
extern "C" int cddb_write_data(cddb_conn_t* c, char* buf, int size, cddb_disc_t* disc);

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// VANTREL_APP_DIR must be defined by the build as a string literal, since it is joined to the path
// at compile time.
const char* const kLibrary = VANTREL_APP_DIR "/LocalCDDatabase/LocalCDDB.so";

// Loads the library at run time and looks up its functions by their exported names. RTLD_NOW makes
// unresolved symbols fail here and not in the middle of a test, and RTLD_LOCAL keeps the library's
// symbols from serving other modules. If loading fails, the pointers stay null and SetUp ends the
// test. The pointers are valid only while this object lives.
struct Library {
  Library() {
    handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return;
    SetVersion = reinterpret_cast<LocalCDDBSetVersionProc>(dlsym(handle, "SetVersion"));
    WriteCDData = reinterpret_cast<LocalCDDBWriteCDDataProc>(dlsym(handle, "WriteCDData"));
    ReadCDData = reinterpret_cast<LocalCDDBReadCDDataProc>(dlsym(handle, "ReadCDData"));
    ParseCDDBString = reinterpret_cast<LocalCDDBParseCDDBStringProc>(dlsym(handle, "ParseCDDBString"));
    CreateCDDBString = reinterpret_cast<LocalCDDBCreateCDDBStringProc>(dlsym(handle, "CreateCDDBString"));
    FindMatches = reinterpret_cast<LocalCDDBFindMatchesProc>(dlsym(handle, "FindMatches"));
  }
  ~Library() {
    if (handle != nullptr) dlclose(handle);
  }
  void* handle = nullptr;
  LocalCDDBSetVersionProc SetVersion = nullptr;
  LocalCDDBWriteCDDataProc WriteCDData = nullptr;
  LocalCDDBReadCDDataProc ReadCDData = nullptr;
  LocalCDDBParseCDDBStringProc ParseCDDBString = nullptr;
  LocalCDDBCreateCDDBStringProc CreateCDDBString = nullptr;
  LocalCDDBFindMatchesProc FindMatches = nullptr;
};

// Three tracks at 0:02.00, 3:30.00 and a data track at 5:00.10; lead-out 6:00.00.
constexpr unsigned kDiscId = 0x08016603;
// Must agree with the table in PutTOC: starts at seconds 2, 210 and 300 have digit sums 2 + 3 + 3
// = 08, the playing time is 360 - 2 = 358 = 0166 in hex, and there are 03 tracks.
constexpr const char* kDiscIdText = "08016603";

// In frames the starts are 150, 210 * 75 = 15750 and 300 * 75 + 10 = 22510, the numbers the tests
// look for in entries. The table is cleared first, so nothing of an earlier one remains and two
// tables filled here can be compared byte by byte.
void PutTOC(TLocalCDInfo& info) {
  info.TOC = LocalTOC{};
  info.TOC.TrackCount = 3;
  info.TOC.Tracks[0] = {0, 2, 0, 0, -1};
  info.TOC.Tracks[1] = {3, 30, 0, 0, -1};
  info.TOC.Tracks[2] = {5, 0, 10, 0, 0};
  info.TOC.LeadOut = {6, 0, 0, 0, 0};
}

// Holds what makes a value hard to store: line breaks, a tab, a backslash, multi-byte characters,
// and more than 700 bytes, so it cannot fit on one line of at most 256 bytes and has to be
// continued.
const std::string kLongExtended = [] {
  std::string text = "Recorded live.\nSecond line\twith a tab, a backslash \\ and \"quotes\".\n";
  while (text.size() < 700) text += "Ünïcödé liner notes, line after line. ";
  return text + "\nEnd.";
}();

// The default values each try a case of the escaping. "C:\data\track" contains a backslash
// followed by a t, which must not come back as a tab, and the second track's empty extended text
// must survive as an empty value.
struct Disc {
  std::string artist = "Motörhead & Friends";
  std::string title = "Back\\slash Title";
  std::string year = "1999";
  std::string genre = "Heavy Métal";
  std::string extended = kLongExtended;
  std::string tracks[3] = {"Ace of Spades", "日本語のタイトル", "C:\\data\\track"};
  // The cut at byte 300 falls on plain ASCII: 67 bytes of opening lines, five repeats of 42 bytes,
  // then 23 bytes of the sixth, past its accented letters. No character is split.
  std::string extendedTracks[3] = {kLongExtended.substr(0, 300), "", "tab\there"};
  std::int32_t revision = 7;
};

// Sets the same fields each time, so a record can be refilled for another case. A test that needs
// a different disc id must put it in after this call, which writes the fixed one.
void Fill(LocalCDRecord& record, const Disc& disc, const std::string& category = "rock") {
  TLocalCDInfo& info = record.Info();
  LocalCDRecord::Put(info.DiscID, kDiscIdText);
  LocalCDRecord::Put(info.Artist, disc.artist);
  LocalCDRecord::Put(info.Title, disc.title);
  LocalCDRecord::Put(info.Year, disc.year);
  LocalCDRecord::Put(info.Genre, disc.genre);
  LocalCDRecord::Put(info.ExtendedData, disc.extended);
  for (int i = 0; i < 3; ++i) {
    LocalCDRecord::Put(info.Tracks[i], disc.tracks[i]);
    LocalCDRecord::Put(info.ExtendedTracks[i], disc.extendedTracks[i]);
  }
  LocalCDRecord::Put(info.Category, category);
  info.Revision = disc.revision;
  PutTOC(info);
}

// Leaves out the category and the table of contents, because these depend on how the entry was
// read: ParseCDDBString leaves the category empty, and the table may come from the caller. Tests
// check them separately.
void ExpectDisc(const LocalCDRecord& record, const Disc& disc) {
  const TLocalCDInfo& info = record.Info();
  EXPECT_EQ(LocalCDRecord::Get(info.DiscID), kDiscIdText);
  EXPECT_EQ(LocalCDRecord::Get(info.Artist), disc.artist);
  EXPECT_EQ(LocalCDRecord::Get(info.Title), disc.title);
  EXPECT_EQ(LocalCDRecord::Get(info.Year), disc.year);
  EXPECT_EQ(LocalCDRecord::Get(info.Genre), disc.genre);
  EXPECT_EQ(LocalCDRecord::Get(info.ExtendedData), disc.extended);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(LocalCDRecord::Get(info.Tracks[i]), disc.tracks[i]) << i;
    EXPECT_EQ(LocalCDRecord::Get(info.ExtendedTracks[i]), disc.extendedTracks[i]) << i;
  }
  // The slots after the last track must be empty, so reading may not leave stray titles there.
  for (int i = 3; i < 100; ++i) EXPECT_EQ(LocalCDRecord::Get(info.Tracks[i]), "") << i;
  EXPECT_EQ(info.Revision, disc.revision);
}

// Binary mode keeps line ends as they are on disk. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gives each test its own folder, named after the process and the test, so that parallel runs do
// not meet. The database is the db folder inside root, which leaves room beside it for scripts,
// link targets and anything written outside the database.
class LocalCDDBLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    root = fs::temp_directory_path() / ("localcddb-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a crashed run with the same process number may have left, since several tests
    // compare the complete tree.
    fs::remove_all(root);
    fs::create_directories(root / "db");
    // The closing slash is part of the value: tests append "rock/08016603" directly to it.
    folder = (root / "db").string() + "/";
    // The library answers with the text buffer size it agrees to. Calling this before each test
    // also restores the full size after a test that agreed on 512 bytes.
    EXPECT_EQ(lib.SetVersion("vantap-test 1.2", kLocalTextBufferSize), kLocalTextBufferSize);
  }
  void TearDown() override { fs::remove_all(root); }

  // Everything under root, as relative paths.
  std::vector<std::string> Tree() const {
    // Starts at root and not at db, so a file that lands beside the database is seen too. The
    // iterator's order is unspecified, hence the sort.
    std::vector<std::string> names;
    for (const auto& item : fs::recursive_directory_iterator(root)) names.push_back(fs::relative(item, root).string());
    std::sort(names.begin(), names.end());
    return names;
  }

  Library lib;
  fs::path root;
  std::string folder;
};

TEST_F(LocalCDDBLibraryTest, WhatIsWrittenIsReadBackFieldForField) {
  LocalCDRecord record;
  Fill(record, Disc{});
  ASSERT_EQ(lib.WriteCDData(&record.Info(), folder.c_str(), 0), 0);
  // The whole tree is compared, which shows that the category folder was created and that no
  // temporary file was left.
  EXPECT_EQ(Tree(), (std::vector<std::string>{"db", "db/rock", "db/rock/08016603"}));

  LocalCDRecord back;
  // The entry format cannot say that track 3 is a data track. The caller's matching table is given
  // here so that its flags can be kept; the next test shows what happens without it.
  PutTOC(back.Info());
  ASSERT_EQ(lib.ReadCDData(&back.Info(), folder.c_str(), kDiscIdText, 0), 0);
  ExpectDisc(back, Disc{});
  EXPECT_EQ(LocalCDRecord::Get(back.Info().Category), "rock");
  // The same disc: its table, audio flags and lead-out come back unchanged.
  LocalCDRecord expected;
  PutTOC(expected.Info());
  // The comparison covers every byte of the table, so a field that reading changes by accident
  // shows up even when no other check names it.
  EXPECT_EQ(std::memcmp(&back.Info().TOC, &expected.Info().TOC, sizeof(LocalTOC)), 0);

  // Every keyword is there, no line is longer than 256 bytes with its end.
  const std::string text = ReadFile(root / "db/rock/08016603");
  // Most keywords carry a leading line break, so they must stand at the start of a line. "EXTT1="
  // directly followed by a line end shows that an empty value still gets its line.
  for (const char* keyword : {"\nDISCID=08016603\n", "\nDTITLE=", "\nDYEAR=1999\n", "\nDGENRE=", "\nTTITLE0=",
                              "\nTTITLE2=", "\nEXTD=", "\nEXTT0=", "\nEXTT1=\n", "\nEXTT2=", "\nPLAYORDER=\n",
                              "# Revision: 7\n", "# Disc length: 360 seconds\n", "#\t150\n#\t15750\n#\t22510\n",
                              "# Submitted via: vantap-test 1.2\n"})
    EXPECT_NE(text.find(keyword), std::string::npos) << keyword;
  std::istringstream lines(text);
  // getline drops the line end, so one byte is added back for it.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size() + 1, 256u) << line;
}

TEST_F(LocalCDDBLibraryTest, AnotherDiscWithTheSameIdGetsTheStoredTableOfContents) {
  LocalCDRecord record;
  Fill(record, Disc{});
  ASSERT_EQ(lib.WriteCDData(&record.Info(), folder.c_str(), 0), 0);
  LocalCDRecord back;  // the caller's table is empty: nothing to keep from it
  ASSERT_EQ(lib.ReadCDData(&back.Info(), folder.c_str(), "08016603", 0), 0);
  const LocalTOC& toc = back.Info().TOC;
  // The table now comes from the entry alone. Offset 22510 gives 22510 / 4500 = 5 minutes, 300 %
  // 60 = 0 seconds and 22510 % 75 = 10 frames; the length of 360 seconds gives the lead-out at
  // 6:00.
  ASSERT_EQ(toc.TrackCount, 3);
  EXPECT_EQ(toc.Tracks[2].Minute, 5);
  EXPECT_EQ(toc.Tracks[2].Frame, 10);
  EXPECT_EQ(toc.Tracks[2].IsAudio, -1);  // the entry format has no data-track flag
  EXPECT_EQ(toc.LeadOut.Minute, 6);
  EXPECT_EQ(toc.LeadOut.Second, 0);
}

TEST_F(LocalCDDBLibraryTest, DebiansCddbFileReadsOurEntries) {
  LocalCDRecord record;
  const Disc disc;
  Fill(record, disc);
  ASSERT_EQ(lib.WriteCDData(&record.Info(), folder.c_str(), 0), 0);
  const std::string out = (root / "perl.out").string();
  const fs::path script = root / "read.pl";
  // The stream is a temporary and closes at the end of this statement, so the script is complete
  // on disk before perl runs it.
  std::ofstream(script) << R"(use CDDB::File;
binmode STDOUT;
my $d = CDDB::File->new($ARGV[0]);
print "id=", $d->id, "\nartist=", $d->artist, "\ntitle=", $d->title, "\nyear=", $d->year,
  "\ngenre=", $d->genre, "\nextd=", $d->extd, "\nlength=", $d->length, "\ntracks=", $d->track_count,
  "\nrevision=", $d->revision, "\nvia=", $d->submitted_via, "\n";
for my $t ($d->tracks) {
  print "title", $t->number, "=", $t->title, "\nextt", $t->number, "=", $t->extd,
    "\noffset", $t->number, "=", $t->offset, "\n";
}
)";
  const std::string command = "perl " + script.string() + " " + folder + "rock/08016603 > " + out;
  // Needs perl with CDDB::File installed; without it the command returns non-zero and the test
  // fails here, with the command shown.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::map<std::string, std::string> fields;
  std::istringstream lines(ReadFile(out));
  // Cuts at the first '=', so a value may contain more of them. One field per line works only
  // because the escapes are left in place: a real line break inside extd would split the field.
  for (std::string line; std::getline(lines, line);) fields[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);

  // CDDB::File joins continued lines but leaves the escapes as they are.
  using localcddb::EscapeValue;
  EXPECT_EQ(fields["id"], kDiscIdText);
  EXPECT_EQ(fields["artist"], disc.artist);
  // The outside readers see the escaped form, so the expected value is passed through the same
  // escaping. Artist, year and genre hold nothing to escape and are compared as they are.
  EXPECT_EQ(fields["title"], EscapeValue(disc.title));
  EXPECT_EQ(fields["year"], disc.year);
  EXPECT_EQ(fields["genre"], disc.genre);
  EXPECT_EQ(fields["extd"], EscapeValue(disc.extended));
  EXPECT_EQ(fields["length"], "360");
  EXPECT_EQ(fields["tracks"], "3");
  EXPECT_EQ(fields["revision"], "7");
  EXPECT_EQ(fields["via"], "vantap-test 1.2");
  const char* offsets[] = {"150", "15750", "22510"};
  for (int i = 0; i < 3; ++i) {
    // The script prints CDDB::File's track numbers, which start at 1, while the arrays here start
    // at 0.
    const std::string n = std::to_string(i + 1);
    EXPECT_EQ(fields["title" + n], EscapeValue(disc.tracks[i])) << n;
    EXPECT_EQ(fields["extt" + n], EscapeValue(disc.extendedTracks[i])) << n;
    EXPECT_EQ(fields["offset" + n], offsets[i]) << n;
  }
}

// Restricts libcddb to its cache, so the tests never ask a server: an entry is either found in the
// given folder or the read fails. The connection is freed with this object.
struct CddbConnection {
  CddbConnection(const std::string& folder) : conn(cddb_new()) {
    cddb_cache_only(conn);
    cddb_cache_set_dir(conn, folder.c_str());
  }
  ~CddbConnection() { cddb_destroy(conn); }
  cddb_conn_t* conn;
};

TEST_F(LocalCDDBLibraryTest, LibcddbReadsOurEntriesFromItsCache) {
  LocalCDRecord record;
  const Disc disc;
  Fill(record, disc);
  ASSERT_EQ(lib.WriteCDData(&record.Info(), folder.c_str(), 0), 0);

  CddbConnection cddb(folder);
  cddb_disc_t* read = cddb_disc_new();
  // Category and disc id together name the cache file, here rock/08016603, so both must be set
  // before the read. This works because our folder layout is the same as that of libcddb's cache.
  cddb_disc_set_category_str(read, "rock");
  cddb_disc_set_discid(read, kDiscId);
  ASSERT_EQ(cddb_read(cddb.conn, read), 1) << cddb_error_str(cddb_errno(cddb.conn));
  EXPECT_STREQ(cddb_disc_get_artist(read), disc.artist.c_str());
  // libcddb, too, leaves the escapes as they are.
  using localcddb::EscapeValue;
  EXPECT_EQ(cddb_disc_get_title(read), EscapeValue(disc.title));
  EXPECT_EQ(cddb_disc_get_year(read), 1999u);
  EXPECT_STREQ(cddb_disc_get_genre(read), disc.genre.c_str());
  EXPECT_EQ(cddb_disc_get_ext_data(read), EscapeValue(disc.extended));
  EXPECT_EQ(cddb_disc_get_revision(read), 7u);
  EXPECT_EQ(cddb_disc_get_length(read), 360u);
  ASSERT_EQ(cddb_disc_get_track_count(read), 3);
  const int offsets[] = {150, 15750, 22510};
  for (int i = 0; i < 3; ++i) {
    cddb_track_t* track = cddb_disc_get_track(read, i);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(cddb_track_get_title(track), EscapeValue(disc.tracks[i])) << i;
    // An empty extended text may come back as a null pointer, from which a std::string must not be
    // built.
    const char* ext = cddb_track_get_ext_data(track);
    EXPECT_EQ(std::string(ext ? ext : ""), EscapeValue(disc.extendedTracks[i])) << i;
    EXPECT_EQ(cddb_track_get_frame_offset(track), offsets[i]) << i;
  }
  cddb_disc_destroy(read);
}

// libcddb writes values as they are (it has no escapes) and long ones on one
// line, so its texts here hold no line breaks or tabs.
TEST_F(LocalCDDBLibraryTest, ReadsAnEntryLibcddbWrote) {
  std::string longText;
  while (longText.size() < 700) longText += "Ünïcödé liner notes, one long line. ";
  CddbConnection cddb(folder);
  cddb_disc_t* disc = cddb_disc_new();
  cddb_disc_set_category_str(disc, "jazz");
  cddb_disc_set_discid(disc, kDiscId);
  cddb_disc_set_artist(disc, "Quartet Ünïcode");
  cddb_disc_set_title(disc, "Blue \\ Notes");
  cddb_disc_set_genre(disc, "Cool Jazz");
  cddb_disc_set_year(disc, 1959);
  cddb_disc_set_ext_data(disc, longText.c_str());
  cddb_disc_set_revision(disc, 4);
  cddb_disc_set_length(disc, 360);
  const char* titles[] = {"So What", "Blue in Green", "Flamenco Sketches"};
  const int offsets[] = {150, 15750, 22510};
  for (int i = 0; i < 3; ++i) {
    cddb_track_t* track = cddb_track_new();
    cddb_track_set_frame_offset(track, offsets[i]);
    cddb_track_set_title(track, titles[i]);
    // Only the middle track gets an extended text, so a reader that mixes up track numbers would
    // be caught.
    if (i == 1) cddb_track_set_ext_data(track, "take 3, studio B");
    cddb_disc_add_track(disc, track);
  }
  std::string text(65536, '\0');
  // Uses libcddb's own writer for the text, then cuts the buffer to the returned length so that
  // the unused zero bytes do not end up in the file.
  const int length = cddb_write_data(cddb.conn, text.data(), static_cast<int>(text.size()), disc);
  ASSERT_GT(length, 0);
  text.resize(static_cast<std::size_t>(length));
  cddb_disc_destroy(disc);
  fs::create_directories(root / "db/jazz");
  // The category comes from the folder name, as the later check for "jazz" shows. The temporary
  // stream is closed by the end of the statement, before our library reads the file.
  std::ofstream(root / "db/jazz/08016603", std::ios::binary) << text;

  LocalCDRecord back;
  ASSERT_EQ(lib.ReadCDData(&back.Info(), folder.c_str(), "08016603", 0), 0) << text;
  const TLocalCDInfo& info = back.Info();
  EXPECT_EQ(LocalCDRecord::Get(info.Category), "jazz");
  EXPECT_EQ(LocalCDRecord::Get(info.Artist), "Quartet Ünïcode");
  // The backslash followed by a blank was written unescaped and must be kept as it is, not dropped
  // as a broken escape.
  EXPECT_EQ(LocalCDRecord::Get(info.Title), "Blue \\ Notes");
  EXPECT_EQ(LocalCDRecord::Get(info.Genre), "Cool Jazz");
  EXPECT_EQ(LocalCDRecord::Get(info.Year), "1959");
  // More than 700 bytes arrive on a single line, so reading must accept lines longer than the 256
  // bytes our own writing keeps to.
  EXPECT_EQ(LocalCDRecord::Get(info.ExtendedData), longText);
  EXPECT_EQ(info.Revision, 4);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(LocalCDRecord::Get(info.Tracks[i]), titles[i]) << i;
  EXPECT_EQ(LocalCDRecord::Get(info.ExtendedTracks[1]), "take 3, studio B");
  ASSERT_EQ(info.TOC.TrackCount, 3);
  // The record had no table, so this one is worked out from the entry's offsets: 15750 frames are
  // 3:30.
  EXPECT_EQ(info.TOC.Tracks[1].Minute, 3);
  EXPECT_EQ(info.TOC.Tracks[1].Second, 30);
}

TEST_F(LocalCDDBLibraryTest, HostileNamesNeverLeaveTheFolder) {
  const struct {
    const char* category;
    const char* discId;
  } cases[] = {
      {"../evil", kDiscIdText}, {"rock/../../evil", kDiscIdText}, {"/tmp", kDiscIdText},
      {"..", kDiscIdText},      {".", kDiscIdText},               {"", kDiscIdText},
      {"r0ck", kDiscIdText},    {"rock ", kDiscIdText},           {"abcdefghijklmnopqrstuvw", kDiscIdText},
      {"rock", "../../x1"},     {"rock", "0801660"},              {"rock", "0801660g"},
      {"rock", "08016603/"},    {"rock", "080166031"},            {"rock", ""},
  };
  // Categories with path parts, digits, blanks, no letters or too many of them, and ids that are
  // not exactly eight hex digits, must all be turned down with -1.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.category) + " " + c.discId);
    LocalCDRecord record;
    Fill(record, Disc{}, c.category);
    LocalCDRecord::Put(record.Info().DiscID, c.discId);
    EXPECT_EQ(lib.WriteCDData(&record.Info(), folder.c_str(), 0), -1);
  }
  // Nothing may have been created on the way to a refusal, not even the folder of the valid
  // category "rock".
  EXPECT_EQ(Tree(), std::vector<std::string>{"db"});

  // A category folder that is a link to elsewhere is not written through.
  fs::create_directories(root / "elsewhere");
  fs::create_directory_symlink(root / "elsewhere", root / "db/misc");
  LocalCDRecord record;
  Fill(record, Disc{}, "misc");
  // The result -2 concerns the category folder, while -3 below concerns the entry in it. A caller
  // can tell from the number how far the write came.
  EXPECT_EQ(lib.WriteCDData(&record.Info(), folder.c_str(), 0), -2);
  EXPECT_TRUE(fs::is_empty(root / "elsewhere"));

  // Nor through an entry that is a link to elsewhere.
  fs::create_directories(root / "db/rock");
  std::ofstream(root / "elsewhere/target") << "kept";
  fs::create_symlink(root / "elsewhere/target", root / "db/rock/08016603");
  Fill(record, Disc{}, "rock");
  EXPECT_EQ(lib.WriteCDData(&record.Info(), folder.c_str(), 0), -3);
  // The return value alone would not show a write that went through the link before failing, so
  // the target's content is checked as well.
  EXPECT_EQ(ReadFile(root / "elsewhere/target"), "kept");
  fs::remove(root / "db/rock/08016603");

  // Upper-case letters are stored in lower case.
  Fill(record, Disc{}, "SoundTrack");
  // Has to follow Fill, which puts the standard id in. Category and id are both folded: SoundTrack
  // and 0801660A become soundtrack/0801660a.
  LocalCDRecord::Put(record.Info().DiscID, "0801660A");
  EXPECT_EQ(lib.WriteCDData(&record.Info(), folder.c_str(), 0), 0);
  EXPECT_TRUE(fs::is_regular_file(root / "db/soundtrack/0801660a"));
}

TEST_F(LocalCDDBLibraryTest, ResultsOfReading) {
  LocalCDRecord record;
  // Nothing is stored yet, so -2 stands for an entry that was not found; -1 is for arguments that
  // cannot be used, such as a malformed id or a null record.
  EXPECT_EQ(lib.ReadCDData(&record.Info(), folder.c_str(), kDiscIdText, 0), -2);
  EXPECT_EQ(lib.ReadCDData(&record.Info(), folder.c_str(), "../x", 0), -1);
  EXPECT_EQ(lib.ReadCDData(nullptr, folder.c_str(), kDiscIdText, 0), -1);
  fs::create_directories(root / "db/misc");
  std::ofstream(root / "db/misc/08016603") << "# xmcd\nnot an entry\n";
  // A file that exists but holds no entry gives -4, which keeps a damaged entry apart from an
  // absent one.
  EXPECT_EQ(lib.ReadCDData(&record.Info(), folder.c_str(), kDiscIdText, 0), -4);
  // Two mebibytes of '#' form one endless comment line without any field; it must end in the same
  // result as other text that is no entry.
  std::ofstream(root / "db/misc/08016603") << std::string(2 << 20, '#');
  EXPECT_EQ(lib.ReadCDData(&record.Info(), folder.c_str(), kDiscIdText, 0), -4);
  // A folder or a link to one named like the disc is no entry.
  fs::remove(root / "db/misc/08016603");
  fs::create_directories(root / "db/misc/08016603");
  // The folder is passed over, so the result is the same as when nothing of that name exists.
  EXPECT_EQ(lib.ReadCDData(&record.Info(), folder.c_str(), kDiscIdText, 0), -2);
}

TEST_F(LocalCDDBLibraryTest, TextsAreCutToTheAgreedBufferAtACharacter) {
  // Replaces the size agreed in SetUp. From here on each text may take 512 bytes including its
  // closing zero, so 511 bytes of content.
  ASSERT_EQ(lib.SetVersion("vantap-test 1.2", 512), 512);
  LocalCDRecord record;
  Disc disc;
  std::string long_title;
  for (int i = 0; i < 300; ++i) long_title += "é";  // 600 bytes
  disc.tracks[0] = long_title;
  disc.extended = "a" + long_title;  // 601 bytes
  Fill(record, disc);
  ASSERT_EQ(lib.WriteCDData(&record.Info(), folder.c_str(), 0), 0);
  LocalCDRecord back;
  ASSERT_EQ(lib.ReadCDData(&back.Info(), folder.c_str(), kDiscIdText, 0), 0);
  // Each "é" takes two bytes, so 511 bytes would end inside a character, and the cut falls back to
  // 255 whole ones, 510 bytes.
  EXPECT_EQ(LocalCDRecord::Get(back.Info().Tracks[0]), long_title.substr(0, 510));
  // The leading "a" shifts the characters by one byte: 1 + 255 * 2 = 511 fills the room exactly,
  // so nothing more is given up.
  EXPECT_EQ(LocalCDRecord::Get(back.Info().ExtendedData), ("a" + long_title).substr(0, 511));
  // Nothing beyond the agreed 512 bytes was touched.
  EXPECT_EQ(back.Info().Tracks[0][511], '\0');
  // Index 512 is the first byte past the agreed size. The source text is 600 bytes long, so an
  // uncut copy would have left a non-zero byte here.
  EXPECT_EQ(back.Info().Tracks[0][512], '\0');
}

TEST_F(LocalCDDBLibraryTest, FindsTheDiscInEveryCategory) {
  LocalCDRecord record;
  for (const char* category : {"rock", "misc", "blues"}) {
    Fill(record, Disc{}, category);
    ASSERT_EQ(lib.WriteCDData(&record.Info(), folder.c_str(), 0), 0) << category;
  }
  fs::create_directories(root / "db/jazz");  // holds another disc only
  std::ofstream(root / "db/jazz/12345678") << "x";
  char buffers[100][32] = {};
  char* table[100];
  // The library gets an array of 100 pointers to rows of 32 bytes, each to be filled with one
  // "category discid" text.
  for (int i = 0; i < 100; ++i) table[i] = buffers[i];
  ASSERT_EQ(lib.FindMatches(&record.Info(), folder.c_str(), 0, table), 0);
  // Matches come in alphabetical order of category, although the entries were written as rock,
  // misc, blues. The rows start out zeroed, so the empty fourth one shows that jazz, which holds
  // another disc, was not listed.
  EXPECT_STREQ(buffers[0], "blues 08016603");
  EXPECT_STREQ(buffers[1], "misc 08016603");
  EXPECT_STREQ(buffers[2], "rock 08016603");
  EXPECT_STREQ(buffers[3], "");

  LocalCDRecord::Put(record.Info().DiscID, "0000aaaa");
  // No match and a database folder that does not exist give the same result.
  EXPECT_EQ(lib.FindMatches(&record.Info(), folder.c_str(), 0, table), -1);
  EXPECT_EQ(lib.FindMatches(&record.Info(), (root / "none").c_str(), 0, table), -1);
}

TEST_F(LocalCDDBLibraryTest, EntryTextsInAndOut) {
  LocalCDRecord record;
  Fill(record, Disc{});
  // Filled with 'x' so that the text ends properly only if the library writes the closing zero
  // itself.
  std::string buffer(16384, 'x');
  ASSERT_EQ(lib.CreateCDDBString(&record.Info(), buffer.data(), static_cast<int32_t>(buffer.size())), 0);
  const std::string text = buffer.c_str();
  EXPECT_EQ(text.rfind("# xmcd\n", 0), 0u);
  // Exactly the text and its zero fit; one byte less does not.
  EXPECT_EQ(lib.CreateCDDBString(&record.Info(), buffer.data(), static_cast<int32_t>(text.size() + 1)), 0);
  EXPECT_EQ(lib.CreateCDDBString(&record.Info(), buffer.data(), static_cast<int32_t>(text.size())), -1);

  // The text read back, with CR LF line ends as a server sends them.
  std::string crlf;
  // Puts a carriage return before each line feed; values read back must not keep it at their end.
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  LocalCDRecord back;
  PutTOC(back.Info());
  ASSERT_EQ(lib.ParseCDDBString(&back.Info(), crlf.c_str()), 0);
  ExpectDisc(back, Disc{});
  // The category is known from the folder an entry lies in, not from its text, so parsing a text
  // alone leaves it empty.
  EXPECT_EQ(LocalCDRecord::Get(back.Info().Category), "");
  EXPECT_EQ(lib.ParseCDDBString(&back.Info(), "210 rock 08016603\nnot an entry"), -4);
}

// A write that fails half-way (the file size limit stops it) reports the
// failure and leaves the stored entry as it was, with no temporary file.
TEST_F(LocalCDDBLibraryTest, AFailedWriteKeepsTheOldEntry) {
  LocalCDRecord record;
  Fill(record, Disc{});
  ASSERT_EQ(lib.WriteCDData(&record.Info(), folder.c_str(), 0), 0);
  const std::string before = ReadFile(root / "db/rock/08016603");
  // The size limit is set in a child process, because a lowered hard limit could not be raised
  // again and would hinder later tests.
  const pid_t child = fork();
  if (child == 0) {
    // By default this signal ends the process when the limit is passed. Ignored, it lets the write
    // return an error, which is the path under test.
    std::signal(SIGXFSZ, SIG_IGN);
    // 1000 bytes are less than the entry needs: the disc's extended text has 744 bytes and the
    // first track's 300, so the write fails part-way.
    const rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    Disc other;
    other.artist = "Someone Else";
    LocalCDRecord changed;
    Fill(changed, other);
    // An exit status cannot be negative, so the result is negated: -4 arrives as 4. _exit skips
    // the exit handlers and the flushing of buffers copied from the parent, which would otherwise
    // happen twice.
    _exit(-lib.WriteCDData(&changed.Info(), folder.c_str(), 0));
  }
  int status = 0;
  // The child must have ended before the files are compared.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 4);
  EXPECT_EQ(ReadFile(root / "db/rock/08016603"), before);
  // The tree would show a temporary file left behind by the failed write.
  EXPECT_EQ(Tree(), (std::vector<std::string>{"db", "db/rock", "db/rock/08016603"}));
  // Without the database folder there is nowhere to put the category.
  EXPECT_EQ(lib.WriteCDData(&record.Info(), (root / "none/").c_str(), 0), -2);
}

}  // namespace
}  // namespace vantrel
