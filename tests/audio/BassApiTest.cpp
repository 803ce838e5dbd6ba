// The BASS back end through the front end's operation slots, on the audio
// library's pull-mode output: the test takes the frames the device would
// have played, so positions, ends, volume and balance are exact.
#include "audio/BASSApi.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "audio/EQFilters.h"
#include "audio/QuillmarkAudioApi.h"
#include "platform/bass/AudioOutput.h"
#include "platform/bass/bass.h"
#include "platform/skinkit/FakeServices.h"
#include "BassTestSupport.h"
#include "Descriptors.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;

using bass_test::Samples;

// The sound files of these tests, made once per run (and cached) with the
// audio library's fixture makers.
struct Fixtures {
  static const Fixtures& Get() {
    static const Fixtures fixtures;
    return fixtures;
  }

  fs::path dir;
  Samples sine, monoSine, ramp;
  std::string sineWav, sineMonoWav, sineMp3, sineMp2, sineOgg, rampWav, shortWav, halfMp3, module, cue;
  int rampFrames = 4 * kRate;

 private:
  Fixtures() {
    dir = bass_test::FixtureDir();
    sine = bass_test::Sine(kRate, 2, 3.0, 1000, 0.5);
    monoSine = bass_test::Sine(kRate, 1, 3.0, 1000, 0.5);
    ramp = bass_test::Ramp(kRate, rampFrames);
    sineWav = Wav("backend_sine.wav", 2, sine);
    sineMonoWav = Wav("backend_sinemono.wav", 1, monoSine);
    rampWav = Wav("backend_ramp.wav", 2, ramp);
    shortWav = Wav("backend_short.wav", 2, bass_test::Sine(kRate, 2, 0.3, 440, 0.5));
    sineMp3 = bass_test::Mp3From(sineWav, "backend_sine320.mp3", "-b 320");  // transparent for a level check
    sineMp2 = bass_test::Mp2From(sineWav, "backend_sine.mp2", "-b 192");
    sineOgg = bass_test::OggFrom(sineWav, "backend_sine.ogg", "-q 5");
    // An MP3 cut in the middle of its frames: it plays up to the cut.
    halfMp3 = bass_test::Fixture("backend_half.mp3", [this](const std::string& path) {
      fs::copy_file(sineMp3, path);
      fs::resize_file(path, fs::file_size(sineMp3) / 2 + 77);
    });
    module = bass_test::ModuleFixture();
    cue = bass_test::CdImageFixture();
  }

  static std::string Wav(const std::string& name, int channels, const Samples& samples) {
    return bass_test::Fixture(name, [&](const std::string& path) { bass_test::WriteWav(path, kRate, channels, samples); });
  }
};

std::string Entry(const std::string& path) {
  return ";PL_SONGPATH_ID=" + path + ";PL_SONGARTIST_ID=Artist;PL_SONGTITLE_ID=Title";
}

// A front end with the back end registered, on fakes of the services.
struct Registered {
  Registered() {
    InitEQFilterBank(bank);
    backEnd = RegisterBassApi(api, notifier, clock, bank);
  }
  FakeNotifier notifier;
  FakeClock clock;
  QuillmarkAudioApi api;
  EQFilterBank bank;
  std::unique_ptr<BassBackEnd> backEnd;
};

// Sets an environment variable for as long as it lives.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had_) ::setenv(name_, old_.c_str(), 1);
    else ::unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

class BassBackEndTest : public testing::Test, protected Registered {
 protected:
  void SetUp() override {
    ASSERT_TRUE(BASS_SetOutput(output));
    ASSERT_TRUE(api.SelectAudioAPI(1));
    api.CurrentAudioAPI.LoadProc();
    ASSERT_TRUE(notifier.messages.empty()) << notifier.messages[0].text;
  }

  void TearDown() override { api.APIFreeAudio(); }

  // The sequence the playlist runs to play an entry.
  void PlayEntry(const std::string& path) {
    api.APIResume();
    api.APIStop();
    api.CurrentPlaylistEntry = Entry(path);
    if (api.EQEnabled) api.APIDisableEQ();
    api.APIOpenFile();
    if (api.EQEnabled) api.APIEnableEQ();
    api.PositionPercent = 0;
    api.APISeek();
    api.APIStop();
    api.Balance = balance;
    api.Volume = volume;
    api.APISetBalance();
    api.APISetVolume();
    api.APIPlay();
  }

  // Frames the output would play next (stereo, interleaved).
  Samples Pull(int frames) {
    Samples out(static_cast<std::size_t>(frames) * 2);
    const DWORD got = BASS_PullFrames(out.data(), static_cast<DWORD>(frames));
    EXPECT_NE(got, 0xFFFFFFFFu);
    out.resize(static_cast<std::size_t>(got == 0xFFFFFFFFu ? 0 : got) * 2);
    return out;
  }

  // Pulls blocks of 1024 frames, checking for the end after each, until the
  // end of song turns up or limit frames have gone; returns the frames pulled.
  int PullUntilEnd(int limit) {
    int pulled = 0;
    while (api.SongEnded == 0 && pulled < limit) {
      Pull(1024);
      pulled += 1024;
      api.APICheckEndOfSong();
    }
    return pulled;
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& m : notifier.messages) texts.push_back(m.text);
    return texts;
  }

  int volume = 100, balance = 50;
  const char* output = "pull";  // the library's output, chosen before the load procedure runs
};

double FrequencyOf(const Samples& s, int side) { return bass_test::Frequency(bass_test::Side(s, side)); }
double LevelDbOf(const Samples& s, int side, double fullScaleAmplitude) {
  return 20 * std::log10(bass_test::SineAmplitude(bass_test::Side(s, side)) / fullScaleAmplitude);
}

