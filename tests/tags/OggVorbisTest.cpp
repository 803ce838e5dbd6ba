/*
 * Checks TOggVorbis against ogginfo: sound is encoded with oggenc and read by the class, and
 * ExpectAsOggInfo compares the figures with those the tool prints. Odd input, such as a file with
 * an ID3v2 tag in front, one cut after its header pages or plain junk, is put together from bytes,
 * and its expected values come from the full file or from arithmetic.
 */
#include "tags/OggVorbis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "TagTestSupport.h"
#include "tags/ByteSource.h"

namespace vantrel {
namespace {

using namespace test;

// What ogginfo reports for a file.
struct OggInfo {
  int channels = 0;
  long rate = 0;
  double nominalKbps = 0;
  double seconds = 0;
  std::string vendor;
};

// A line that ogginfo does not print leaves its field at zero or empty. The matches point into
// r.out, so the output has to stay alive and unchanged until the last one is used.
OggInfo RunOggInfo(const std::string& file) {
  const RunResult r = RunCommand("ogginfo " + Quote(file));
  OggInfo info;
  std::smatch m;
  if (std::regex_search(r.out, m, std::regex("Channels: (\\d+)"))) info.channels = std::stoi(m[1]);
  if (std::regex_search(r.out, m, std::regex("Rate: (\\d+)"))) info.rate = std::stol(m[1]);
  if (std::regex_search(r.out, m, std::regex("Nominal bitrate: ([0-9.]+)"))) info.nominalKbps = std::stod(m[1]);
  if (std::regex_search(r.out, m, std::regex("Playback length: (\\d+)m:([0-9.]+)s")))
    info.seconds = std::stoi(m[1]) * 60 + std::stod(m[2]);
  if (std::regex_search(r.out, m, std::regex("Vendor: ([^\\n]*)"))) info.vendor = m[1];
  return info;
}

void Encode(const std::string& wav, const std::string& ogg, const std::string& options = "") {
  const RunResult r = RunCommand("oggenc -Q " + options + " -o " + Quote(ogg) + " " + Quote(wav));
  ASSERT_EQ(r.status, 0) << r.out;
}

void ExpectAsOggInfo(const TOggVorbis& ogg, const std::string& file) {
  const OggInfo info = RunOggInfo(file);
  EXPECT_TRUE(ogg.Valid);
  EXPECT_EQ(ogg.ChannelModeID, info.channels);
  EXPECT_EQ(ogg.SampleRate, info.rate);
  EXPECT_EQ(ogg.BitRateNominal, static_cast<int>(info.nominalKbps));
  // ogginfo prints the length to a thousandth of a second, so half of that is allowed.
  EXPECT_NEAR(ogg.GetDuration(), info.seconds, 0.0005);
  EXPECT_EQ(ogg.Vendor, info.vendor);
  EXPECT_FALSE(ogg.IsCorrupted());
}

struct EncodeCase {
  const char* name;
  std::string soxOptions;
  double seconds;
  std::string channelMode;
};

class OggEncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(OggEncodeTest, FiguresMatchOggInfo) {
  const EncodeCase& c = GetParam();
  TempDir dir;
  const std::string wav = dir.File("in.wav"), ogg = dir.File("out.ogg");
  MakeWav(wav, c.soxOptions, c.seconds);
  Encode(wav, ogg,
         "-t 'Ti\xC3\xABtle \xE6\x97\xA5\xE6\x9C\xAC' -a Artist -l Album -N 3/12 -d 2005-01-02 -G Jazz -c "
         "'COMMENT=spoken'");
  TOggVorbis tag;
  ASSERT_TRUE(tag.ReadFromFile(ogg));
  ExpectAsOggInfo(tag, ogg);
  EXPECT_EQ(tag.GetChannelMode(), c.channelMode);
  EXPECT_EQ(tag.FileSize, static_cast<std::int64_t>(ReadBytes(ogg).size()));
  EXPECT_EQ(tag.Title, "Ti\xC3\xABtle \xE6\x97\xA5\xE6\x9C\xAC");
  EXPECT_EQ(tag.Artist, "Artist");
  EXPECT_EQ(tag.Album, "Album");
  EXPECT_EQ(tag.Track, 3);
  EXPECT_EQ(tag.Date, "2005-01-02");
  EXPECT_EQ(tag.Genre, "Jazz");
  EXPECT_EQ(tag.Comment, "spoken");
  // The average covers the whole file, headers included: 20050 bytes in 2 seconds are 160.4 kbit,
  // or 80.2 per second, reported as 80.
  const double average = static_cast<double>(tag.FileSize) * 8 / 1000 / tag.GetDuration();
  EXPECT_EQ(tag.GetBitRate(), static_cast<int>(std::nearbyint(average)));
}

INSTANTIATE_TEST_SUITE_P(Files, OggEncodeTest,
                         ::testing::Values(EncodeCase{"stereo", "-c 2 -b 16", 2.0, "Stereo"},
                                           EncodeCase{"mono", "-c 1 -b 16", 1.3, "Mono"},
                                           EncodeCase{"half_second", "-c 2 -b 16", 0.5, "Stereo"}),
                         [](const auto& info) { return std::string(info.param.name); });

// An Ogg page holds at most 65025 bytes of data, so the 70000 bytes of description push artist and
// title into a later page, and the reader has to follow the comment packet across the page border.
TEST(OggVorbis, LongCommentBeforeTitleAndLowerCaseNames) {
  TempDir dir;
  const std::string wav = dir.File("in.wav"), ogg = dir.File("long.ogg");
  MakeWav(wav, "-c 2 -b 16");
  Encode(wav, ogg);
  // vorbiscomment keeps the order given: 70 KB of text come first.
  WriteBytes(dir.File("c.txt"), "DESCRIPTION=" + std::string(70000, 'd') + "\nartist=lower case\ntitle=After Long\n"
                                "no equals sign\nTRACKNUMBER=x\n");
  ASSERT_EQ(RunCommand("vorbiscomment -w -c " + Quote(dir.File("c.txt")) + " " + Quote(ogg)).status, 0);
  TOggVorbis tag;
  ASSERT_TRUE(tag.ReadFromFile(ogg));
  ExpectAsOggInfo(tag, ogg);
  EXPECT_EQ(tag.Title, "After Long");
  EXPECT_EQ(tag.Artist, "lower case");
  EXPECT_EQ(tag.Track, 0);
}

TEST(OggVorbis, Id3v2TagInFrontShiftsEverything) {
  TempDir dir;
  const std::string wav = dir.File("in.wav"), ogg = dir.File("plain.ogg"), tagged = dir.File("tagged.ogg");
  MakeWav(wav, "-c 2 -b 16", 1.0);
  Encode(wav, ogg, "-t Inside");
  const std::string oggBytes = ReadBytes(ogg);
  const std::string body = Frame23("TIT2", std::string("\0Outside", 8));
  // The padding fills the tag to exactly 1200 bytes: 10 for the header, 18 for the frame and 1172
  // of padding.
  WriteBytes(tagged, Tag(3, body, 0, 1200 - 10 - body.size()) + oggBytes);

  TOggVorbis plain, withTag;
  ASSERT_TRUE(plain.ReadFromFile(ogg));
  ASSERT_TRUE(withTag.ReadFromFile(tagged));
  EXPECT_TRUE(withTag.ID3v2.Exists);
  EXPECT_EQ(withTag.ID3v2.Size, 1200);
  EXPECT_TRUE(withTag.Valid);
  EXPECT_EQ(withTag.Title, "Inside");
  EXPECT_EQ(withTag.Samples, plain.Samples);
  EXPECT_EQ(withTag.FileSize, plain.FileSize + 1200);
  EXPECT_DOUBLE_EQ(withTag.GetDuration(), plain.GetDuration());
  // The bit rate leaves the 1200 tag bytes out, although FileSize counts them.
  EXPECT_EQ(withTag.GetBitRate(), plain.GetBitRate());
}

TEST(OggVorbis, HeadersOnlyFallBackToNominalRate) {
  TempDir dir;
  const std::string wav = dir.File("in.wav"), ogg = dir.File("mono.ogg");
  MakeWav(wav, "-c 1 -b 16", 3.0);
  Encode(wav, ogg, "-b 96");
  TOggVorbis full;
  ASSERT_TRUE(full.ReadFromFile(ogg));
  // Keep the header pages only (granule position 0): no page carries a
  // sample position then.
  const std::string bytes = ReadBytes(ogg);
  // Bytes 6 to 13 of an Ogg page are its granule position. The search starts behind the first page
  // and stops at the first one where they are not all zero; cutting there leaves just the pages
  // before it.
  std::size_t pos = 0;
  while ((pos = bytes.find("OggS", pos + 1)) != std::string::npos && bytes.substr(pos + 6, 8) == std::string(8, '\0')) {
  }
  ASSERT_NE(pos, std::string::npos);
  const std::string head = bytes.substr(0, pos);
  MemorySource source(head);
  TOggVorbis cut;
  ASSERT_TRUE(cut.ReadFromSource(source));
  ASSERT_TRUE(cut.Valid);
  EXPECT_EQ(cut.Samples, 0);
  ASSERT_EQ(cut.ChannelModeID, 1);
  // The nominal rate divides the size below, so a zero has to stop the test here. One kbit per
  // second is 125 bytes per second: 4000 bytes at 80 kbit would last 4000 / 80 / 125 = 0.4
  // seconds.
  ASSERT_GT(cut.BitRateNominal, 0);
  // A mono file's length is the bytes over the bit rate, not twice that.
  EXPECT_DOUBLE_EQ(cut.GetDuration(), static_cast<double>(head.size()) / cut.BitRateNominal / 125.0);
}

TEST(OggVorbis, NotOggOrTooShort) {
  const std::string junk(5000, 'j');
  MemorySource source(junk);
  TOggVorbis tag;
  // A true result only says that there were enough bytes to read; Valid says whether they are Ogg
  // Vorbis.
  EXPECT_TRUE(tag.ReadFromSource(source));
  EXPECT_FALSE(tag.Valid);
  EXPECT_FALSE(tag.IsCorrupted());
  EXPECT_EQ(tag.GetDuration(), 0.0);
  const std::string tiny(40, 'j');
  MemorySource small(tiny);
  EXPECT_FALSE(tag.ReadFromSource(small));
  EXPECT_FALSE(tag.ReadFromFile("/nonexistent/x.ogg"));
}

}  // namespace
}  // namespace vantrel
