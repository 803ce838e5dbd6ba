// The DSP hook, the analysis data (level, samples, spectrum) and the
// recording input, through the pull-mode driver.
#include <atomic>
#include <thread>

#include "BassTestSupport.h"

namespace vantrel::bass_test {
namespace {

std::string ToneWav(const char* name, int channels, double amplitude) {
  return Fixture(name, [=](const std::string& p) { WriteWav(p, 44100, channels, Sine(44100, channels, 1.0, 1000, amplitude)); });
}

struct DspLog {
  std::vector<DWORD> lengths;
  DWORD channel = 0;
  Samples first_block;
};

void InvertDsp(HDSP, DWORD channel, void* buffer, DWORD length, void* user) {
  auto* log = static_cast<DspLog*>(user);
  log->lengths.push_back(length);
  log->channel = channel;
  auto* s = static_cast<std::int16_t*>(buffer);
  if (log->first_block.empty()) log->first_block.assign(s, s + length / 2);
  for (DWORD i = 0; i < length / 2; ++i) s[i] = static_cast<std::int16_t>(-std::max<int>(s[i], -32767));
}

// The DSP sees the channel's own 16-bit 44100 Hz samples (stereo frames
// for stereo files, single samples for mono ones) from the first frame on
// when attached before the first play, and before the output and the
// analysis: what it writes is what is heard and what the sample data show.
TEST_F(PullTest, DspSeesSamplesBeforeOutputAndAnalysis) {
  for (int channels : {2, 1}) {
    SCOPED_TRACE(channels);
    const Samples tone = Sine(44100, channels, 1.0, 1000, 0.5);
    HSTREAM s = PlayStream(ToneWav(channels == 2 ? "tone_half.wav" : "tone_half_mono.wav", channels, 0.5));
    DspLog log;
    const HDSP dsp = BASS_ChannelSetDSP(s, &InvertDsp, &log);
    ASSERT_NE(dsp, 0u);
    const Samples heard = Pull(3000);
    // The callback runs on the mixer's thread (here the puller's): once
    // removed it no longer runs, and its log may be read.
    ASSERT_TRUE(BASS_ChannelRemoveDSP(s, dsp));
    ASSERT_FALSE(log.lengths.empty());
    EXPECT_EQ(log.channel, s);
    for (DWORD length : log.lengths) EXPECT_EQ(length % (2 * channels), 0u);
    ASSERT_GE(log.first_block.size(), 100u);
    EXPECT_TRUE(std::equal(log.first_block.begin(), log.first_block.begin() + 100, tone.begin()));
    for (long i = 0; i < 3000; i += 7) {
      EXPECT_EQ(heard[2 * i], -tone[i * channels]);
      EXPECT_EQ(heard[2 * i + 1], -tone[i * channels + channels - 1]);
    }
    Samples data(1024);
    ASSERT_EQ(BASS_ChannelGetData(s, data.data(), 2048), 2048u);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), heard.end() - 1024));
    BASS_StreamFree(s);
  }
}

struct SlowDsp {
  std::atomic<bool> inside{false};
  std::atomic<int> calls{0};
};

void SlowDspProc(HDSP, DWORD, void*, DWORD, void* user) {
  auto* dsp = static_cast<SlowDsp*>(user);
  dsp->inside = true;
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  dsp->calls++;
  dsp->inside = false;
}

// Removing a DSP while its callback runs on the mixer's thread waits for
// it; afterwards it is never called again.
TEST_F(PullTest, RemoveDspWaitsForARunningCallback) {
  HSTREAM s = PlayStream(ToneWav("tone_half.wav", 2, 0.5));
  SlowDsp dsp;
  const HDSP handle = BASS_ChannelSetDSP(s, &SlowDspProc, &dsp);
  std::atomic<bool> stop{false};
  std::thread mixer([&] {
    Samples block(2 * 256);
    while (!stop) BASS_PullFrames(block.data(), 256);
  });
  while (!dsp.inside) std::this_thread::yield();
  ASSERT_TRUE(BASS_ChannelRemoveDSP(s, handle));
  EXPECT_FALSE(dsp.inside);
  const int calls = dsp.calls;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  stop = true;
  mixer.join();
  EXPECT_EQ(dsp.calls, calls);
  EXPECT_FALSE(BASS_ChannelRemoveDSP(s, handle));
}

struct LevelCase {
  const char* name;
  int channels;
  double amplitude;
  DWORD side_level;
};

class LevelTest : public PullTest, public ::testing::WithParamInterface<LevelCase> {};

// Level: peak of the recent frames, 0..128 per side, left low word, right
// high word; the spectrum of a full-scale sine peaks near 1.0 at its bin.
TEST_P(LevelTest, LevelAndSpectrumScales) {
  const LevelCase& c = GetParam();
  const std::string name = std::string("level_") + c.name + ".wav";
  HSTREAM s = PlayStream(ToneWav(name.c_str(), c.channels, c.amplitude));
  Pull(4096);
  EXPECT_EQ(BASS_ChannelGetLevel(s), c.side_level | (c.side_level << 16));
  std::vector<float> fft(512);
  ASSERT_EQ(BASS_ChannelGetData(s, fft.data(), BASS_DATA_FFT512), 2048u);
  const auto peak = std::max_element(fft.begin(), fft.end());
  EXPECT_EQ(peak - fft.begin(), 23);  // 1000 Hz / (44100 / 1024 Hz a bin)
  EXPECT_NEAR(*peak, c.amplitude, 0.15 * c.amplitude);
  EXPECT_LT(fft[100], 0.001 * c.amplitude);
}

