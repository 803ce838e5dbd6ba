// The deck's display texts and lights apart from drawing: the time windows'
// texts in both modes with the pause blink, and the stopped-lights pattern.
#include "app/DeckDisplayCore.h"

#include <gtest/gtest.h>

#include "audio/QuillmarkAudioApi.h"

namespace vantrel {
namespace {

// Runs the deck's display helpers on plain values, with no window open. A test fills a
// QuillmarkAudioApi record with position and length, calls the helper and compares the returned
// texts or frame numbers. The helpers keep no state between calls in view here: blink phase and
// light step belong to the caller, who hands them in again on the next tick. Each TimeCase is one
// row for MakeSongTimeTexts, with the inputs first and the expected results after them.
struct TimeCase {
  const char* name;
  std::uint8_t mode;
  std::int32_t h, m, s;  // position of the last tick
  std::int64_t length;
  std::uint8_t pausePressed;
  std::uint8_t phaseBefore;
  const char* time;
  const char* total;
  bool showBlank;
  std::uint8_t phaseAfter;
};

class SongTimeTextsTest : public testing::TestWithParam<TimeCase> {};

TEST_P(SongTimeTextsTest, ShowsTimeAndLength) {
  const TimeCase& c = GetParam();
  QuillmarkAudioApi audio;
  audio.PositionH = c.h;
  audio.PositionM = c.m;
  audio.PositionS = c.s;
  audio.LengthSeconds = c.length;
  std::uint8_t phase = c.phaseBefore;

  // The phase goes in by reference and comes back flipped when pause is pressed, so it has to be a
  // local copy that can be compared afterwards.
  const SongTimeTexts texts = MakeSongTimeTexts(audio, c.mode, c.pausePressed, phase);

  EXPECT_EQ(texts.TimeText, c.time);
  EXPECT_EQ(texts.TotalTimeText, c.total);
  EXPECT_EQ(texts.ShowBlank, c.showBlank);
  EXPECT_EQ(phase, c.phaseAfter);
  // The call also stores both texts in the player state; these must match the returned ones.
  EXPECT_EQ(audio.TimeText, texts.TimeText);
  EXPECT_EQ(audio.TotalTimeText, texts.TotalTimeText);
}

// 1:02:03, or 3723 seconds. The hour makes the cases show that only minutes and seconds reach the
// text.
constexpr std::int64_t k1h2m3s = 3600 + 2 * 60 + 3;

// Remaining time is length minus position, cut to minutes and seconds: 3723 - 5 = 3718 s is
// 1:01:58 and shows "-01:58". A position of 4:10 (250 s) in a 200 s song is held at the length,
// giving "+03:20" or "-00:00", and a length of -1 counts as zero. The blank pause phase has a plus
// even in remaining mode.
INSTANTIATE_TEST_SUITE_P(
    Modes, SongTimeTextsTest,
    testing::Values(
        TimeCase{"ElapsedWithinTheHourOnly", 0, 1, 0, 5, k1h2m3s, 0, 0, "+00:05", "+02:03", false, 0},
        TimeCase{"Remaining", 1, 0, 0, 10, 200, 0, 0, "-03:10", "+03:20", false, 0},
        TimeCase{"RemainingPastAnHour", 1, 0, 0, 5, k1h2m3s, 0, 0, "-01:58", "+02:03", false, 0},
        TimeCase{"StartOfSong", 0, 0, 0, 0, 61, 0, 0, "+00:00", "+01:01", false, 0},
        TimeCase{"LastSecondOfThreeHours", 0, 2, 59, 59, 4 * 3600, 0, 0, "+59:59", "+00:00", false, 0},
        TimeCase{"PastTheLengthShowsTheLength", 0, 0, 4, 10, 200, 0, 0, "+03:20", "+03:20", false, 0},
        TimeCase{"PastTheLengthRemainingIsZero", 1, 0, 4, 10, 200, 0, 0, "-00:00", "+03:20", false, 0},
        TimeCase{"UnmeasuredLengthNeverNegative", 1, 0, 0, 7, -1, 0, 0, "-00:00", "+00:00", false, 0},
        TimeCase{"UnknownModeCountsUp", 7, 0, 1, 2, 200, 0, 0, "+01:02", "+03:20", false, 0},
        TimeCase{"PauseBlankPhase", 0, 0, 0, 10, 200, 1, 0, "+  :  ", "+03:20", true, 1},
        TimeCase{"PauseDigitPhase", 0, 0, 0, 10, 200, 1, 1, "+00:10", "+03:20", true, 0},
        TimeCase{"PauseBlankPhaseRemainingShowsPlus", 1, 0, 0, 10, 200, 1, 0, "+  :  ", "+03:20", true, 1},
        TimeCase{"NoPauseLeavesThePhase", 0, 0, 0, 10, 200, 0, 1, "+00:10", "+03:20", false, 1}),
    [](const testing::TestParamInfo<TimeCase>& info) { return std::string(info.param.name); });

TEST(SongTimeTexts, SetsTheLengthFieldsOfThePlayerState) {
  QuillmarkAudioApi audio;
  audio.LengthSeconds = k1h2m3s;
  std::uint8_t phase = 0;
  // The returned texts are dropped on purpose: the split of the length into hours, minutes and
  // seconds is a side effect on the record.
  MakeSongTimeTexts(audio, 0, 0, phase);
  EXPECT_EQ(audio.LengthH, 1);
  EXPECT_EQ(audio.LengthM, 2);
  EXPECT_EQ(audio.LengthS, 3);
}

TEST(SongTimeTexts, PauseAlternatesOneTickEach) {
  QuillmarkAudioApi audio;
  audio.PositionS = 10;
  audio.LengthSeconds = 200;
  std::uint8_t phase = 0;
  std::vector<std::string> shown;
  // One phase variable lives through all four calls; resetting it inside the loop would show the
  // blank text every time.
  for (int tick = 0; tick < 4; ++tick) shown.push_back(MakeSongTimeTexts(audio, 0, 1, phase).TimeText);
  EXPECT_EQ(shown, (std::vector<std::string>{"+  :  ", "+00:10", "+  :  ", "+00:10"}));
}

TEST(FileTypeEffect, EightStepsSweepThenTwoFlashes) {
  // MP3 0 off / 2 on, MOD 4 / 6, CD 8 / 10.
  const std::array<std::int32_t, 3> expected[8] = {{0, 4, 8},  {2, 4, 8}, {2, 6, 8},  {2, 6, 10},
                                                   {0, 4, 8},  {2, 6, 10}, {0, 4, 8}, {2, 6, 10}};
  std::int32_t step = 0;
  // Sixteen ticks cover the eight steps twice, which proves that step 7 is followed by step 0.
  for (int tick = 0; tick < 16; ++tick) {
    EXPECT_EQ(FileTypeEffectFrames(step), expected[tick % 8]) << "tick " << tick;
    step = NextFileTypeEffectStep(step);
  }
  // A step outside 0 to 7 draws like step 0 and is followed by step 0, so a bad value cannot index
  // past the pattern.
  EXPECT_EQ(FileTypeEffectFrames(-3), expected[0]);
  EXPECT_EQ(NextFileTypeEffectStep(99), 0);
}

TEST(MonoStereo, LightsByChannelCount) {
  std::int32_t mono = -1, stereo = -1;
  ASSERT_TRUE(MonoStereoFrames(1, mono, stereo));
  EXPECT_EQ(mono, 2);
  EXPECT_EQ(stereo, 1);
  ASSERT_TRUE(MonoStereoFrames(2, mono, stereo));
  EXPECT_EQ(mono, 3);
  EXPECT_EQ(stereo, 0);
  // The -1 marks show that a refused channel count leaves the caller's value unwritten.
  mono = stereo = -1;
  EXPECT_FALSE(MonoStereoFrames(0, mono, stereo));
  EXPECT_FALSE(MonoStereoFrames(6, mono, stereo));
  EXPECT_EQ(mono, -1);
}

TEST(DisplayModes, ClicksAlternateAndAStrayModeGoesBackToZero) {
  EXPECT_EQ(NextDisplayMode(0), 1);
  EXPECT_EQ(NextDisplayMode(1), 0);
  EXPECT_EQ(NextDisplayMode(9), 0);
}

TEST(CPUUsageText, FiveSignificantDigitsFiveDecimals) {
  EXPECT_EQ(CPUUsageText(0), "0.00000");
  EXPECT_EQ(CPUUsageText(12.345678L), "12.34600");
  EXPECT_EQ(CPUUsageText(0.1234567L), "0.12346");
  EXPECT_EQ(CPUUsageText(100), "100.00000");
  EXPECT_EQ(CPUUsageText(0.042323L), "0.04232");  // five after the point, not five significant
}

}  // namespace
}  // namespace vantrel
