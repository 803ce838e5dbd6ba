/*
 * Checks TWAVfile's figures against soxi's for files made by sox, then against headers that are
 * patched or built by hand. The parameterised test covers PCM and compressed encodings through
 * ReadFromFile; the later tests move chunks, fake sizes or cut the file short, mostly through
 * ReadFromSource on bytes in memory. The result of a read and the Valid field are checked
 * separately, since a read may succeed and still leave Valid false.
 */
#include "tags/WAVfile.h"

#include <gtest/gtest.h>

#include <cstring>

#include "TagTestSupport.h"
#include "tags/ByteSource.h"

namespace vantrel {
namespace {

using namespace test;

// Trailing newlines and blanks go, so the text can be compared with std::to_string. Error output
// arrives in the same string, and std::stod throws if that does not start with a number.
std::string Soxi(const std::string& flag, const std::string& file) {
  std::string out = RunCommand("soxi " + flag + " " + Quote(file)).out;
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

// WAV stores its numbers lowest byte first: 36 becomes 24 00 00 00.
std::string Le32(std::uint32_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                     static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
}

struct SoxCase {
  const char* name;
  std::string options;
  int formatId;
  std::string format;
  int formatChunk;       // size of "fmt "
  double durationSlack;  // soxi counts whole ADPCM blocks; the fact chunk counts samples
};

class WavSoxTest : public ::testing::TestWithParam<SoxCase> {};

TEST_P(WavSoxTest, FiguresMatchSoxi) {
  const SoxCase& c = GetParam();
  TempDir dir;
  const std::string file = dir.File("x.wav");
  MakeWav(file, "-r 22050 -c 2 " + c.options, 1.1);
  const std::string bytes = ReadBytes(file);
  // Offset 16 is the low byte of the "fmt " chunk's size, after "RIFF", a size, "WAVE" and "fmt ".
  // This confirms that sox wrote the intended layout before the reader is judged by it.
  ASSERT_EQ(static_cast<unsigned char>(bytes[16]), c.formatChunk);

  TWAVfile wav;
  ASSERT_TRUE(wav.ReadFromFile(file));
  ASSERT_TRUE(wav.Valid);
  EXPECT_EQ(wav.FormatID, c.formatId);
  EXPECT_EQ(wav.GetFormat(), c.format);
  EXPECT_EQ(std::to_string(wav.ChannelNumber), Soxi("-c", file));
  EXPECT_EQ(wav.GetChannelMode(), "Stereo");
  EXPECT_EQ(std::to_string(wav.SampleRate), Soxi("-r", file));
  EXPECT_EQ(wav.FileSize, static_cast<std::int64_t>(bytes.size()));
  // The header ends after the "data" id and its size, four bytes each.
  EXPECT_EQ(wav.HeaderSize, static_cast<std::int64_t>(bytes.find("data") + 8));
  // The small extra absorbs the rounding of soxi's printed decimals; the IMA slack of 505 samples
  // is about 0.023 seconds.
  EXPECT_NEAR(wav.GetDuration(), std::stod(Soxi("-D", file)), c.durationSlack + 1e-6);
  if (c.formatId == 1) {
    EXPECT_EQ(std::to_string(wav.BitsPerSample), Soxi("-b", file));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sox, WavSoxTest,
    ::testing::Values(SoxCase{"pcm16", "-b 16", 1, "Windows PCM", 16, 0},
                      SoxCase{"ulaw_fmt18_fact", "-e u-law", 7, "MU-LAW", 18, 0},
                      SoxCase{"alaw_fmt18_fact", "-e a-law", 6, "A-LAW", 18, 0},
                      SoxCase{"ima_adpcm", "-e ima-adpcm", 17, "DVI/IMA ADPCM", 20, 505.0 / 22050},
                      SoxCase{"ms_adpcm", "-e ms-adpcm", 2, "Microsoft ADPCM", 50, 1012.0 / 22050}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WAVfile, ListChunkBeforeDataAndStreamingSizes) {
  TempDir dir;
  const std::string file = dir.File("pcm.wav"), listed = dir.File("listed.wav");
  MakeWav(file, "-r 44100 -c 1 -b 16", 0.25);
  std::string bytes = ReadBytes(file);
  ASSERT_EQ(bytes.substr(36, 4), "data");
  // A LIST chunk of odd size (with its pad byte) between "fmt " and "data".
  const std::string list = "LIST" + Le32(13) + "INFOISFT" + Le32(1) + "x" + std::string(1, '\0');
  // The chunk's size of 13 leaves out the pad byte, but the chunk takes 22 bytes in all, so
  // HeaderSize becomes 44 + 22 = 66.
  std::string withList = bytes.substr(0, 36) + list + bytes.substr(36);
  withList.replace(4, 4, Le32(static_cast<std::uint32_t>(withList.size() - 8)));
  WriteBytes(listed, withList);
  ASSERT_EQ(Soxi("-D", listed), Soxi("-D", file));

  TWAVfile wav;
  ASSERT_TRUE(wav.ReadFromFile(listed));
  ASSERT_TRUE(wav.Valid);
  EXPECT_EQ(wav.HeaderSize, 44 + static_cast<std::int64_t>(list.size()));
  // In this file "data" follows "fmt " and the inserted LIST, with no fact chunk to supply a
  // sample count; the duration must come out right without one.
  EXPECT_EQ(wav.SampleNumber, 0);
  EXPECT_NEAR(wav.GetDuration(), std::stod(Soxi("-D", listed)), 1e-6);
  EXPECT_EQ(wav.GetChannelMode(), "Mono");

  // A streaming writer's 0 and 0xFFFFFFFF sizes mean "up to the end of the file".
  for (std::uint32_t unknown : {0u, 0xFFFFFFFFu}) {
    std::string streamed = bytes;
    streamed.replace(4, 4, Le32(unknown));
    // Offset 40 holds the data size, right after the "data" id found at 36.
    streamed.replace(40, 4, Le32(unknown));
    MemorySource source(streamed);
    TWAVfile s;
    ASSERT_TRUE(s.ReadFromSource(source));
    EXPECT_EQ(s.FileSize, static_cast<std::int64_t>(streamed.size()));
    EXPECT_DOUBLE_EQ(s.GetDuration(), wav.GetDuration());
  }
}

TEST(WAVfile, InvalidHeaders) {
  // Whatever is not filled in below stays zero, including the sample rate, the bytes per second
  // and the data size.
  std::string three(44, '\0');
  std::memcpy(three.data(), "RIFF", 4);
  three.replace(4, 4, Le32(36));
  std::memcpy(three.data() + 8, "WAVEfmt ", 8);
  three.replace(16, 4, Le32(16));
  three[20] = 3;  // format code 3: no name
  three[22] = 3;  // three channels
  std::memcpy(three.data() + 36, "data", 4);
  MemorySource source(three);
  TWAVfile wav;
  EXPECT_TRUE(wav.ReadFromSource(source));
  EXPECT_FALSE(wav.Valid);
  EXPECT_EQ(wav.GetDuration(), 0.0);

  three[22] = 2;
  MemorySource two(three);
  ASSERT_TRUE(wav.ReadFromSource(two));
  EXPECT_TRUE(wav.Valid);
  EXPECT_EQ(wav.GetFormat(), "");
  EXPECT_EQ(wav.GetDuration(), 0.0) << "no bytes per second: no length";

  // A chunk size pointing far past the end stops the walk.
  std::string runaway = three.substr(0, 12) + "JUNK" + Le32(0xFFFFFFF0) + "more";
  // The chunk's content starts at offset 20. In 32 bits, 20 + 0xFFFFFFF0 would wrap round to 4,
  // back inside the header.
  MemorySource far(runaway);
  ASSERT_TRUE(wav.ReadFromSource(far));
  // The same object was valid after the read before, so this also shows that a new read clears the
  // old result.
  EXPECT_FALSE(wav.Valid);

  const std::string tiny = "RIFF";
  MemorySource small(tiny);
  // Too short for a RIFF header, so here the read itself fails.
  EXPECT_FALSE(wav.ReadFromSource(small));
}

}  // namespace
}  // namespace vantrel