TEST(BassFileTypes, ClassifiedByExtension) {
  struct Case {
    const char* path;
    AudioFileTypeEnum type;
  };
  const Case cases[] = {
      {"/m/a.mp3", ftStream},       {"/m/a.Mp3", ftStream},          {"/m/a.MP2", ftStream},
      {"/m/a.mp1", ftStream},       {"/m/a.ogg", ftStream},          {"/m/a.WAV", ftStream},
      {"/m/a.WAV.TEMP", ftStream},  {"/m/a.mp3.temp", ftStream},     {"/m/a.xm", ftMusicModule},
      {"/m/a.MOD", ftMusicModule},  {"/m/a.s3m", ftMusicModule},     {"/m/a.it", ftMusicModule},
      {"/m/a.mtm", ftMusicModule},  {"/m/a.umx", ftMusicModule},     {"/dev/sr0/Track01.cda", ftCDTrack},
      {"/m/a.txt", ftUnknown},      {"/m/noext", ftUnknown},         {"/m.mp3/noext", ftUnknown},
      {"/m/a.temp", ftUnknown},     {"/m/a.mp3.temp.temp", ftUnknown}, {"", ftUnknown},
      {"/m/a.mp3x", ftUnknown},     {"/m/.temp", ftUnknown},
  };
  for (const Case& c : cases) EXPECT_EQ(GetAudioFileType(c.path), c.type) << c.path;
}

TEST(BassFileTypes, CDTrackNumberFromTheName) {
  struct Case {
    const char* path;
    std::uint32_t track;
  };
  const Case cases[] = {{"/dev/sr0/Track01.cda", 1},   {"/dev/sr0/Track07.cda", 7}, {"/img/disc.cue/Track12.cda", 12},
                        {"/dev/sr0/track03.CDA", 3},   {"Track99.cda", 99},         {"/dev/sr0/Track1.cda", 1},
                        {"/dev/sr0/Track.cda", 0},     {"/dev/sr0/TrackAB.cda", 0}, {"/dev/sr0/Track00.cda", 0},
                        {"/dev/sr0/Track100.cda", 0},  {"/dev/sr0/Song01.cda", 0},  {"/dev/sr0/Track-1.cda", 0},
                        {"/dev/sr0/Track 3.cda", 0}};
  for (const Case& c : cases) EXPECT_EQ(CDTrackFromPath(c.path), c.track) << c.path;
}

TEST(BassRegistration, FillsEntryOneAndTheBandFrequencies) {
  Registered r;
  QuillmarkAudioApi& api = r.api;
  EXPECT_EQ(r.backEnd->BassVersionText(), "1.6");
  EXPECT_EQ(api.AudioAPICount, 1);
  const AudioAPIToLoadStructure& entry = api.AudioAPIs[1];
  EXPECT_TRUE(entry.LoadProc);
  EXPECT_EQ(entry.APIName, "BASS 1.6");
  EXPECT_EQ(entry.APIVersion, "1.6");
  EXPECT_EQ(entry.APIDLLFilename, "bass.dll");
  EXPECT_EQ(entry.APIDeveloper.rfind("BASS 1.6 - ", 0), 0u);
  EXPECT_GT(entry.APIDeveloper.size(), std::string("BASS 1.6 - ").size());
  for (int i : {0, 2, 9}) EXPECT_FALSE(api.AudioAPIs[i].LoadProc) << i;
  EXPECT_EQ(api.EQBandFrequencies, (std::array<std::int32_t, 10>{31, 62, 125, 250, 500, 1000, 2000, 4000, 8000, 16000}));
  EXPECT_FALSE(api.APIPlay.IsBound());  // bound only by the load procedure
}

TEST_F(BassBackEndTest, LoadBindsEveryOperationAndStartsWithNothingOpen) {
  for (const AudioOperation* op : {&api.APIOpenFile, &api.APIPlay, &api.APIPause, &api.APIResume, &api.APIStop,
                                   &api.APISeek, &api.APISetVolume, &api.APISetBalance, &api.APIUpdatePosition,
                                   &api.APICheckEndOfSong, &api.APIEnableEQ, &api.APIDisableEQ, &api.APIApplyEQ,
                                   &api.APIGetSampleData, &api.APIGetFFTData, &api.APIGetLevel, &api.APIGetCPU,
                                   &api.APIFreeAudio})
    EXPECT_TRUE(op->IsBound());
  EXPECT_EQ(api.AudioFileType, ftUnknown);
  EXPECT_EQ(api.SongEnded, 0);
  EXPECT_FALSE(backEnd->ProgramMustEnd());
  api.APICheckEndOfSong();
  EXPECT_EQ(api.PlayerState, stPlaying);
  EXPECT_EQ(api.SongEnded, 0);
}

