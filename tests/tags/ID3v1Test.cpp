/*
 * Checks TID3v1 from three sides: hand-built 128-byte blocks read from memory, saves and reads on
 * files in a temporary folder, and exchange with lame and mutagen. The block cases put a tag at
 * the end of a byte string and compare the fields read with those listed in BlockCase. The file
 * tests depend on the order of their steps, since a later save or removal acts on what the earlier
 * one left. The last test pins the genre list that turns a GenreID into a name.
 */
#include "tags/ID3v1.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>

#include "TagTestSupport.h"
#include "tags/ByteSource.h"

namespace vantrel {
namespace {

using test::TempDir;

// A 128-byte block: "TAG", then fields placed at their offsets.
std::string Block(const std::string& title, const std::string& comment30, char b125, char b126, char genre) {
  // Zeros fill the whole block first, so a short field ends in zero padding. The copies below
  // check no length: the title has 30 bytes from offset 3, the comment 30 from offset 97.
  std::string b(128, '\0');
  std::memcpy(b.data(), "TAG", 3);
  std::memcpy(b.data() + 3, title.data(), title.size());
  std::memcpy(b.data() + 97, comment30.data(), comment30.size());
  // Offsets 125 and 126 are the last two of the comment's 30 bytes (97 + 28 and 97 + 29), so these
  // arguments overwrite what comment30 put there. A full comment must pass its own last two
  // characters again.
  b[125] = b125;
  b[126] = b126;
  b[127] = genre;
  return b;
}

// One block and the fields expected from it. version is 1 for the layout with a 30-byte comment
// and 2 for the one with a track number. name becomes part of the test's name, so it needs to be
// unique and made of letters, digits and underscores.
struct BlockCase {
  const char* name;
  std::string block;
  int version;
  std::string title;
  std::string comment;
  int track;
  int genre;
};

class ID3v1BlockTest : public ::testing::TestWithParam<BlockCase> {};

TEST_P(ID3v1BlockTest, ReadsFieldsAndLayout) {
  const BlockCase& c = GetParam();
  // The 300 leading bytes put the block at offset 300 of 428, so the reader has to look for it at
  // the end of the source, not the start.
  const std::string bytes = std::string(300, 'x') + c.block;
  MemorySource source(bytes);
  TID3v1 tag;
  ASSERT_TRUE(tag.ReadFromSource(source));
  EXPECT_TRUE(tag.Exists);
  EXPECT_EQ(tag.VersionID, c.version);
  EXPECT_EQ(tag.Title, c.title);
  EXPECT_EQ(tag.Comment, c.comment);
  EXPECT_EQ(tag.Track, c.track);
  EXPECT_EQ(tag.GenreID, c.genre);
}

// The longest comment that still leaves room for the zero byte and the track byte of layout 1.1.
const std::string k28(28, 'c');

// A zero at 125 with a nonzero byte at 126 means a track: 00 05 gives track 5 and version 2, while
// 00 00 stays version 1 with track 0. Genre byte FF must come out as 255, not as a negative char.
// The explicit length 9 keeps the zero inside "Song\0junk", which a plain literal would cut off.
INSTANTIATE_TEST_SUITE_P(
    Blocks, ID3v1BlockTest,
    ::testing::Values(
        BlockCase{"v11_track", Block("Song", k28, '\0', '\x05', '\x11'), 2, "Song", k28, 5, 17},
        BlockCase{"v10_full_comment", Block("Song", std::string(30, 'c'), 'c', 'c', '\x00'), 1, "Song",
                  std::string(30, 'c'), 0, 0},
        // A comment whose 29th character is a blank is no track number.
        BlockCase{"blank_then_letter_is_comment", Block("Song", k28 + " A", ' ', 'A', '\xFF'), 1, "Song", k28 + " A",
                  0, 255},
        BlockCase{"trailing_blanks_trimmed", Block("Song   ", "hi  ", '\0', '\0', '\x00'), 1, "Song", "hi", 0, 0},
        BlockCase{"zero_padding_ends_field", Block(std::string("Song\0junk", 9), "", '\0', '\0', '\x00'), 1, "Song",
                  "", 0, 0},
        BlockCase{"latin1_to_utf8", Block("Caf\xE9", "", '\0', '\0', '\x00'), 1, "Caf\xC3\xA9", "", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Files that cannot hold a tag are refused, while a long enough file without one is a successful
// read with Exists false.
TEST(ID3v1, ShortFileAndMissingTag) {
  TempDir dir;
  const std::string small = dir.File("small.mp3"), plain = dir.File("plain.mp3");
  test::WriteBytes(small, std::string(100, 'a'));
  test::WriteBytes(plain, std::string(1000, 'a'));
  TID3v1 tag;
  EXPECT_FALSE(tag.ReadFromFile(small));
  // The tag has something to write, yet 100 bytes is less than one block, so the save must fail
  // and leave the file as it was.
  tag.SetTitle("x");
  EXPECT_FALSE(tag.SaveToFile(small));
  EXPECT_EQ(test::ReadBytes(small), std::string(100, 'a'));

  TID3v1 none;
  // A stale title shows that reading an untagged file clears old fields. GenreID goes back to 255,
  // since 0 is a real genre, Blues.
  none.SetTitle("stale");
  EXPECT_TRUE(none.ReadFromFile(plain));
  EXPECT_FALSE(none.Exists);
  EXPECT_EQ(none.Title, "");
  EXPECT_EQ(none.GenreID, 255);
  // Removing a tag that is not there counts as success and must not cut 128 bytes of audio.
  EXPECT_TRUE(none.RemoveFromFile(plain));
  EXPECT_EQ(test::ReadBytes(plain), std::string(1000, 'a'));

  EXPECT_FALSE(tag.ReadFromFile(dir.File("missing.mp3")));
  EXPECT_FALSE(tag.SaveToFile(dir.Path())) << "a folder is no file";
  ::mkfifo(dir.File("fifo.mp3").c_str(), 0644);
  // An ordinary open of a FIFO waits for its other end, so a reader that tried it would hang the
  // test here.
  EXPECT_FALSE(tag.ReadFromFile(dir.File("fifo.mp3"))) << "a FIFO must not block";
  EXPECT_FALSE(tag.SaveToFile(dir.File("fifo.mp3")));
}

TEST(ID3v1, SettersTrimAndCut) {
  TID3v1 tag;
  tag.SetTitle("Title   ");
  tag.SetYear("20011");
  tag.SetArtist(std::string(40, 'a'));
  // The title has 36 characters in 37 bytes. Cutting to 30 characters leaves the two-byte letter
  // and 29 b's, 31 bytes in UTF-8.
  tag.SetAlbum("\xC3\xA9" + std::string(35, 'b'));  // cut by characters, not bytes
  EXPECT_EQ(tag.Title, "Title");
  EXPECT_EQ(tag.Year, "2001");
  EXPECT_EQ(tag.Artist, std::string(30, 'a'));
  EXPECT_EQ(tag.Album, "\xC3\xA9" + std::string(29, 'b'));
}

// Follows one file through append, overwrite, change of layout and removal. The untagged bytes are
// kept in audio so that each stage can be compared with them.
TEST(ID3v1, SaveAppendsOnceThenOverwritesInPlace) {
  TempDir dir;
  const std::string file = dir.File("song.mp3");
  test::MakeMp3(file);
  const std::string audio = test::ReadBytes(file);

  TID3v1 tag;
  tag.SetTitle("First");
  tag.SetArtist("Band");
  tag.SetComment(std::string(30, 'm'));
  tag.SetTrack(5);
  tag.SetGenreID(255);
  ASSERT_TRUE(tag.SaveToFile(file));
  tag.SetTitle("Second");
  ASSERT_TRUE(tag.SaveToFile(file));

  const std::string bytes = test::ReadBytes(file);
  // Two saves add 128 bytes in total: the second must find the first block and replace it.
  ASSERT_EQ(bytes.size(), audio.size() + 128);
  EXPECT_EQ(bytes.substr(0, audio.size()), audio);

  TID3v1 back;
  ASSERT_TRUE(back.ReadFromFile(file));
  EXPECT_TRUE(back.Exists);
  EXPECT_EQ(back.VersionID, 2);
  EXPECT_EQ(back.Title, "Second");
  EXPECT_EQ(back.Track, 5);
  // With track 5 the last two comment bytes hold zero and the track, so 28 of the 30 characters
  // survive.
  EXPECT_EQ(back.Comment, std::string(28, 'm'));
  EXPECT_EQ(back.GenreID, 255);

  // Track 0 writes layout 1.0 with the whole comment.
  back.SetTrack(0);
  // Without a track the two bytes go back to the comment, and all 30 characters fit again.
  back.SetComment(std::string(30, 'z'));
  ASSERT_TRUE(back.SaveToFile(file));
  TID3v1 v10;
  ASSERT_TRUE(v10.ReadFromFile(file));
  EXPECT_EQ(v10.VersionID, 1);
  EXPECT_EQ(v10.Comment, std::string(30, 'z'));
  EXPECT_EQ(test::ReadBytes(file).size(), audio.size() + 128);

  ASSERT_TRUE(v10.RemoveFromFile(file));
  EXPECT_EQ(test::ReadBytes(file), audio);
}

// Needs lame, and Python with mutagen, on the machine; reading and writing are each checked
// against a program that shares no code with TID3v1.
TEST(ID3v1, OutsideProgramsAgree) {
  TempDir dir;
  // lame writes the tag, we read it.
  const std::string wav = dir.File("t.wav"), lamed = dir.File("lame.mp3");
  test::MakeWav(wav, "-c 2 -b 16");
  ASSERT_EQ(test::RunCommand("lame --quiet --id3v1-only --tt 'Lame Title' --ta 'Lame Artist' --tl 'Lame Album' --ty 1999 "
                      "--tg Jazz --tn 7 --tc 'lame note' " +
                      test::Quote(wav) + " " + test::Quote(lamed))
                .status,
            0);
  TID3v1 tag;
  ASSERT_TRUE(tag.ReadFromFile(lamed));
  EXPECT_EQ(tag.Title, "Lame Title");
  EXPECT_EQ(tag.Artist, "Lame Artist");
  EXPECT_EQ(tag.Album, "Lame Album");
  EXPECT_EQ(tag.Year, "1999");
  EXPECT_EQ(tag.Comment, "lame note");
  EXPECT_EQ(tag.Track, 7);
  EXPECT_EQ(ID3v1GenreNames()[tag.GenreID], "Jazz");

  // We write it, mutagen reads it.
  const std::string ours = dir.File("ours.mp3");
  test::MakeMp3(ours);
  TID3v1 out;
  out.SetTitle("Caf\xC3\xA9 \xE6\x97\xA5");  // the CJK character has no Latin-1 form
  out.SetArtist("Our Artist");
  out.SetTrack(9);
  out.SetGenreID(17);
  ASSERT_TRUE(out.SaveToFile(ours));
  // mutagen presents an ID3v1 block as ID3v2 frames, which is why the script asks for TIT2, TPE1,
  // TRCK and TCON.
  const auto r = test::Python(
      "import sys\nfrom mutagen.id3 import ID3\nt=ID3(sys.argv[1])\n"
      "print(t['TIT2'].text[0]); print(t['TPE1'].text[0]); print(t['TRCK'].text[0]); print(t['TCON'].text[0])",
      ours);
  ASSERT_EQ(r.status, 0) << r.out;
  // The letter with an accent survives as Latin-1, the character without a Latin-1 form becomes a
  // question mark, and genre 17 reads as Rock.
  EXPECT_EQ(r.out, "Caf\xC3\xA9 ?\nOur Artist\n9\nRock\n");
}

TEST(ID3v1, GenreTable) {
  const auto& names = ID3v1GenreNames();
  ASSERT_EQ(names.size(), 148u);
  // Odd spellings such as "Psychadelic" and "Bebob" are expected as they stand; correcting one in
  // the table fails this test.
  const std::pair<int, const char*> spot[] = {{0, "Blues"},          {1, "Classic Rock"}, {40, "AlternRock"},
                                              {62, "Pop/Funk"},      {67, "Psychadelic"}, {79, "Hard Rock"},
                                              {80, "Folk"},          {85, "Bebob"},       {92, "Progessive Rock"},
                                              {123, "A capella"},    {125, "Dance Hall"}, {126, "Goa"},
                                              {132, "BritPop"},      {144, "Trash Metal"}, {146, "JPop"},
                                              {147, "Synthpop"}};
  for (const auto& [index, name] : spot) EXPECT_EQ(names[static_cast<std::size_t>(index)], name) << index;
  // mutagen's copy of the list agrees where the spellings are not peculiar to Winamp.
  const auto r = test::Python("from mutagen.id3 import TCON\nprint('\\n'.join(TCON.GENRES[:148]))", "");
  ASSERT_EQ(r.status, 0) << r.out;
  std::size_t pos = 0;
  int same = 0;
  for (std::size_t i = 0; i < 148; ++i) {
    const std::size_t nl = r.out.find('\n', pos);
    // Adds 1 for an exact match of line i with entry i, so a name out of place counts as
    // different.
    same += r.out.substr(pos, nl - pos) == names[i];
    pos = nl + 1;
  }
  // Up to 10 of the 148 names may differ in spelling; a table shifted by one entry would fall far
  // below this.
  EXPECT_GE(same, 138);
}

}  // namespace
}  // namespace vantrel
