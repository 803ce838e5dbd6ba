/*
 * Checks the sort modes on plain lists of entry lines and then once through the playlist model.
 * Text modes run on made-up paths, while the size and date modes need real files, which a fixture
 * creates in a temporary folder. The random generator is passed in by the caller, so fixed seeds
 * make the shuffles repeatable.
 */
#include "playlist/PlaylistSort.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "playlist/PlaylistModel.h"

namespace vantrel {
namespace {

using Lines = std::vector<std::string>;

// Writes the stored line format directly, so a test controls the path, artist and title that the
// keys are taken from.
std::string Entry(const std::string& path, const std::string& artist, const std::string& title) {
  return ";PL_SONGPATH_ID=" + path + ";PL_SONGARTIST_ID=" + artist + ";PL_SONGTITLE_ID=" + title;
}

// Works on its own copy, so one starting list can serve several modes, and seeds the generator
// anew on each call.
Lines Sorted(Lines entries, std::uint8_t mode) {
  std::mt19937 random(1);
  SortEntries(entries, mode, random);
  return entries;
}

TEST(PlaylistSort, TextKeysCompareWithoutRegardToCase) {
  const std::string zulu = Entry("/m/zed/b.MP3", "beta", "Zulu");
  const std::string yankee = Entry("/m/alpha/C.ogg", "Alpha", "yankee");
  const std::string xray = Entry("/m/mid/a.wav", "gamma", "X-ray");
  const std::string readme = Entry("/m/x.y/README", "delta", "Whiskey");
  const Lines start = {zulu, yankee, xray, readme};
  struct Case {
    std::uint8_t mode;
    Lines order;
  };
  // The mixed case matters: compared by bytes, "Zulu" would come before "yankee". In the extension
  // row README comes last because the other keys begin with a dot, which sorts before letters;
  // without the dot it would fall between ogg and wav.
  const Case cases[] = {
      {smSongTitle, {readme, xray, yankee, zulu}},
      {smSongArtist, {yankee, zulu, readme, xray}},
      {smFileName, {xray, zulu, yankee, readme}},
      // The key is the extension and then the file name; README has none (the
      // dot belongs to its folder), so its key is its bare name.
      {smFileExtension, {zulu, yankee, xray, readme}},
      {smPathAndFileName, {yankee, xray, readme, zulu}},
  };
  for (const Case& c : cases) EXPECT_EQ(Sorted(start, c.mode), c.order) << "mode " << int(c.mode);
  const std::string module = Entry("/m/q/d.mod", "", "");
  EXPECT_EQ(Sorted({zulu, module}, smFileExtension), (Lines{module, zulu})) << ".mod before .MP3";
  // Beyond ASCII too: "\xC3\x89" is E acute, "\xC3\xA9" e acute.
  const std::string upperAcute = Entry("/m/1.mp3", "", "\xC3\x89" "b");
  // The literal is split because a and b are hex digits and would otherwise be read as part of the
  // escape. By bytes 0x89 comes before 0xA9, so only folding the accented letters lets the a and b
  // decide.
  const std::string lowerAcute = Entry("/m/2.mp3", "", "\xC3\xA9" "a");
  EXPECT_EQ(Sorted({upperAcute, lowerAcute}, smSongTitle), (Lines{lowerAcute, upperAcute}));
}

TEST(PlaylistSort, EqualKeysAreOrderedByEntryAndEqualEntriesKeepTheirOrder) {
  const std::string b = Entry("/m/b.mp3", "Same", "T");
  const std::string a = Entry("/m/a.mp3", "same", "T");
  // The artists differ only in case and therefore tie; the whole entry decides, and /m/a.mp3 comes
  // before /m/b.mp3.
  EXPECT_EQ(Sorted({b, a}, smSongArtist), (Lines{a, b}));
  // The same entry but for the case of the file name: a tie in every respect.
  const std::string upper = Entry("/m/A.mp3", "X", "T");
  const std::string lower = Entry("/m/a.mp3", "X", "T");
  // Both input orders are tried, because a tie has to keep whichever order came in.
  EXPECT_EQ(Sorted({upper, lower}, smFileName), (Lines{upper, lower}));
  EXPECT_EQ(Sorted({lower, upper}, smFileName), (Lines{lower, upper}));
  EXPECT_EQ(Sorted({lower, upper}, smPathAndFileName), (Lines{lower, upper}));
}

TEST(PlaylistSort, SortingMarkerInATitleCannotCutTheKey) {
  const std::string marked = Entry("/m/b.mp3", "A", "x;PL_SORTING_ID=a");
  const std::string plain = Entry("/m/a.mp3", "A", "x");
  // The plain title x is the beginning of the marked one, so it comes first when the whole title
  // is compared.
  EXPECT_EQ(Sorted({marked, plain}, smSongTitle), (Lines{plain, marked}));
}

class PlaylistSortFiles : public ::testing::Test {
 protected:
  // Returns a value, so it has to use EXPECT; the ASSERT macros work only in functions returning
  // void.
  std::string Make(const char* name, qint64 size) {
    const std::string path = (dir_.path() + "/" + name).toStdString();
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(::truncate(path.c_str(), size), 0);  // sparse: no blocks are written
    return path;
  }
  // Runs the system's touch command, which reads the date as local time. The exit code is 0 only
  // if the command was found and succeeded.
  static void Touch(const std::string& path, const char* date) {
    EXPECT_EQ(QProcess::execute("touch", {"-d", date, QString::fromStdString(path)}), 0);
  }

