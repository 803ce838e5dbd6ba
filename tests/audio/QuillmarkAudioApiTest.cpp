/*
 * Checks the registry of audio back ends and the conversions beside it. A back end is registered
 * in a numbered slot and then selected, which makes its entry current; the playback operations are
 * separate slots that may be called while unbound. The remaining tests cover hours, minutes and
 * seconds, and the mapping of equaliser sliders to gains.
 */
#include "audio/QuillmarkAudioApi.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(AudioApiRegistry, StartsEmptyAndEveryUnboundSlotIsSafe) {
  QuillmarkAudioApi api;
  EXPECT_EQ(api.AudioAPICount, 0);
  EXPECT_EQ(api.CurrentAudioAPIIndex, -1);
  EXPECT_EQ(api.AudioFileType, ftUnknown);
  EXPECT_EQ(api.PlayerState, stPlaying);
  for (const AudioOperation* op : {&api.APIOpenFile, &api.APIPlay, &api.APIPause, &api.APIResume, &api.APIStop,
                                   &api.APISeek, &api.APISetVolume, &api.APISetBalance, &api.APIUpdatePosition,
                                   &api.APICheckEndOfSong, &api.APIEnableEQ, &api.APIDisableEQ, &api.APIApplyEQ,
                                   &api.APIGetSampleData, &api.APIGetFFTData, &api.APIGetLevel, &api.APIGetCPU,
                                   &api.APIFreeAudio}) {
    EXPECT_FALSE(op->IsBound());
    (*op)();
  }
  // The calls above went through unbound slots, so they must have left the player's state as it
  // was.
  EXPECT_EQ(api.PlayerState, stPlaying);
  EXPECT_EQ(api.SongEnded, 0);
}

TEST(AudioApiRegistry, SelectTakesOnlyUsedEntriesInRange) {
  QuillmarkAudioApi api;
  int loads = 0;
  ASSERT_TRUE(api.RegisterAudioAPI(1, {[&] { ++loads; }, "dev", "name", "1.6", "bass.dll"}));
  EXPECT_EQ(api.AudioAPICount, 1);

  struct Case { std::int32_t index; bool selected; };
  // Slots 0, 2 and 9 are in range but empty; -1, 10 and 1 << 30 are out of range.
  for (Case c : {Case{0, false}, Case{2, false}, Case{9, false}, Case{-1, false}, Case{10, false},
                 Case{1 << 30, false}}) {
    EXPECT_EQ(api.SelectAudioAPI(c.index), c.selected) << c.index;
    EXPECT_EQ(api.CurrentAudioAPIIndex, -1) << c.index;
  }
  ASSERT_TRUE(api.SelectAudioAPI(1));
  EXPECT_EQ(api.CurrentAudioAPIIndex, 1);
  EXPECT_EQ(api.CurrentAudioAPI.APIName, "name");
  EXPECT_EQ(api.CurrentAudioAPI.APIDLLFilename, "bass.dll");
  api.CurrentAudioAPI.LoadProc();
  // One load after the explicit call shows that neither registering nor selecting runs LoadProc.
  EXPECT_EQ(loads, 1);
  // A refused selection keeps the earlier choice.
  EXPECT_FALSE(api.SelectAudioAPI(0));
  EXPECT_EQ(api.CurrentAudioAPIIndex, 1);
}

TEST(AudioApiRegistry, RegisteringTheSameSlotTwiceCountsOnce) {
  QuillmarkAudioApi api;
  api.RegisterAudioAPI(1, {[] {}, "", "a", "", ""});
  api.RegisterAudioAPI(1, {[] {}, "", "b", "", ""});
  EXPECT_EQ(api.AudioAPICount, 1);
  EXPECT_FALSE(api.RegisterAudioAPI(10, {[] {}, "", "", "", ""}));
}

TEST(AudioApiTime, SecondsToHMSAndBack) {
  struct Case { std::int64_t total; std::int32_t h, m, s; };
  // Hours are not capped, and totals may exceed 32 bits: 2^33 = 2386092 * 3600 + 56 * 60 + 32.
  for (Case c : {Case{3725, 1, 2, 5}, Case{59, 0, 0, 59}, Case{0, 0, 0, 0}, Case{3600, 1, 0, 0},
                 Case{359999, 99, 59, 59}, Case{std::int64_t{1} << 33, 2386092, 56, 32}}) {
    // Starting at -1 exposes an output that is never written, even where 0 is expected.
    std::int32_t h = -1, m = -1, s = -1;
    SecondsToHMS(h, m, s, c.total);
    EXPECT_EQ(h, c.h) << c.total;
    EXPECT_EQ(m, c.m) << c.total;
    EXPECT_EQ(s, c.s) << c.total;
    std::int64_t back = -1;
    HMSToSeconds(h, m, s, back);
    EXPECT_EQ(back, c.total);
  }
}

TEST(AudioApiGains, SliderValuesMapToMinusOneToPlusOne) {
  struct Case { std::int32_t value; double gain; };
  for (Case c : {Case{0, -1.0}, Case{50, 0.0}, Case{100, 1.0}, Case{75, 0.5}, Case{1, -0.98}}) {
    EXPECT_DOUBLE_EQ(SliderValueToGain(c.value), c.gain) << c.value;
  }
  QuillmarkAudioApi api;
  api.EQPreAmpValue = 100;
  api.EQBandValues = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90};
  ComputeEQGains(api);
  EXPECT_DOUBLE_EQ(api.EQGains[0], 1.0);
  EXPECT_DOUBLE_EQ(api.EQGains[1], -1.0);
  EXPECT_DOUBLE_EQ(api.EQGains[6], 0.0);
  // EQGains[0] is the preamp, so band i lands in slot i + 1: the last band's 90 gives (90 - 50) /
  // 50 = 0.8.
  EXPECT_DOUBLE_EQ(api.EQGains[10], 0.8);
}

}  // namespace
}  // namespace vantrel
