/*
 * Checks how TID3v2 reads tags of versions 2.2, 2.3 and 2.4. Small helpers build text bodies and
 * whole tags as bytes, Parse runs them through a MemorySource, and HandCases lists the fields and
 * the completeness flag each must give. Damaged tags are expected to keep the frames read before
 * the damage and to report an incomplete read. A second table has outside taggers write real
 * files, which the reader must then show correctly.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "TagTestSupport.h"
#include "tags/ByteSource.h"
#include "tags/ID3v2.h"

namespace vantrel {
namespace {

using namespace test;

// Follows the tag in the hand-made cases as the audio would. It does not begin with "ID3", so
// alone it serves as a source without a tag.
const std::string kAudio(2000, '\x55');

// The leading zero is the ID3v2 encoding byte for Latin-1.
std::string Latin(const std::string& s) { return std::string(1, '\0') + s; }
// UTF-16LE with a byte-order mark, from ASCII/Latin-1 bytes.
std::string Utf16(const std::string& s) {
  // Byte 01 announces UTF-16 with a byte-order mark, and FF FE is the little-endian mark.
  std::string out = "\x01\xFF\xFE";
  // Latin-1 codes equal their Unicode values, so each byte becomes one unit, low byte first: E9
  // gives E9 00. The braces make a string of two characters; parentheses would mean a count and a
  // fill character.
  for (unsigned char c : s) out += std::string{static_cast<char>(c), '\0'};
  return out;
}

// ok is the result of the read itself and differs from tag.Exists: a source without a tag reads
// fine but has none.
struct Parsed {
  bool ok;
  TID3v2 tag;
};
Parsed Parse(const std::string& bytes) {
  MemorySource source(bytes);
  Parsed p{false, {}};
  p.ok = p.tag.ReadFromSource(source);
  return p;
}

// Hand-made tags: each case checks the fields it is about.
struct HandCase {
  // Names the test, so it must be unique and made of letters, digits and underscores. complete is
  // the expected ReadComplete(), false where the reader has to give up before the end of the tag.
  const char* name;
  std::string bytes;
  std::string title, artist, year, genre, comment;
  int track;
  bool complete;
};

// Puts a zero after FF when the next byte is E0 or above, is zero, or does not exist. FF E0
// becomes FF 00 E0 and FF 00 becomes FF 00 00, while FF 41 stays. The FF 00 case is needed because
// the reader would otherwise drop a zero that belongs to the data.
std::string Unsynchronise(const std::string& data) {
  std::string out;
  for (std::size_t i = 0; i < data.size(); ++i) {
    out += data[i];
    const bool ff = static_cast<unsigned char>(data[i]) == 0xFF;
    if (ff && (i + 1 == data.size() || static_cast<unsigned char>(data[i + 1]) >= 0xE0 || data[i + 1] == '\0'))
      out += '\0';
  }
  return out;
}

std::vector<HandCase> HandCases() {
  std::vector<HandCase> c;
  // Version 2.2 uses three-letter frame names. A comment body is the encoding byte, a three-letter
  // language, a description ended by zero, then the text; here the description is empty.
  c.push_back({"v22_frames",
               Tag(2, Frame22("TT2", Latin("Old Title")) + Frame22("TP1", Latin("Old Artist")) +
                          Frame22("TYE", Latin("1998")) + Frame22("COM", Latin(std::string("eng\0", 4) + "remark"))) +
                   kAudio,
               "Old Title", "Old Artist", "1998", "", "remark", 0, true});
  // In 2.3 the extended header's size leaves out its own four bytes: 6 means 10 bytes to skip. In
  // 2.4, below, the size is sync-safe and counts itself, so 6 means 6 bytes. Mixing the two up
  // would start the frames four bytes off.
  const std::string ext23 = BigEndian32(6) + std::string(6, '\0');
  c.push_back({"v23_extended_header", Tag(3, ext23 + Frame23("TIT2", Latin("After Ext")), 0x40, 20) + kAudio,
               "After Ext", "", "", "", "", 0, true});
  const std::string ext24 = SyncSafe(6) + std::string("\x01\x00", 2);
  c.push_back({"v24_extended_header", Tag(4, ext24 + Frame24("TIT2", Latin("Ext Four")), 0x40) + kAudio, "Ext Four",
               "", "", "", "", 0, true});
  // The title holds y-umlaut (FF) followed by a-grave (E0): unsynchronising
  // inserts a zero byte that the reader must take out again.
  const std::string body = Frame23("TIT2", Latin("\xFF\xE0 sync")) + Frame23("TPE1", Latin("Band"));
  // Flag 0x80 covers the whole tag body, while the frame sizes inside count the bytes before zeros
  // were inserted. The zeros must therefore be taken out before the frames are split, or the
  // second frame would be missed.
  c.push_back({"v23_unsynchronised", Tag(3, Unsynchronise(body), 0x80) + kAudio, "\xC3\xBF\xC3\xA0 sync", "Band", "",
               "", "", 0, true});
  // Frame flags 0003 mean a four-byte length before the data and unsynchronisation of this frame
  // alone. Both must be undone before the encoding byte can be read.
  c.push_back({"v24_frame_unsync_and_length",
               Tag(4, Frame24("TIT2", BigEndian32(7) + Unsynchronise(Latin("\xFF\xE0 four")), 0x0003)) + kAudio,
               "\xC3\xBF\xC3\xA0 four", "", "", "", "", 0, true});
  // The artist frame claims 5000 bytes where two are left. The title before it is kept and the
  // read counts as incomplete.
  c.push_back({"frame_past_tag_end",
               Tag(3, Frame23("TIT2", Latin("Kept")) + "TPE1" + BigEndian32(5000) + std::string(2, '\0') + "xx") +
                   kAudio,
               "Kept", "", "", "", "", 0, false});
  // FFFFFFF6 plus the 10-byte frame header is exactly 2 to the 32nd, which wraps to 0 in 32 bits.
  // A reader adding them that way would pass its bounds check and stay on the same frame.
  c.push_back({"frame_size_fffffff6",
               Tag(3, Frame23("TIT2", Latin("Before")) + "TALB" + BigEndian32(0xFFFFFFF6) + std::string(40, 'z')) +
                   kAudio,
               "Before", "", "", "", "", 0, false});
  // A size of 200 is stored sync-safe as 00 00 01 48. Taken as a plain number that is 328, which
  // would jump past the title frame behind it.
  c.push_back({"v24_200_byte_frame_then_next",
               Tag(4, Frame24("TXXX", std::string(200, 'q')) + Frame24("TIT2", Latin("Next"))) + kAudio, "Next", "",
               "", "", "", 0, true});
  // iTunes writes plain sizes into 2.4 tags; 0x80 is no sync-safe byte.
  c.push_back({"v24_plain_size", Tag(4, "TXXX" + BigEndian32(200) + std::string(2, '\0') + std::string(200, 'q') +
                                             Frame24("TIT2", Latin("Plain")))+ kAudio,
               "Plain", "", "", "", "", 0, true});
  // With no TIT2 or TPE1 present, TIT1 supplies the title and TOPE the artist; the year is the
  // first four characters of the date.
  c.push_back({"fallbacks_tit1_tdrc_tope",
               Tag(4, Frame24("TIT1", Latin("Group")) + Frame24("TDRC", Latin("2004-05-06")) +
                          Frame24("TOPE", Latin("Original"))) +
                   kAudio,
               "Group", "Original", "2004", "", "", 0, true});
  c.push_back({"genre_and_track_forms",
               Tag(3, Frame23("TCON", Latin("(17)Rock")) + Frame23("TRCK", Latin("3/12"))) + kAudio, "", "", "",
               "Rock", "", 3, true});
  // A number alone is looked up in the genre list, so (8) gives Jazz. A track that is no number
  // gives 0.
  c.push_back({"genre_by_number_only", Tag(3, Frame23("TCON", Latin("(8)")) + Frame23("TRCK", Latin("A"))) + kAudio,
               "", "", "", "Jazz", "", 0, true});
  // The artist is big-endian: 0041 is A, and the pair D83D DE00 is the single character U+1F600,
  // four bytes in UTF-8. Converting the halves separately would give broken text.
  c.push_back({"utf16_bom_le_be_and_pair",
               Tag(3, Frame23("TIT2", Utf16("Caf\xE9")) +
                          Frame23("TPE1", std::string("\x01\xFE\xFF\x00\x41\xD8\x3D\xDE\x00", 9))) +
                   kAudio,
               "Caf\xC3\xA9", "A\xF0\x9F\x98\x80", "", "", "", 0, true});
  // Encoding 2 is big-endian UTF-16 without a mark, encoding 3 is UTF-8. A zero separates several
  // values in one 2.4 frame, and the first is the one shown.
  c.push_back({"utf16be_and_utf8_encodings",
               Tag(4, Frame24("TIT2", std::string("\x02\x00\x42\x00\xE9", 5)) +
                          Frame24("TPE1", "\x03" "Gr\xC3\xBC\xC3\x9F" + std::string(1, '\0') + "second")) +
                   kAudio,
               "B\xC3\xA9", "Gr\xC3\xBC\xC3\x9F", "", "", "", 0, true});
  // "a" in UTF-16LE is 61 00: the zero pair at an odd offset is no separator.
  c.push_back({"comm_utf16_separator_on_boundary",
               Tag(3, Frame23("COMM", std::string("\x01" "eng\xFF\xFE\x61\x00\x00\x00\xFF\xFE\x62\x00\x63\x00", 16))) +
                   kAudio,
               "", "", "", "", "bc", 0, true});
  // The second comment carries the description iTunNORM and must not replace the plain one read
  // before it.
  c.push_back({"plain_comment_preferred",
               Tag(3, Frame23("COMM", Latin(std::string("eng\0", 4) + "mine")) +
                          Frame23("COMM", Latin(std::string("engiTunNORM\0", 12) + " 0000 0000"))) +
                   kAudio,
               "", "", "", "", "mine", 0, true});
  // In 2.3, frame flag 0080 marks compressed data. The frame is passed over by its size, and the
  // read still counts as complete.
  c.push_back({"compressed_frame_skipped",
               Tag(3, Frame23("TIT2", BigEndian32(4) + "zzzz", 0x0080) + Frame23("TPE1", Latin("Seen"))) + kAudio, "",
               "Seen", "", "", "", 0, true});
  // What follows the last frame is neither a frame nor zero padding, so the title stands but the
  // read is incomplete.
  c.push_back({"junk_after_frames_is_no_padding", Tag(3, Frame23("TIT2", Latin("T")) + "old junk left by a tagger") + kAudio, "T", "",
               "", "", "", 0, false});
  return c;
}

class ID3v2HandTest : public ::testing::TestWithParam<HandCase> {};

TEST_P(ID3v2HandTest, ReadsRightTextOrStopsCleanly) {
  const HandCase& c = GetParam();
  const auto start = std::chrono::steady_clock::now();
  Parsed p = Parse(c.bytes);
  // Catches a reader that creeps through a damaged tag in tiny steps; the limit is generous for
  // tags this small.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  ASSERT_TRUE(p.ok);
  EXPECT_TRUE(p.tag.Exists);
  EXPECT_EQ(p.tag.Title, c.title);
  EXPECT_EQ(p.tag.Artist, c.artist);
  EXPECT_EQ(p.tag.Year, c.year);
  EXPECT_EQ(p.tag.Genre, c.genre);
  EXPECT_EQ(p.tag.Comment, c.comment);
  EXPECT_EQ(p.tag.Track, c.track);
  EXPECT_EQ(p.tag.ReadComplete(), c.complete);
}

INSTANTIATE_TEST_SUITE_P(Bytes, ID3v2HandTest, ::testing::ValuesIn(HandCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ID3v2Read, HeaderEdgeCases) {
  Parsed none = Parse(kAudio);
  EXPECT_TRUE(none.ok);
  EXPECT_FALSE(none.tag.Exists);
  EXPECT_EQ(none.tag.Size, 0);

  EXPECT_FALSE(Parse("ID3").ok) << "fewer than 10 bytes";

  // Declared sizes larger than the file: a tag with no size and no frames.
  for (const std::string& size : {SyncSafe(100000), std::string("\xFF\xFF\xFF\xF6", 4)}) {
    // The first size is well formed but larger than the source; the second has top bits set, which
    // sync-safe bytes may not have. Either way the tag exists, and the title frame that follows
    // must not be read.
    Parsed big = Parse("ID3\x03\x00\x00" + size + Frame23("TIT2", Latin("x")) + kAudio);
    EXPECT_TRUE(big.ok);
    EXPECT_TRUE(big.tag.Exists);
    EXPECT_EQ(big.tag.Size, 0);
    EXPECT_EQ(big.tag.Title, "");
  }

  Parsed footer = Parse(Tag(4, Frame24("TIT2", Latin("F")), 0x10) + "3DI" + std::string(7, '\0') + kAudio);
  // Header 10, frame 12 (a 10-byte frame header, the encoding byte and "F") and footer 10: Size is
  // the whole stretch before the audio.
  EXPECT_EQ(footer.tag.Size, 10 + 12 + 10);
  EXPECT_EQ(footer.tag.Title, "F");
}

// Files tagged by the outside taggers; our reader shows what they wrote.
struct ToolCase {
  // Also selects special steps in the test body, so renaming "lame" or "mid3v2" changes what is
  // run.
  const char* name;
  std::string command;  // %s is the file
  int version;
  std::string title, artist, album, year, genre, comment;
  int track;
};

class ID3v2ToolTest : public ::testing::TestWithParam<ToolCase> {};

TEST_P(ID3v2ToolTest, ReaderShowsWhatTheTaggerWrote) {
  const ToolCase& c = GetParam();
  TempDir dir;
  const std::string file = dir.File("song.mp3");
  MakeMp3(file);
  // lame writes its tag while encoding, so it gets a WAV and replaces the prepared MP3; its
  // command in the table stays empty.
  if (std::string(c.name) == "lame") {
    const std::string wav = dir.File("t.wav");
    MakeWav(wav, "-c 2 -b 16");
    ASSERT_EQ(RunCommand("lame --quiet --add-id3v2 --tt 'L\xC3\xA4me Title' --ta 'Lame Artist' --tl 'Lame Album' --ty 2004 "
                  "--tg Jazz --tn 6 --tc 'lame comment' " +
                  Quote(wav) + " " + Quote(file))
                  .status,
              0);
  } else {
    std::string command = c.command;
    // The command must contain %s: without it find returns npos and replace throws.
    command.replace(command.find("%s"), 2, Quote(file));
    if (std::string(c.name) == "mid3v2") {
      // A PNG signature and filler make a 3008-byte picture, so the tag has a frame whose size
      // needs more than one sync-safe byte.
      WriteBytes(dir.File("cover.png"), std::string("\x89PNG\r\n\x1A\n", 8) + std::string(3000, 'p'));
      command += " ; mid3v2 -p " + Quote(dir.File("cover.png") + ":Cover:3:image/png") + " " + Quote(file);
    }
    const RunResult r = RunCommand(command);
    ASSERT_EQ(r.status, 0) << r.out;
  }
  TID3v2 tag;
  ASSERT_TRUE(tag.ReadFromFile(file));
  EXPECT_TRUE(tag.Exists);
  EXPECT_EQ(tag.VersionID, c.version);
  EXPECT_EQ(tag.Title, c.title);
  EXPECT_EQ(tag.Artist, c.artist);
  EXPECT_EQ(tag.Album, c.album);
  EXPECT_EQ(tag.Year, c.year);
  EXPECT_EQ(tag.Genre, c.genre);
  EXPECT_EQ(tag.Comment, c.comment);
  EXPECT_EQ(tag.Track, c.track);
  EXPECT_TRUE(tag.ReadComplete());
}

// Between them the taggers cover 2.3 and 2.4, UTF-16 text, characters beyond Latin-1, and a genre
// given by name or by number. Totals such as 3/12 must not disturb the track.
INSTANTIATE_TEST_SUITE_P(
    Taggers, ID3v2ToolTest,
    ::testing::Values(
        ToolCase{"mid3v2",
                 "mid3v2 -t 'T\xC3\xAFtle \xE6\x97\xA5\xE6\x9C\xAC' -a 'Art\xC3\xAFst' -A 'Alb\xE2\x82\xAC' -y 2001 "
                 "-g Rock -T 3/12 -c 'the comment \xF0\x9F\x8E\xB5' %s",
                 4, "T\xC3\xAFtle \xE6\x97\xA5\xE6\x9C\xAC", "Art\xC3\xAFst", "Alb\xE2\x82\xAC", "2001", "Rock",
                 "the comment \xF0\x9F\x8E\xB5", 3},
        ToolCase{"eyeD3",
                 "eyeD3 --to-v2.3 --encoding utf16 -t 'T\xC3\xAFtle \xE6\x97\xA5' -a 'Art\xC3\xAFst' -A 'Album' "
                 "--text-frame TYER:2002 -G Rock -n 4 --add-comment 'eyed comment' %s",
                 3, "T\xC3\xAFtle \xE6\x97\xA5", "Art\xC3\xAFst", "Album", "2002", "Rock", "eyed comment", 4},
        ToolCase{"id3v2", "id3v2 -t Title -a Artist -A Album -y 2003 -g 17 -T 5/9 -c 'id3 comment' %s", 3, "Title",
                 "Artist", "Album", "2003", "Rock", "id3 comment", 5},
        ToolCase{"lame", "", 3, "L\xC3\xA4me Title", "Lame Artist", "Lame Album", "2004", "Jazz", "lame comment", 6}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel
