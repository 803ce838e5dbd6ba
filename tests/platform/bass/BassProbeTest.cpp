// Recognising MPEG audio by content: a frame header must be followed by
// another one where its length says (or by the end of the file), for every
// layer's length formula.
#include <gtest/gtest.h>

#include <vector>

#include "platform/bass/Decoder.h"

namespace vantrel::bass {
namespace {

struct ProbeCase {
  const char* name;
  std::vector<std::uint8_t> header;  // 4 bytes, repeated at `next`
  std::size_t first;
  std::size_t next;  // 0: no second header
  std::size_t size;
  bool whole_file;
  bool expected;
};

class MpegProbeTest : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(MpegProbeTest, Recognises) {
  const ProbeCase& c = GetParam();
  std::vector<std::uint8_t> bytes(c.size, 0x20);
  auto put = [&](std::size_t at) {
    for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i) bytes[at + i] = c.header[i];
  };
  put(c.first);
  if (c.next != 0) put(c.next);
  EXPECT_EQ(LooksLikeMpegAudio(bytes, c.whole_file), c.expected);
}

// Layer I, MPEG-1, 384 kbit/s, 44100 Hz: (12 * 384000 / 44100) * 4 = 416 bytes.
const std::vector<std::uint8_t> kLayer1 = {0xFF, 0xFF, 0xC0, 0x00};
// Layer II, MPEG-1, 192 kbit/s, 44100 Hz: 144 * 192000 / 44100 = 626 bytes.
const std::vector<std::uint8_t> kLayer2 = {0xFF, 0xFD, 0xA0, 0x00};
// Layer III, MPEG-2, 64 kbit/s, 22050 Hz: 72 * 64000 / 22050 = 208 bytes.
const std::vector<std::uint8_t> kLayer3Mpeg2 = {0xFF, 0xF3, 0x80, 0x00};

INSTANTIATE_TEST_SUITE_P(
    Headers, MpegProbeTest,
    ::testing::Values(ProbeCase{"layer1_pair", kLayer1, 0, 416, 2000, true, true},
                      ProbeCase{"layer1_second_header_misplaced", kLayer1, 0, 417, 2000, true, false},
                      ProbeCase{"layer2_pair_after_junk", kLayer2, 100, 726, 2000, true, true},
                      ProbeCase{"layer3_mpeg2_pair", kLayer3Mpeg2, 0, 208, 2000, true, true},
                      ProbeCase{"single_frame_filling_the_file", kLayer3Mpeg2, 0, 0, 208, true, true},
                      ProbeCase{"frame_cut_short", kLayer3Mpeg2, 0, 0, 150, true, false},
                      ProbeCase{"next_header_beyond_the_read", kLayer3Mpeg2, 0, 0, 150, false, true},
                      ProbeCase{"reserved_version", {0xFF, 0xEB, 0x80, 0x00}, 0, 208, 2000, true, false},
                      ProbeCase{"bad_bitrate_index", {0xFF, 0xFB, 0xF0, 0x00}, 0, 208, 2000, true, false},
                      ProbeCase{"no_header_at_all", {0x20, 0x20, 0x20, 0x20}, 0, 0, 2000, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel::bass