TEST_F(BassBackEndTest, SineFromEachFormatPlaysAtOneKilohertzAndItsLevel) {
  const Fixtures& fx = Fixtures::Get();
  struct Case {
    std::string path;
    std::uint8_t channels;
  };
  const Case cases[] = {{fx.sineWav, 2}, {fx.sineMonoWav, 1}, {fx.sineMp3, 2}, {fx.sineMp2, 2}, {fx.sineOgg, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    clock.Set(5000);
    PlayEntry(c.path);
    ASSERT_EQ(api.AudioFileType, ftStream) << testing::PrintToString(Texts());
    EXPECT_EQ(api.PlayerState, stPlaying);
    EXPECT_EQ(api.LengthSeconds, 3);
    EXPECT_EQ(api.Channels, c.channels);
    EXPECT_EQ(api.SampleRate, 44100);
    EXPECT_EQ(api.NewFileLoaded, 1);
    // The file's size over its length: 1411 kbit/s for CD-quality WAV.
    const auto fileBits = static_cast<double>(fs::file_size(c.path)) * 8;
    EXPECT_EQ(api.BitRate, static_cast<std::int16_t>(std::nearbyint(fileBits / 3000)));
    if (c.path == fx.sineWav) {
      EXPECT_EQ(api.BitRate, 1411);
    }
    EXPECT_EQ(api.PlayStartTime, 5000);
    Pull(kRate / 4);  // past encoder delay and fade-in
    const auto s = Pull(kRate);
    for (int ch : {0, 1}) {
      EXPECT_NEAR(FrequencyOf(s, ch), 1000.0, 1.0) << "channel " << ch;
      EXPECT_NEAR(LevelDbOf(s, ch, 0.5), 0.0, 0.3) << "channel " << ch;
    }
    api.NewFileLoaded = 0;
  }
  EXPECT_TRUE(notifier.messages.empty()) << testing::PrintToString(Texts());
}

TEST_F(BassBackEndTest, WavPlaysSampleExactAndMonoOnBothSides) {
  const Fixtures& fx = Fixtures::Get();
  PlayEntry(fx.rampWav);
  const auto s = Pull(10000);
  ASSERT_EQ(s.size(), 20000u);
  EXPECT_TRUE(std::equal(s.begin(), s.end(), fx.ramp.begin()));

  PlayEntry(fx.sineMonoWav);
  ASSERT_EQ(api.Channels, 1);
  const auto m = Pull(5000);
  for (int f = 0; f < 5000; ++f) {
    ASSERT_EQ(m[f * 2], fx.monoSine[f]) << "left, frame " << f;
    ASSERT_EQ(m[f * 2 + 1], fx.monoSine[f]) << "right, frame " << f;
  }
}

TEST_F(BassBackEndTest, VolumeAndBalanceScaleEachSide) {
  const Fixtures& fx = Fixtures::Get();
  struct Case {
    int volume, balance;
    double left, right;
  };
  const Case cases[] = {{100, 50, 1, 1},   {50, 50, 0.5, 0.5}, {0, 50, 0, 0},    {100, 75, 0.5, 1},
                        {100, 25, 1, 0.5}, {100, 0, 1, 0},     {100, 100, 0, 1}, {40, 75, 0.2, 0.4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << ", balance " << c.balance);
    volume = c.volume;
    balance = c.balance;
    PlayEntry(fx.rampWav);
    const auto s = Pull(4096);
    ASSERT_EQ(s.size(), 8192u);
    int worst = 0;
    for (int f = 0; f < 4096; ++f) {
      worst = std::max(worst, std::abs(s[f * 2] - static_cast<int>(fx.ramp[f * 2] * c.left)));
      worst = std::max(worst, std::abs(s[f * 2 + 1] - static_cast<int>(fx.ramp[f * 2 + 1] * c.right)));
    }
    EXPECT_LE(worst, 1);
  }
}

TEST_F(BassBackEndTest, PauseAndResumeKeepThePosition) {
  const Fixtures& fx = Fixtures::Get();
  PlayEntry(fx.rampWav);
  Pull(kRate + 1000);
  api.APIPause();
  EXPECT_EQ(api.PlayerState, stPaused);
  EXPECT_TRUE(Pull(2048).empty());
  api.APIUpdatePosition();
  EXPECT_EQ(api.PositionSeconds, 1);
  api.APICheckEndOfSong();  // paused: never an end
  EXPECT_EQ(api.SongEnded, 0);
  api.APIResume();
  EXPECT_EQ(api.PlayerState, stPlaying);
  const auto s = Pull(1000);
  ASSERT_EQ(s.size(), 2000u);
  EXPECT_TRUE(std::equal(s.begin(), s.end(), fx.ramp.begin() + (kRate + 1000) * 2));
}

TEST_F(BassBackEndTest, SeekLandsWithinOneBuffer) {
  const Fixtures& fx = Fixtures::Get();
  PlayEntry(fx.rampWav);
  Pull(1000);
  api.PositionPercent = 50;  // of 4 s: second 2
  api.APISeek();
  const auto s = Pull(512);
  ASSERT_EQ(s.size(), 1024u);
  // Where in the file do the frames heard after the seek come from?
  const int target = 2 * kRate;
  int found = -1;
  for (int offset = target - 4096; offset <= target + 4096 && found < 0; ++offset)
    if (std::equal(s.begin(), s.end(), fx.ramp.begin() + offset * 2)) found = offset;
  ASSERT_GE(found, 0) << "the frames after the seek are not from around second 2";
  EXPECT_LE(std::abs(found - target), 1024) << found;
  api.APIUpdatePosition();
  EXPECT_EQ(api.PositionSeconds, 2);
  EXPECT_EQ(api.PositionPercent, 50);
  EXPECT_EQ(api.PositionH, 0);
  EXPECT_EQ(api.PositionM, 0);
  EXPECT_EQ(api.PositionS, 2);

  // Percent of a 3-second file truncates: 50 % is second 1.
  PlayEntry(fx.sineWav);
  api.PositionPercent = 50;
  api.APISeek();
  Pull(100);
  api.APIUpdatePosition();
  EXPECT_EQ(api.PositionSeconds, 1);
  EXPECT_EQ(api.PositionPercent, 33);
}

TEST_F(BassBackEndTest, EndOfSongTurnsUpOnceAfterTheLastFrame) {
  const Fixtures& fx = Fixtures::Get();
  PlayEntry(fx.rampWav);
  const int block = 1000;
  int pulled = 0, endsSeen = 0, endAt = -1;
  while (pulled < fx.rampFrames + 10 * block) {
    const auto s = Pull(block);
    ASSERT_EQ(s.size(), 2u * block);
    pulled += block;
    api.APICheckEndOfSong();
    if (api.SongEnded) {
      ++endsSeen;
      if (endAt < 0) endAt = pulled;
      api.SongEnded = 0;  // as the deck's end-of-song timer does
    }
  }
  EXPECT_EQ(endsSeen, 1);
  EXPECT_GE(endAt, fx.rampFrames);
  EXPECT_LT(endAt, fx.rampFrames + block + 1);
  EXPECT_EQ(api.PlayerState, stEnded);
}

TEST_F(BassBackEndTest, ShortFileHasLengthAndBitRateZeroAndNoDivisionFault) {
  PlayEntry(Fixtures::Get().shortWav);
  ASSERT_EQ(api.AudioFileType, ftStream);
  EXPECT_EQ(api.LengthSeconds, 0);
  EXPECT_EQ(api.BitRate, 0);
  Pull(4000);
  api.APIUpdatePosition();
  EXPECT_EQ(api.PositionPercent, 0);
  api.PositionPercent = 50;
  api.APISeek();
}

TEST_F(BassBackEndTest, TruncatedMp3PlaysToTheCutAndEnds) {
  PlayEntry(Fixtures::Get().halfMp3);
  ASSERT_EQ(api.AudioFileType, ftStream) << testing::PrintToString(Texts());
  PullUntilEnd(200 * 1024);
  EXPECT_EQ(api.SongEnded, 1);
}

TEST_F(BassBackEndTest, EqualizerFiltersTheStreamThroughTheDsp) {
  const Fixtures& fx = Fixtures::Get();
  api.EQEnabled = 1;
  PlayEntry(fx.rampWav);
  // Before any apply the filter passes the sound through.
  auto s = Pull(1000);
  EXPECT_TRUE(std::equal(s.begin(), s.end(), fx.ramp.begin()));
  // Flat sliders: the preamp factor 0.9999, truncated toward zero, from the
  // very next frame heard.
  api.EQPreAmpValue = 50;
  api.EQBandValues.fill(50);
  api.APIApplyEQ();
  s = Pull(1000);
  for (int i = 0; i < 2000; ++i)
    ASSERT_EQ(s[i], static_cast<std::int16_t>(fx.ramp[2 * 1000 + i] * 0.9999)) << "sample " << i;
  // Removed: the sound is untouched again.
  api.APIDisableEQ();
  s = Pull(1000);
  EXPECT_TRUE(std::equal(s.begin(), s.end(), fx.ramp.begin() + 2 * 2000));

  // A mono file gets the mono DSP: one sample per frame, shown on both sides.
  PlayEntry(fx.sineMonoWav);
  ASSERT_EQ(api.Channels, 1);
  s = Pull(1000);
  for (int f = 0; f < 1000; ++f) {
    const auto expected = static_cast<std::int16_t>(fx.monoSine[f] * 0.9999);
    ASSERT_EQ(s[f * 2], expected) << "frame " << f;
    ASSERT_EQ(s[f * 2 + 1], expected) << "frame " << f;
  }
}

// From a change to the sound heard: a released equalizer slider, the
// volume, a pause and a seek each show in the first frame the device takes
// after it. The figure adds what SDL's device holds (about two of its
// blocks, one playing and one queued) to what the library delays, and must
// stay under 60 ms.
TEST_F(BassBackEndTest, ChangesAreHeardWithinSixtyMilliseconds) {
  const Fixtures& fx = Fixtures::Get();
  using bass::kDeviceBlockFrames;
  struct Case {
    const char* name;
    std::function<void(QuillmarkAudioApi&)> change;
  };
  const Case cases[] = {
      {"equalizer slider released",
       [](QuillmarkAudioApi& a) {
         a.EQPreAmpValue = 0;
         a.APIApplyEQ();
       }},
      {"volume",
       [](QuillmarkAudioApi& a) {
         a.Volume = 50;
         a.APISetVolume();
       }},
      {"pause", [](QuillmarkAudioApi& a) { a.APIPause(); }},
      {"seek",
       [](QuillmarkAudioApi& a) {
         a.PositionPercent = 50;
         a.APISeek();
       }},
  };
  constexpr int kBefore = 10 * kDeviceBlockFrames;  // played before the change
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    api.EQEnabled = 1;
    api.EQPreAmpValue = 50;
    api.EQBandValues.fill(50);
    api.APIApplyEQ();
    PlayEntry(fx.rampWav);
    Pull(kBefore);
    c.change(api);
    // The frame after which what is heard is no longer the unchanged sound.
    long latency = -1;
    for (long pulled = 0; latency < 0 && pulled < 20 * kDeviceBlockFrames; pulled += kDeviceBlockFrames) {
      const Samples heard = Pull(kDeviceBlockFrames);
      if (heard.empty()) latency = pulled;  // the output has stopped
      for (std::size_t i = 0; latency < 0 && i < heard.size(); ++i) {
        const auto unchanged = static_cast<std::int16_t>(fx.ramp[2 * (kBefore + pulled) + i] * 0.9999);
        if (std::abs(heard[i] - unchanged) > 2) latency = pulled + static_cast<long>(i / 2);
      }
    }
    ASSERT_GE(latency, 0) << "the change was never heard";
    const double ms = (latency + 2.0 * kDeviceBlockFrames) * 1000.0 / kRate;
    std::printf("%s: heard after %ld frames in the library + %ld in the device = %.1f ms\n", c.name, latency,
                2 * kDeviceBlockFrames, ms);
    EXPECT_EQ(latency, 0);
    EXPECT_LT(ms, 60.0);
  }
}

// Raised bands through the DSP give exactly what the bank gives on the same
// samples offline: the right path for mono and stereo, and every play starts
// from cleared histories (the stereo file before leaves the bands ringing).
TEST_F(BassBackEndTest, EqualizerRunsTheMonoOrStereoPathFromClearedHistories) {
  const Fixtures& fx = Fixtures::Get();
  api.EQEnabled = 1;
  api.EQPreAmpValue = 40;
  api.EQBandValues = {100, 90, 80, 70, 60, 50, 40, 30, 20, 100};
  api.APIApplyEQ();
  for (int channels : {2, 1, 2}) {
    SCOPED_TRACE(channels);
    const Samples& source = channels == 2 ? fx.sine : fx.monoSine;
    PlayEntry(channels == 2 ? fx.sineWav : fx.sineMonoWav);
    const auto heard = Pull(3000);
    EQFilterBank offline;
    InitEQFilterBank(offline);
    offline.ApplyGains(api.EQGains);
    Samples expected(source.begin(), source.begin() + 3000 * channels);
    if (channels == 2) {
      offline.FilterStereoBlock(expected.data(), expected.size() * 2);
    } else {
      offline.FilterMonoBlock(expected.data(), expected.size() * 2);
    }
    for (int f = 0; f < 3000; ++f) {
      ASSERT_EQ(heard[f * 2], expected[f * channels]) << "frame " << f;
      ASSERT_EQ(heard[f * 2 + 1], expected[f * channels + channels - 1]) << "frame " << f;
    }
  }
}

// The filter sits on one channel at most: enabling twice filters once, and
// disabling finds it even after the deck's Stop made the file type unknown.
TEST_F(BassBackEndTest, EqualizerIsOnOneChannelAtMost) {
  const Fixtures& fx = Fixtures::Get();
  api.EQEnabled = 1;
  api.EQPreAmpValue = 50;
  api.EQBandValues.fill(50);
  api.APIApplyEQ();
  PlayEntry(fx.rampWav);
  api.APIEnableEQ();
  auto s = Pull(1000);
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(s[i], static_cast<std::int16_t>(fx.ramp[i] * 0.9999)) << "sample " << i;

  api.APIStop();
  api.AudioFileType = ftUnknown;  // as the deck's Stop button leaves it
  api.APIDisableEQ();
  api.AudioFileType = ftStream;
  api.APIPlay();
  s = Pull(1000);
  EXPECT_TRUE(std::equal(s.begin(), s.end(), fx.ramp.begin() + 2 * 1000)) << "the filter is still on the stream";
}

TEST_F(BassBackEndTest, ApplyActsOnlyWhenTheEqualizerIsOn) {
  api.EQEnabled = 0;
  api.EQPreAmpValue = 100;
  api.APIApplyEQ();
  EXPECT_DOUBLE_EQ(api.EQGains[0], 0.0);
  api.EQEnabled = 1;
  api.APIApplyEQ();
  EXPECT_DOUBLE_EQ(api.EQGains[0], 1.0);
}

TEST_F(BassBackEndTest, AnalysisDataFollowThePlayingChannelAndAreSilenceOtherwise) {
  const Fixtures& fx = Fixtures::Get();
  // Nothing loaded: silence, whatever the buffers held.
  api.FFTData.fill(1.0f);
  api.SampleData.fill(StereoSample{123, -123});
  api.ChannelLevel = 77;
  api.APIGetFFTData();
  api.APIGetSampleData();
  api.APIGetLevel();
  EXPECT_TRUE(std::all_of(api.FFTData.begin(), api.FFTData.end(), [](float v) { return v == 0.0f; }));
  EXPECT_TRUE(std::all_of(api.SampleData.begin(), api.SampleData.end(),
                          [](StereoSample s) { return s.left == 0 && s.right == 0; }));
  EXPECT_EQ(api.ChannelLevel, 0u);

  PlayEntry(fx.sineWav);
  Pull(4096);
  api.APIGetLevel();
  EXPECT_NEAR(api.ChannelLevel & 0xFFFF, 64, 1);
  EXPECT_NEAR(api.ChannelLevel >> 16, 64, 1);
  api.APIGetFFTData();
  const auto peak = std::max_element(api.FFTData.begin(), api.FFTData.end()) - api.FFTData.begin();
  EXPECT_NEAR(peak, 1000.0 * 1024 / kRate, 1);
  EXPECT_NEAR(api.FFTData[peak], 0.5, 0.1);
  api.APIGetSampleData();
  int loud = 0;
  for (const StereoSample& s : api.SampleData) loud = std::max({loud, std::abs(int{s.left}), std::abs(int{s.right})});
  EXPECT_NEAR(loud, 16384, 100);

  // After Stop the stream stays the analysis channel but reports nothing:
  // the buffers are zeroed rather than left stale.
  api.APIStop();
  api.FFTData.fill(1.0f);
  api.APIGetFFTData();
  EXPECT_EQ(api.FFTData[peak], 0.0f);
  api.APIGetLevel();
  EXPECT_EQ(api.ChannelLevel, 0u);
  api.APIGetCPU();
  EXPECT_GE(api.CPUUsage, 0);
}

// The render thread's own path: the same data as the shared buffers, from
// the channel the last operation left, into the caller's buffers.
TEST_F(BassBackEndTest, AnalysisIntoTheCallersBuffersFollowsTheOperations) {
  const Fixtures& fx = Fixtures::Get();
  std::array<float, kFFTValues> fft{};
  std::array<StereoSample, kSampleFrames> samples{};
  const auto readOnOtherThread = [&] { std::thread([&] { backEnd->BassGetAnalysisData(fft, samples); }).join(); };

  fft.fill(1.0f);
  samples.fill(StereoSample{5, 5});
  readOnOtherThread();
  EXPECT_TRUE(std::all_of(fft.begin(), fft.end(), [](float v) { return v == 0.0f; }));
  EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](StereoSample s) { return s.left == 0 && s.right == 0; }));

  PlayEntry(fx.sineWav);
  Pull(4096);
  readOnOtherThread();
  api.APIGetSampleData();
  EXPECT_EQ(std::memcmp(samples.data(), api.SampleData.data(), sizeof samples), 0);
  const auto peak = std::max_element(fft.begin(), fft.end()) - fft.begin();
  EXPECT_NEAR(peak, 1000.0 * 1024 / kRate, 1);

  api.APIStop();
  fft.fill(1.0f);
  readOnOtherThread();
  EXPECT_EQ(fft[peak], 0.0f);
}

TEST_F(BassBackEndTest, ModulePlaysItsToneAndCountsItsOwnPosition) {
  const Fixtures& fx = Fixtures::Get();
  clock.Set(777);
  PlayEntry(fx.module);
  ASSERT_EQ(api.AudioFileType, ftMusicModule) << testing::PrintToString(Texts());
  EXPECT_EQ(api.LengthSeconds, 2);  // 1.92 s
  EXPECT_EQ(api.Channels, 2);
  EXPECT_EQ(api.SampleRate, 44100);
  EXPECT_EQ(api.PlayStartTime, 777);
  EXPECT_EQ(api.MusicPositionMs, 0);
  api.BitRate = 321;
  const auto s = Pull(kRate / 2);
  EXPECT_NEAR(FrequencyOf(s, 0), bass_test::kModuleToneHz, 2.0);
  EXPECT_NEAR(FrequencyOf(s, 1), bass_test::kModuleToneHz, 2.0);

  // The library is not asked for a module's position: the deck advances
  // MusicPositionMs, a seek sets it.
  api.MusicPositionMs = 1500;
  api.APIUpdatePosition();
  EXPECT_EQ(api.PositionSeconds, 1);
  EXPECT_EQ(api.PositionPercent, 50);
  api.PositionPercent = 50;
  api.APISeek();
  EXPECT_EQ(api.MusicPositionMs, 1000);

  // Reopening a module leaves the bit rate of the last stream alone.
  PlayEntry(fx.module);
  EXPECT_EQ(api.BitRate, 321);
  const int pulled = PullUntilEnd(5 * kRate);
  EXPECT_EQ(api.SongEnded, 1);
  EXPECT_NEAR(pulled, bass_test::kModuleSeconds * kRate, 0.1 * kRate);
}

TEST_F(BassBackEndTest, CDTracksPlayFromTheImageTheEntryNames) {
  const Fixtures& fx = Fixtures::Get();
  struct Case {
    std::string track;
    std::int64_t seconds;
    double freq;
  };
  for (const Case& c : {Case{"Track01.cda", 2, 1000}, Case{"Track02.cda", 2, 500}}) {
    SCOPED_TRACE(c.track);
    api.BitRate = 99;
    PlayEntry(fx.cue + "/" + c.track);
    ASSERT_EQ(api.AudioFileType, ftCDTrack) << testing::PrintToString(Texts());
    EXPECT_EQ(api.LengthSeconds, c.seconds);
    EXPECT_EQ(api.Channels, 2);
    EXPECT_EQ(api.BitRate, 99);
    EXPECT_EQ(api.PlayerState, stPlaying);
    const auto s = Pull(kRate / 2);
    EXPECT_NEAR(FrequencyOf(s, 0), c.freq, 2.0);
    EXPECT_NEAR(FrequencyOf(s, 1), c.freq, 2.0);
  }
  volume = 50;
  PlayEntry(fx.cue + "/Track01.cda");
  Pull(kRate / 2);

  // A CD track's analysis data are its own samples (before the volume).
  api.APIGetLevel();
  EXPECT_NEAR(api.ChannelLevel & 0xFFFF, 64, 1);
  EXPECT_NEAR(api.ChannelLevel >> 16, 64, 1);
  api.APIGetFFTData();
  EXPECT_EQ(std::max_element(api.FFTData.begin(), api.FFTData.end()) - api.FFTData.begin(), 23);  // 1 kHz
  api.APIGetSampleData();
  EXPECT_NE(api.SampleData[511].left, 0);

  // Pause and resume keep the place on the disc; a seek lands in the track.
  Pull(kRate / 2);  // one second in
  api.APIPause();
  EXPECT_TRUE(Pull(1024).empty());
  api.APIResume();
  Pull(10);
  api.APIUpdatePosition();
  EXPECT_EQ(api.PositionSeconds, 1);
  api.PositionPercent = 0;
  api.APISeek();
  Pull(10);
  api.APIUpdatePosition();
  EXPECT_EQ(api.PositionSeconds, 0);

  // The end of a track is reported once its last frame was heard.
  const int pulled = PullUntilEnd(4 * kRate);
  EXPECT_EQ(api.SongEnded, 1);
  EXPECT_NEAR(pulled, 2 * kRate, 1100);

  notifier.messages.clear();
  PlayEntry(fx.cue + "/Track03.cda");  // the data track
  ASSERT_FALSE(notifier.messages.empty());
  EXPECT_EQ(notifier.messages[0].text.rfind("Can't play CD\n(error code: ", 0), 0u) << notifier.messages[0].text;
  EXPECT_EQ(api.AudioFileType, ftUnknown);
}

// One volume, one loudness: a CD track after a stream at 50 plays at 50,
// not at half of it, and reaches 100 again. Each file in turn, in this
// order, against its own level at volume 100.
TEST_F(BassBackEndTest, VolumeGivesTheSameLoudnessToStreamsModulesAndCDTracks) {
  const Fixtures& fx = Fixtures::Get();
  const std::string cd = fx.cue + "/Track01.cda";
  const auto amplitude = [this](const std::string& path, int at) {
    volume = at;
    PlayEntry(path);
    Pull(kRate / 4);  // past the encoder's delay and the module's ramp
    return bass_test::SineAmplitude(bass_test::Side(Pull(kRate / 2), 0));
  };
  const double moduleAtFull = amplitude(fx.module, 100);
  ASSERT_GT(moduleAtFull, 0.05);
  struct Case {
    std::string path;
    double full;  // its amplitude at volume 100
    int volume;
  };
  const Case cases[] = {{fx.sineMp3, 0.5, 50},     {cd, 0.5, 50},    {cd, 0.5, 100},
                        {fx.module, moduleAtFull, 50}, {cd, 0.5, 25}, {fx.sineMp3, 0.5, 100},
                        {fx.module, moduleAtFull, 25}, {cd, 0.5, 100}, {fx.sineMp3, 0.5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.path << " at " << c.volume);
    EXPECT_NEAR(amplitude(c.path, c.volume) / c.full, c.volume / 100.0, 0.01);
  }
  EXPECT_TRUE(notifier.messages.empty()) << testing::PrintToString(Texts());
}

TEST_F(BassBackEndTest, FaultyFilesGiveTheErrorBoxAndNoHang) {
  const Fixtures& fx = Fixtures::Get();
  const std::string empty = (fx.dir / "empty.mp3").string();
  std::ofstream(empty).close();
  const std::string text = (fx.dir / "text.ogg").string();
  std::ofstream(text) << "This is not an Ogg Vorbis file, only some words.\n";
  const std::string textModule = (fx.dir / "text.xm").string();
  std::ofstream(textModule) << "Extended Module: this is not one.\n";
  const std::string cutMp3 = (fx.dir / "cut.mp3").string();
  fs::copy_file(fx.sineMp3, cutMp3, fs::copy_options::overwrite_existing);
  fs::resize_file(cutMp3, 300);
  const std::string fifo = (fx.dir / "fifo.mp3").string();
  ::unlink(fifo.c_str());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

  struct Case {
    std::string path, text;
    bool libraryFailed;  // else no library call failed and the code is 0
  };
  const Case cases[] = {
      {(fx.dir / "missing.mp3").string(), "Can't create stream", true},
      {empty, "Can't create stream", true},
      {cutMp3, "Can't create stream", true},
      {text, "Can't create stream", true},
      {fifo, "Can't create stream", true},
      {textModule, "Can't load music", true},
      {(fx.dir / "missing.it").string(), "Can't load music", true},
      {"/dev/sr0/TrackAB.cda", "Can't play CD", false},
      {(fx.dir / "nodrive").string() + "/Track01.cda", "Can't play CD", true},
  };
  const std::regex box(R"(^(.*)\n\(error code: (-?[0-9]+)\)$)");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    notifier.messages.clear();
    PlayEntry(c.path);
    ASSERT_EQ(notifier.messages.size(), 2u) << testing::PrintToString(Texts());
    std::smatch m;
    ASSERT_TRUE(std::regex_match(notifier.messages[0].text, m, box)) << notifier.messages[0].text;
    EXPECT_EQ(m[1].str(), c.text);
    EXPECT_EQ(m[2].str() != "0", c.libraryFailed) << m[2].str();
    EXPECT_EQ(notifier.messages[0].caption, "Error");
    EXPECT_EQ(notifier.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(notifier.messages[1].text.rfind("Unknown File Type\n(error code: ", 0), 0u);
    EXPECT_EQ(api.AudioFileType, ftUnknown);
    EXPECT_EQ(api.PlayerState, stStopped);
    // Everything after the failure is harmless.
    api.APIUpdatePosition();
    api.APICheckEndOfSong();
    api.APIGetSampleData();
    EXPECT_EQ(api.SongEnded, 0);
  }
  ::unlink(fifo.c_str());
}

TEST_F(BassBackEndTest, UnknownTypePlaysNothingAndSaysSo) {
  PlayEntry("/music/notes.txt");
  EXPECT_EQ(api.AudioFileType, ftUnknown);
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text.rfind("Unknown File Type\n(error code: ", 0), 0u);
  EXPECT_EQ(api.PlayerState, stStopped);
}

TEST_F(BassBackEndTest, AStreamAndAModuleStayAllocatedTogether) {
  // Opening a new stream frees only the previous stream; freeing at the end
  // releases both kinds (TearDown's APIFreeAudio, then a fresh init works).
  const Fixtures& fx = Fixtures::Get();
  PlayEntry(fx.sineWav);
  PlayEntry(fx.rampWav);
  const auto s = Pull(100);
  EXPECT_TRUE(std::equal(s.begin(), s.end(), fx.ramp.begin()));
  api.APIFreeAudio();
  ASSERT_TRUE(BASS_SetOutput("pull"));
  api.CurrentAudioAPI.LoadProc();
  EXPECT_TRUE(notifier.messages.empty()) << testing::PrintToString(Texts());
}

// A machine without a sound device: the init error box, start-up goes on,
// and nothing later crashes or hangs.
TEST(BassNoSoundDevice, ReportsTheInitFailureAndStaysHarmless) {
  const ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  Registered r;
  QuillmarkAudioApi& api = r.api;
  const FakeNotifier& notifier = r.notifier;
  ASSERT_TRUE(BASS_SetOutput("sdl"));
  ASSERT_TRUE(api.SelectAudioAPI(1));
  api.CurrentAudioAPI.LoadProc();
  ASSERT_FALSE(notifier.messages.empty());
  EXPECT_EQ(notifier.messages[0].text.rfind("Can't initialize digital sound system\n(error code: ", 0), 0u)
      << notifier.messages[0].text;
  EXPECT_EQ(notifier.messages[0].caption, "Error");
  EXPECT_FALSE(r.backEnd->ProgramMustEnd());

  api.CurrentPlaylistEntry = Entry(Fixtures::Get().sineWav);
  api.APIOpenFile();
  api.EQEnabled = 1;
  api.APIEnableEQ();
  api.APIApplyEQ();
  api.APIPlay();
  api.APISetVolume();
  api.APISetBalance();
  api.APISeek();
  api.APIUpdatePosition();
  api.APICheckEndOfSong();
  api.APIGetSampleData();
  api.APIGetFFTData();
  api.APIGetLevel();
  api.APIGetCPU();
  api.APIPause();
  api.APIResume();
  api.APIStop();
  api.APIDisableEQ();
  api.APIFreeAudio();
  EXPECT_EQ(api.AudioFileType, ftUnknown);
  EXPECT_EQ(api.ChannelLevel, 0u);
  std::vector<std::string> firstLines;
  for (const auto& m : notifier.messages) firstLines.push_back(m.text.substr(0, m.text.find('\n')));
  EXPECT_EQ(firstLines, (std::vector<std::string>{"Can't initialize digital sound system", "Can't initialize CD system",
                                                  "Can't create stream", "Unknown File Type"}));
}

// The player never opens the recording input (on Linux, the user's
// microphone). SDL's disk driver reads its capture device from a file: here
// a FIFO, held open by the test so that opening it would not block, and
// looked for among the descriptors after start-up and while each kind of
// file plays, in real time.
class BassRecordingInputTest : public BassBackEndTest {
 protected:
  BassRecordingInputTest()
      : folder_(Fixtures::Get().dir / ("recording-" + std::to_string(::getpid()))),
        input_((fs::create_directories(folder_), folder_ / "capture.fifo").string()),
        driver_("SDL_AUDIODRIVER", "disk"),
        outputFile_("SDL_DISKAUDIOFILE", (folder_ / "output.raw").string()),
        inputFile_("SDL_DISKAUDIOFILEIN", input_) {
    output = "sdl";
    ::unlink(input_.c_str());
    if (::mkfifo(input_.c_str(), 0600) == 0) holder_ = ::open(input_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  }
  ~BassRecordingInputTest() override { fs::remove_all(folder_); }

  void TearDown() override {
    // The FIFO's only writer goes first: a capture thread reading it would
    // otherwise wait for data forever, and closing the library with it.
    if (holder_ >= 0) ::close(holder_);
    holder_ = -1;
    BassBackEndTest::TearDown();
  }

  const fs::path folder_;
  const std::string input_;
  int holder_ = -1;

 private:
  const ScopedEnv driver_, outputFile_, inputFile_;
};

TEST_F(BassRecordingInputTest, NoDescriptorRefersToItAfterStartUpAndPlay) {
  ASSERT_GE(holder_, 0) << "no FIFO";
  EXPECT_EQ(testing_audio::DescriptorsOn("self", input_, holder_), 0) << "after start-up";
  const Fixtures& fx = Fixtures::Get();
  for (const std::string& path : {fx.sineMp3, fx.module, fx.cue + "/Track01.cda"}) {
    SCOPED_TRACE(path);
    PlayEntry(path);
    ASSERT_NE(api.AudioFileType, ftUnknown) << testing::PrintToString(Texts());
    // Played for real: the analysis sees the file's own sound.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    do {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      api.APIGetLevel();
    } while (api.ChannelLevel == 0 && std::chrono::steady_clock::now() < deadline);
    EXPECT_NE(api.ChannelLevel, 0u);
    api.APIGetFFTData();
    api.APIGetSampleData();
    EXPECT_EQ(testing_audio::DescriptorsOn("self", input_, holder_), 0);
  }
  api.APIStop();
  EXPECT_EQ(testing_audio::DescriptorsOn("self", input_, holder_), 0) << "after stop";
  EXPECT_TRUE(notifier.messages.empty()) << testing::PrintToString(Texts());
}


// After a pause long enough for the output to let its device go, a resume
// that cannot open the device again says so and leaves the player stopped.
class BassResumeDeviceTest : public BassBackEndTest {
 protected:
  BassResumeDeviceTest()
      : folder_(Fixtures::Get().dir / ("resume-" + std::to_string(::getpid()))),
        driver_("SDL_AUDIODRIVER", "disk"),
        outputFile_("SDL_DISKAUDIOFILE", (fs::create_directories(folder_), folder_ / "output.raw").string()) {
    output = "sdl";
  }
  ~BassResumeDeviceTest() override { fs::remove_all(folder_); }

  const fs::path folder_;

 private:
  const ScopedEnv driver_, outputFile_;
};

TEST_F(BassResumeDeviceTest, AResumeWhoseDeviceCannotOpenIsSaid) {
  PlayEntry(Fixtures::Get().sineMp3);
  ASSERT_EQ(api.AudioFileType, ftStream) << testing::PrintToString(Texts());
  api.APIPause();
  std::this_thread::sleep_for(std::chrono::milliseconds(1600));  // the device goes a second after the pause
  const ScopedEnv unwritable("SDL_DISKAUDIOFILE", (folder_ / "no-such-folder" / "output.raw").string());
  api.APIResume();
  ASSERT_EQ(notifier.messages.size(), 1u);
  EXPECT_EQ(notifier.messages[0].text.rfind("Can't play stream\n(error code: ", 0), 0u) << notifier.messages[0].text;
  EXPECT_EQ(api.PlayerState, stStopped);
}

}  // namespace
}  // namespace vantrel