INSTANTIATE_TEST_SUITE_P(Scales, LevelTest,
                         ::testing::Values(LevelCase{"full", 2, 1.0, 128}, LevelCase{"half", 2, 0.5, 64},
                                           LevelCase{"mono_quarter", 1, 0.25, 32}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PullTest, SpectrumOfAFullScaleSineOnABinIsOne) {
  const double bin_hz = 44100.0 / 1024 * 32;  // exactly on bin 32
  const std::string path = Fixture("bin32.wav", [=](const std::string& p) { WriteWav(p, 44100, 2, Sine(44100, 2, 0.5, bin_hz, 1.0)); });
  HSTREAM s = PlayStream(path);
  Pull(2048);
  std::vector<float> fft(512);
  ASSERT_NE(BASS_ChannelGetData(s, fft.data(), BASS_DATA_FFT512), DWORD(-1));
  EXPECT_NEAR(fft[32], 1.0, 0.01);
  EXPECT_NEAR(fft[31], 0.5, 0.01);  // the Hann window's neighbours
}

// Sample data are the last frames heard, with zeros in front while fewer
// have been heard; a stopped channel has none.
TEST_F(PullTest, SampleDataAreTheLastFramesHeard) {
  HSTREAM s = PlayStream(ToneWav("tone_half.wav", 2, 0.5));
  Samples data(1024, 7);
  ASSERT_EQ(BASS_ChannelGetData(s, data.data(), 2048), 2048u);
  EXPECT_TRUE(std::all_of(data.begin(), data.end(), [](std::int16_t v) { return v == 0; }));
  const Samples heard = Pull(100);
  ASSERT_EQ(BASS_ChannelGetData(s, data.data(), 2048), 2048u);
  EXPECT_TRUE(std::all_of(data.begin(), data.end() - 200, [](std::int16_t v) { return v == 0; }));
  EXPECT_TRUE(std::equal(heard.begin(), heard.end(), data.end() - 200));
  EXPECT_EQ(BASS_ChannelGetData(s, data.data(), BASS_DATA_MAXBYTES + 4), DWORD(-1));
  EXPECT_EQ(BASS_ErrorGetCode(), DWORD{BASS_ERROR_ILLPARAM});
  ASSERT_TRUE(BASS_ChannelStop(s));
  EXPECT_EQ(BASS_ChannelGetData(s, data.data(), 2048), DWORD(-1));
  EXPECT_EQ(BASS_ErrorGetCode(), DWORD{BASS_ERROR_NOPLAY});
  EXPECT_EQ(BASS_ChannelGetLevel(s), DWORD(-1));
}

struct RecordLog {
  std::atomic<DWORD> bytes{0};
  bool keep_going = true;
};

BOOL CountingRecordProc(const void*, DWORD length, void* user) {
  auto* log = static_cast<RecordLog*>(user);
  log->bytes += length;
  return log->keep_going ? TRUE : FALSE;
}

// The recording runs on while the output is paused or stopped; its frames
// are the recording channel's analysis data; the callback can end it.
TEST_F(PullTest, RecordingFeedsItsChannelAndSurvivesPause) {
  ASSERT_TRUE(BASS_RecordInit(-1));
  RecordLog log;
  ASSERT_TRUE(BASS_RecordStart(44100, 0, &CountingRecordProc, &log));
  EXPECT_FALSE(BASS_RecordStart(44100, 0, &CountingRecordProc, &log));
  EXPECT_EQ(BASS_ErrorGetCode(), DWORD{BASS_ERROR_ALREADY});
  ASSERT_TRUE(BASS_Pause());
  ASSERT_TRUE(BASS_Stop());
  const Samples tone = Sine(44100, 2, 0.1, 1000, 1.0);
  ASSERT_TRUE(BASS_PushRecordFrames(tone.data(), static_cast<DWORD>(tone.size() / 2)));
  EXPECT_EQ(log.bytes, tone.size() * 2);
  EXPECT_EQ(BASS_ChannelIsActive(BASS_RECORDCHANNEL), DWORD{BASS_ACTIVE_PLAYING});
  Samples data(1024);
  ASSERT_EQ(BASS_ChannelGetData(BASS_RECORDCHANNEL, data.data(), 2048), 2048u);
  EXPECT_TRUE(std::equal(data.begin(), data.end(), tone.end() - 1024));
  EXPECT_EQ(BASS_ChannelGetLevel(BASS_RECORDCHANNEL), 128u | (128u << 16));

  log.keep_going = false;
  BASS_PushRecordFrames(tone.data(), 10);
  EXPECT_EQ(BASS_ChannelIsActive(BASS_RECORDCHANNEL), DWORD{BASS_ACTIVE_STOPPED});
  EXPECT_EQ(BASS_ChannelGetData(BASS_RECORDCHANNEL, data.data(), 2048), DWORD(-1));
  const DWORD before = log.bytes;
  BASS_PushRecordFrames(tone.data(), 10);
  EXPECT_EQ(log.bytes, before);

  // Started again, then stopped through its channel.
  log.keep_going = true;
  ASSERT_TRUE(BASS_RecordStart(44100, 0, &CountingRecordProc, &log));
  ASSERT_TRUE(BASS_PushRecordFrames(tone.data(), 10));
  ASSERT_TRUE(BASS_ChannelStop(BASS_RECORDCHANNEL));
  EXPECT_FALSE(BASS_PushRecordFrames(tone.data(), 10));
  BASS_RecordFree();
}

}  // namespace
}  // namespace vantrel::bass_test