  QTemporaryDir dir_;
};

TEST_F(PlaylistSortFiles, SizeKeysAre64BitAndAMissingFileComesFirst) {
  // 3 x 2^30 is 3221225472, above the signed 32-bit limit of 2147483647. Cut to 32 bits it would
  // turn negative and sort ahead of the small files.
  const std::string big = Make("big.wav", 3LL << 30);
  const std::string p900 = Make("900.mp3", 900);
  const std::string p12000 = Make("12000.mp3", 12000);
  const std::string p5 = Make("5.mp3", 5);
  const std::string missing = (dir_.path() + "/gone.mp3").toStdString();
  EXPECT_EQ(FileSizeKey(big), 3LL << 30);
  // -1 is below every real size, even that of an empty file, which puts missing files first.
  EXPECT_EQ(FileSizeKey(missing), -1);

  // Compared as text, 12000 would come before 5 and 5 before 900, so the expected order holds only
  // for numbers.
  const Lines start = {Entry(big, "", ""), Entry(p900, "", ""), Entry(missing, "", ""), Entry(p12000, "", ""),
                       Entry(p5, "", "")};
  EXPECT_EQ(Sorted(start, smFileSize),
            (Lines{Entry(missing, "", ""), Entry(p5, "", ""), Entry(p900, "", ""), Entry(p12000, "", ""),
                   Entry(big, "", "")}));
}

TEST_F(PlaylistSortFiles, DateKeysFollowTheCalendarAcrossDecades) {
  const std::string y2050 = Make("c.mp3", 1);
  const std::string y2011 = Make("b.mp3", 1);
  const std::string y2013 = Make("a.mp3", 1);
  const std::string sameAs2013 = Make("d.mp3", 1);
  // 2050 lies beyond January 2038, where a signed 32-bit count of seconds ends.
  Touch(y2050, "2050-03-01 12:00:00");
  Touch(y2011, "2011-12-31 23:59:58");
  Touch(y2013, "2013-01-01 00:00:00");
  Touch(sameAs2013, "2013-01-01 00:00:00");
  const std::string missing = (dir_.path() + "/gone.mp3").toStdString();
  EXPECT_EQ(FileDateKey(missing), -1);

  const Lines start = {Entry(y2050, "", ""), Entry(sameAs2013, "", ""), Entry(y2011, "", ""),
                       Entry(missing, "", ""), Entry(y2013, "", "")};
  // The two files of 2013 share a date, so their entries decide: a.mp3 comes before d.mp3 although
  // it was listed later.
  EXPECT_EQ(Sorted(start, smFileDate), (Lines{Entry(missing, "", ""), Entry(y2011, "", ""), Entry(y2013, "", ""),
                                              Entry(sameAs2013, "", ""), Entry(y2050, "", "")}));
}

Lines Numbered(int count) {
  Lines entries;
  for (int i = 0; i < count; ++i) entries.push_back(Entry("/m/" + std::to_string(i) + ".mp3", "", ""));
  return entries;
}

TEST(PlaylistSort, ReverseAndRandomKeepTheSetOfEntries) {
  const Lines start = Numbered(50);
  Lines reversed = Sorted(start, smReverse);
  // Reverse turns the present order round without comparing keys, so applying it twice gives the
  // starting list back.
  EXPECT_EQ(reversed.front(), start.back());
  EXPECT_EQ(Sorted(reversed, smReverse), start);

  std::mt19937 random(7);
  Lines shuffled = start;
  SortEntries(shuffled, smRandom, random);
  EXPECT_NE(shuffled, start);
  // Sorting both lists takes the order out of the comparison, leaving only whether an entry was
  // lost or doubled.
  std::sort(shuffled.begin(), shuffled.end());
  Lines expected = start;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(shuffled, expected);
}

TEST(PlaylistSort, RandomOrderMakesEveryPermutationEquallyLikely) {
  // One generator runs through all rounds; seeding it inside the loop would repeat the same order
  // 60000 times.
  std::mt19937 random(12345);
  std::map<Lines, int> seen;
  constexpr int kRounds = 60000;
  for (int i = 0; i < kRounds; ++i) {
    Lines entries = {"a", "b", "c"};
    SortEntries(entries, smRandom, random);
    ++seen[entries];
  }
  ASSERT_EQ(seen.size(), 6u);
  // Each of the six orders is expected 10000 times with a standard deviation of about 91, so 600
  // leaves ample room for chance. A shuffle that swaps each place with any of the three would
  // favour some orders, 5 in 27 against 4 in 27, and miss by about 1111.
  for (const auto& [order, count] : seen) EXPECT_NEAR(count, kRounds / 6, 600) << order[0] << order[1] << order[2];
}

TEST(PlaylistSort, SortPlayListClearsTheSelectionAndKeepsTheCurrentPosition) {
  PlaylistModel playlist;
  playlist.Assign({Entry("/m/b.mp3", "", "B"), Entry("/m/c.mp3", "", "C"), Entry("/m/a.mp3", "", "A")});
  playlist.SetSelected(1, true);
  playlist.SetPlaylistCurrentIndex(2);
  std::mt19937 random(1);
  SortPlayList(playlist, smSongTitle, random);
  EXPECT_EQ(playlist.Entry(0), Entry("/m/a.mp3", "", "A"));
  EXPECT_EQ(playlist.GetFirstSelection(), -1);
  // The position stays, not the entry: row 2 held a.mp3 before the sort and holds c.mp3 after it.
  EXPECT_EQ(playlist.PlaylistCurrentIndex(), 2);
  EXPECT_EQ(playlist.Count(), 3);
}

}  // namespace
}  // namespace vantrel
