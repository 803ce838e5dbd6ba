// Playback through the pull-mode output: each format's tone, units and
// positions, pause, seek, the end, gains.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <thread>

#include "BassTestSupport.h"

namespace vantrel::bass_test {
namespace {

std::string SineWav() {
  return Fixture("sine1k.wav", [](const std::string& p) { WriteWav(p, 44100, 2, Sine(44100, 2, 2.0, 1000, 0.5)); });
}
std::string MonoWav() {
  return Fixture("sine1k_mono22050.wav", [](const std::string& p) { WriteWav(p, 22050, 1, Sine(22050, 1, 2.0, 1000, 0.5)); });
}
std::string OnsetWav() {
  return Fixture("onset.wav",
                 [](const std::string& p) { WriteWav(p, 44100, 2, SilenceThenSine(44100, 2, 1.0, 1.0, 1000, 0.5)); });
}
constexpr long kRampFrames = 10001;  // odd, and not a multiple of any block size
std::string RampWav() {
  return Fixture("ramp.wav", [](const std::string& p) { WriteWav(p, 44100, 2, Ramp(44100, kRampFrames)); });
}

// A copy of an MP3 with a large ID3v2 tag in front (a 100 kB comment, more
// than the decoder reads at once) and an ID3v1 tag at the end, written by
// mutagen (Debian's, hence /usr/bin/python3): the decoder must skip both.
std::string WithLargeTags(const std::string& mp3, const std::string& name) {
  return Fixture(name, [&](const std::string& p) {
    std::filesystem::copy_file(mp3, p);
    const std::string script =
        "from mutagen.id3 import ID3, COMM, TIT2; t = ID3(); t.add(TIT2(encoding=3, text='Tone')); "
        "t.add(COMM(encoding=3, lang='eng', desc='', text='x' * 100000)); t.save('" + p + "', v1=2)";
    if (std::system(("/usr/bin/python3 -c \"" + script + "\"").c_str()) != 0)
      throw std::runtime_error("mutagen could not tag " + p);
  });
}

struct FormatCase {
  const char* name;
  std::function<std::string()> file;
  bool module;
  int channels;
  double seconds;    // length
  double length_tolerance;
  double frequency;  // of the tone
  double amplitude;  // 0 = not checked (a module's mix level is the renderer's)
};

class FormatTest : public PullTest, public ::testing::WithParamInterface<FormatCase> {};

// Every format plays its tone at the right frequency and level on both
// sides, and its length comes out in bytes of the 44100 Hz 16-bit sound.
TEST_P(FormatTest, PlaysToneOnBothSides) {
  const FormatCase& c = GetParam();
  const std::string path = c.file();
  DWORD handle = 0;
  if (c.module) {
    handle = BASS_MusicLoad(FALSE, path.c_str(), 0, 0, BASS_MUSIC_RAMP | BASS_MUSIC_CALCLEN);
    ASSERT_NE(handle, 0u) << BASS_ErrorGetCode();
    EXPECT_NEAR(BASS_ChannelBytes2Seconds(handle, BASS_MusicGetLength(handle, TRUE)), c.seconds, c.length_tolerance);
    ASSERT_TRUE(BASS_MusicPlay(handle));
  } else {
    handle = BASS_StreamCreateFile(FALSE, path.c_str(), 0, 0, 0);
    ASSERT_NE(handle, 0u) << BASS_ErrorGetCode();
    const QWORD length = BASS_StreamGetLength(handle);
    EXPECT_EQ(length % (2 * c.channels), 0u);
    EXPECT_NEAR(BASS_ChannelBytes2Seconds(handle, length), c.seconds, c.length_tolerance);
    ASSERT_TRUE(BASS_StreamPlay(handle, FALSE, 0));
  }
  EXPECT_EQ(BASS_ChannelGetFlags(handle), c.channels == 1 ? DWORD{BASS_SAMPLE_MONO} : 0u);
  const Samples heard = Pull(22050);
  const auto left = Side(heard, 0, 4410), right = Side(heard, 1, 4410);
  EXPECT_NEAR(Frequency(left), c.frequency, c.frequency * 0.005);
  EXPECT_NEAR(Frequency(right), c.frequency, c.frequency * 0.005);
  if (c.amplitude > 0) {
    EXPECT_NEAR(SineAmplitude(left), c.amplitude, 0.02);
    EXPECT_NEAR(SineAmplitude(right), c.amplitude, 0.02);
  } else {
    EXPECT_GT(SineAmplitude(left), 0.05);
    EXPECT_NEAR(SineAmplitude(left), SineAmplitude(right), 0.01);
  }
  if (c.channels == 1) {
    EXPECT_EQ(left, right);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, FormatTest,
    ::testing::Values(
        FormatCase{"wav", SineWav, false, 2, 2.0, 0.001, 1000, 0.5},
        FormatCase{"mp3", [] { return Mp3From(SineWav(), "sine1k.mp3"); }, false, 2, 2.0, 0.001, 1000, 0.5},
        FormatCase{"mp3_with_large_tags", [] { return WithLargeTags(Mp3From(SineWav(), "sine1k.mp3"), "sine1k_tagged.mp3"); },
                   false, 2, 2.0, 0.001, 1000, 0.5},
        FormatCase{"mp2", [] { return Mp2From(SineWav(), "sine1k.mp2"); }, false, 2, 2.0, 0.05, 1000, 0.5},
        FormatCase{"ogg", [] { return OggFrom(SineWav(), "sine1k.ogg"); }, false, 2, 2.0, 0.001, 1000, 0.5},
        FormatCase{"mono_wav_22050", MonoWav, false, 1, 2.0, 0.001, 1000, 0.5},
        // lame's mono encoding of this tone is 5% low (the mpg123 program decodes the same level)
        FormatCase{"mono_mp3_22050", [] { return Mp3From(MonoWav(), "sine1k_mono22050.mp3", "-m m -b 64"); }, false, 1,
                   2.0, 0.001, 1000, 0.475},
        FormatCase{"mono_ogg_22050", [] { return OggFrom(MonoWav(), "sine1k_mono22050.ogg"); }, false, 1, 2.0, 0.001,
                   1000, 0.5},
        FormatCase{"module", ModuleFixture, true, 2, kModuleSeconds, 0.03, kModuleToneHz, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// What was decoded ahead is not what was heard: the position counts only
// the frames the output took, exactly, and they are the file's frames.
TEST_F(PullTest, PositionIsWhatWasHeard) {
  const Samples ramp = Ramp(44100, kRampFrames);
  HSTREAM s = PlayStream(RampWav());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the decoder runs ahead meanwhile
  EXPECT_EQ(BASS_ChannelGetPosition(s), 0u);
  const Samples heard = Pull(1000);
  EXPECT_EQ(BASS_ChannelGetPosition(s), 4000u);
  EXPECT_TRUE(std::equal(heard.begin(), heard.end(), ramp.begin()));
}

// The end turns up once, right after the last frame was heard, and stays.
TEST_F(PullTest, EndComesAfterTheLastFrame) {
  const Samples ramp = Ramp(44100, kRampFrames);
  HSTREAM s = PlayStream(RampWav());
  ASSERT_EQ(BASS_StreamGetLength(s), QWORD{4 * kRampFrames});
  Pull(kRampFrames - 1);
  EXPECT_EQ(BASS_ChannelIsActive(s), DWORD{BASS_ACTIVE_PLAYING});
  const Samples last = Pull(1);
  EXPECT_EQ(last[0], ramp[2 * (kRampFrames - 1)]);
  EXPECT_EQ(BASS_ChannelIsActive(s), DWORD{BASS_ACTIVE_STOPPED});
  EXPECT_EQ(BASS_ChannelGetPosition(s), QWORD{4 * kRampFrames});
  const Samples after = Pull(5000);
  EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](std::int16_t v) { return v == 0; }));
  EXPECT_EQ(BASS_ChannelIsActive(s), DWORD{BASS_ACTIVE_STOPPED});
  // Playing an ended stream starts it again.
  ASSERT_TRUE(BASS_StreamPlay(s, FALSE, 0));
  EXPECT_EQ(Pull(1)[0], ramp[0]);
}

TEST_F(PullTest, EndWithinOneLargePull) {
  HSTREAM s = PlayStream(RampWav());
  const Samples heard = Pull(3 * kRampFrames);
  EXPECT_EQ(BASS_ChannelIsActive(s), DWORD{BASS_ACTIVE_STOPPED});
  EXPECT_NE(heard[2 * (kRampFrames - 1)], 0);
  EXPECT_TRUE(std::all_of(heard.begin() + 2 * kRampFrames, heard.end(), [](std::int16_t v) { return v == 0; }));
}

// Pausing all output or the channel keeps the position; playback goes on
// with the very next frame.
TEST_F(PullTest, PauseAndResumeKeepThePosition) {
  const Samples ramp = Ramp(44100, kRampFrames);
  HSTREAM s = PlayStream(RampWav());
  Pull(3000);
  ASSERT_TRUE(BASS_Pause());
  Samples none(200);
  EXPECT_EQ(BASS_PullFrames(none.data(), 100), 0u);
  EXPECT_EQ(BASS_ChannelGetPosition(s), 12000u);
  ASSERT_TRUE(BASS_Start());
  EXPECT_EQ(Pull(1)[0], ramp[2 * 3000]);

  ASSERT_TRUE(BASS_ChannelPause(s));
  EXPECT_EQ(BASS_ChannelIsActive(s), DWORD{BASS_ACTIVE_PAUSED});
  const Samples silent = Pull(500);
  EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](std::int16_t v) { return v == 0; }));
  EXPECT_EQ(BASS_ChannelGetPosition(s), 12004u);
  ASSERT_TRUE(BASS_ChannelResume(s));
  EXPECT_EQ(Pull(1)[0], ramp[2 * 3001]);
}

// A stopped stream stays stopped by Resume, and plays on from where it
// stopped.
TEST_F(PullTest, StopKeepsThePositionForTheNextPlay) {
  const Samples ramp = Ramp(44100, kRampFrames);
  HSTREAM s = PlayStream(RampWav());
  Pull(2000);
  ASSERT_TRUE(BASS_ChannelStop(s));
  EXPECT_FALSE(BASS_ChannelResume(s));
  EXPECT_EQ(BASS_ErrorGetCode(), DWORD{BASS_ERROR_NOPAUSE});
  EXPECT_EQ(BASS_ChannelIsActive(s), DWORD{BASS_ACTIVE_STOPPED});
  EXPECT_EQ(BASS_ChannelGetPosition(s), 8000u);
  ASSERT_TRUE(BASS_StreamPlay(s, FALSE, 0));
  EXPECT_EQ(Pull(1)[0], ramp[2 * 2000]);
  ASSERT_TRUE(BASS_StreamPlay(s, TRUE, 0));  // flush: from the start
  EXPECT_EQ(Pull(1)[0], ramp[0]);
}

// Byte offsets are frame-aligned: an odd offset must not swap the sides.
TEST_F(PullTest, PositionsAreFrameAligned) {
  const Samples ramp = Ramp(44100, kRampFrames);
  HSTREAM s = PlayStream(RampWav());
  ASSERT_TRUE(BASS_ChannelSetPosition(s, 4001));
  EXPECT_EQ(BASS_ChannelGetPosition(s), 4000u);
  const Samples heard = Pull(1);
  EXPECT_EQ(heard[0], ramp[2000]);
  EXPECT_EQ(heard[1], ramp[2001]);
  EXPECT_EQ(BASS_ChannelSeconds2Bytes(s, 1.5 / 44100), 4u);
  EXPECT_EQ(BASS_ChannelSeconds2Bytes(s, 2.3), QWORD{101430 * 4});
  EXPECT_FALSE(BASS_ChannelSetPosition(s, 4 * kRampFrames + 4));
  EXPECT_EQ(BASS_ErrorGetCode(), DWORD{BASS_ERROR_POSITION});

  HSTREAM mono = BASS_StreamCreateFile(FALSE, MonoWav().c_str(), 0, 0, 0);
  EXPECT_EQ(BASS_StreamGetLength(mono), QWORD{88200 * 2});
  EXPECT_EQ(BASS_ChannelSeconds2Bytes(mono, 0.5), QWORD{22050 * 2});
  EXPECT_DOUBLE_EQ(BASS_ChannelBytes2Seconds(mono, 88200), 1.0);
}

struct SeekCase {
  const char* name;
  std::function<std::string()> file;
  long tolerance;  // frames: one buffer for the lossy decoders
};

class SeekTest : public PullTest, public ::testing::WithParamInterface<SeekCase> {};

// After a seek the next frames heard are the file's frames at the target:
// a tone that starts at 1.0 s is heard 0.1 s after a seek to 0.9 s, also
// when seeking back.
TEST_P(SeekTest, LandsWithinOneBuffer) {
  HSTREAM s = PlayStream(GetParam().file());
  Pull(30000);  // into the tone
  for (int round = 0; round < 2; ++round) {
    const QWORD target = BASS_ChannelSeconds2Bytes(s, 0.9);
    ASSERT_EQ(target, QWORD{39690 * 4});
    ASSERT_TRUE(BASS_ChannelSetPosition(s, target));
    EXPECT_EQ(BASS_ChannelGetPosition(s), target);
    const long onset = Onset(Pull(13230), 1000);
    EXPECT_NEAR(onset, 4411, GetParam().tolerance) << "round " << round;
    EXPECT_EQ(BASS_ChannelGetPosition(s), target + 13230 * 4);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, SeekTest,
                         ::testing::Values(SeekCase{"wav", OnsetWav, 1},
                                           SeekCase{"mp3", [] { return Mp3From(OnsetWav(), "onset.mp3"); }, 1024},
                                           SeekCase{"mp3_with_large_tags",
                                                    [] { return WithLargeTags(Mp3From(OnsetWav(), "onset.mp3"), "onset_tagged.mp3"); },
                                                    1024},
                                           SeekCase{"ogg", [] { return OggFrom(OnsetWav(), "onset.ogg"); }, 1024}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GainCase {
  const char* name;
  int volume, pan, master;
  double left, right;
};

class GainTest : public PullTest, public ::testing::WithParamInterface<GainCase> {};

// Channel volume, pan and the master volume scale each side.
TEST_P(GainTest, ScalesEachSide) {
  const GainCase& c = GetParam();
  const Samples ramp = Ramp(44100, kRampFrames);
  HSTREAM s = PlayStream(RampWav());
  ASSERT_TRUE(BASS_ChannelSetAttributes(s, BASS_ATTRIB_KEEP, c.volume, c.pan));
  ASSERT_TRUE(BASS_SetVolume(static_cast<DWORD>(c.master)));
  const Samples heard = Pull(8000);
  // The gains are binary fractions, so the products are exact and their
  // rounding (to nearest, halves to even: 2.5 gives 2, 1.5 gives 2) shows.
  for (long i = 0; i < 8000; ++i) {
    ASSERT_EQ(heard[2 * i], std::nearbyint(ramp[2 * i] * c.left)) << i;
    ASSERT_EQ(heard[2 * i + 1], std::nearbyint(ramp[2 * i + 1] * c.right)) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Attributes, GainTest,
                         ::testing::Values(GainCase{"unity", 100, 0, 100, 1.0, 1.0},
                                           GainCase{"half_volume", 50, 0, 100, 0.5, 0.5},
                                           GainCase{"silent", 0, 0, 100, 0.0, 0.0},
                                           GainCase{"full_left", 100, -100, 100, 1.0, 0.0},
                                           GainCase{"half_right", 100, 50, 100, 0.5, 1.0},
                                           GainCase{"master_half", 100, 0, 50, 0.5, 0.5},
                                           GainCase{"all_three", 50, -50, 50, 0.25, 0.125}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PullTest, AttributesOutsideTheirRangesAreRefused) {
  HSTREAM s = PlayStream(RampWav());
  for (auto [freq, volume, pan] : {std::tuple{22050, -1, -101}, {-1, 101, -101}, {-1, -2, -101}, {-1, -1, 101}, {-1, -1, -102}}) {
    EXPECT_FALSE(BASS_ChannelSetAttributes(s, freq, volume, pan)) << freq << " " << volume << " " << pan;
    EXPECT_EQ(BASS_ErrorGetCode(), DWORD{BASS_ERROR_ILLPARAM});
  }
  EXPECT_FALSE(BASS_SetVolume(101));
}

// Modules: played once, positions in bytes, seeks in the seconds form.
TEST_F(PullTest, ModuleSeeksInSeconds) {
  HMUSIC m = BASS_MusicLoad(FALSE, ModuleFixture().c_str(), 0, 0, BASS_MUSIC_RAMP | BASS_MUSIC_CALCLEN);
  ASSERT_NE(m, 0u) << BASS_ErrorGetCode();
  EXPECT_EQ(BASS_MusicGetLength(m, FALSE), 1u);  // orders
  ASSERT_TRUE(BASS_MusicPlay(m));
  // Second 1 with 0xFFFF in the high half, widened with its sign.
  const QWORD seconds_form = static_cast<QWORD>(static_cast<std::int64_t>(static_cast<std::int32_t>(0xFFFF0001u)));
  ASSERT_TRUE(BASS_ChannelSetPosition(m, seconds_form));
  EXPECT_EQ(BASS_ChannelGetPosition(m), QWORD{44100 * 4});
  Pull(44100);
  EXPECT_EQ(BASS_ChannelIsActive(m), DWORD{BASS_ACTIVE_STOPPED});  // 1.92 s long: it ended once
  EXPECT_FALSE(BASS_ChannelSetPosition(m, static_cast<QWORD>(static_cast<std::int64_t>(static_cast<std::int32_t>(0xFFFF0009u)))));
}

}  // namespace
}  // namespace vantrel::bass_test
