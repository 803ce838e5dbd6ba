/*
 * Checks the integer arithmetic that links a slider's value, its knob's rectangle and its track
 * picture. A drag runs through two calls in order: a Move function places the knob from the mouse
 * positions in the record, then a Get function reads the value from the knob. Setting a value goes
 * the other way, from number to knob. The expected numbers depend on where each formula truncates.
 */
#include <gtest/gtest.h>

#include "common/Sliders.h"

namespace vantrel {
namespace {

SliderRecord Record(int lastFrame, int value = 0) {
  SliderRecord rec;
  rec.LastFrame = lastFrame;
  rec.Value = value;
  return rec;
}

TEST(Sliders, RecordStartsWithTheFullRange) {
  const SliderRecord rec;
  EXPECT_EQ(rec.Min, 0);
  EXPECT_EQ(rec.Max, 100);
  EXPECT_EQ(rec.Value, 0);
}

// For value 50 of 100 on 27 frames the exact result is 13.5: the vertical rule rounds up to 14,
// the horizontal one down to 13. The balance rule shows frame 0 at the centre and frame 27 at both
// ends, and one step off centre already gives 13 or 14.
TEST(Sliders, FrameRulesMapValuesToTrackFrames) {
  struct Case {
    void (*rule)(SliderRecord&);
    const char* name;
    int lastFrame;
    int value;
    int frame;
  };
  const Case cases[] = {
      {SetVerticalSliderFrame, "vertical", 27, 50, 14},
      {SetVerticalSliderFrame, "vertical", 27, 100, 27},
      {SetVerticalSliderFrame, "vertical", 27, 0, 0},
      {SetVerticalSliderFrame, "vertical", 27, 1, 1},
      {SetVerticalSliderFrame, "vertical", 25, 99, 25},
      {SetHorizontalSliderFrame, "horizontal", 27, 50, 13},
      {SetHorizontalSliderFrame, "horizontal", 27, 0, 0},
      {SetHorizontalSliderFrame, "horizontal", 27, 100, 27},
      {SetHorizontalSliderFrame, "horizontal", 0, 77, 0},  // a track without frames
      {SetBalanceSliderFrame, "balance", 27, 50, 0},
      {SetBalanceSliderFrame, "balance", 27, 51, 13},
      {SetBalanceSliderFrame, "balance", 27, 49, 14},
      {SetBalanceSliderFrame, "balance", 27, 0, 27},
      {SetBalanceSliderFrame, "balance", 27, 100, 27},
  };
  for (const Case& c : cases) {
    SliderRecord rec = Record(c.lastFrame, c.value);
    c.rule(rec);
    EXPECT_EQ(rec.Frame, c.frame) << c.name << " " << c.value;
  }
}

// With Max at 0 there is nothing to divide by: the vertical rule then gives the last frame, the
// other two give frame 0.
TEST(Sliders, FrameRulesGuardAMaxOfZero) {
  SliderRecord rec = Record(27);
  rec.Max = 0;
  SetVerticalSliderFrame(rec);
  EXPECT_EQ(rec.Frame, 27);
  SetHorizontalSliderFrame(rec);
  EXPECT_EQ(rec.Frame, 0);
  SetBalanceSliderFrame(rec);
  EXPECT_EQ(rec.Frame, 0);
}

// The knob can travel 100 - 10 = 90 pixels. At offset 89 the share is 89 * 100 / 90 = 98 after
// truncation, and 100 - 98 gives 2.
TEST(Sliders, VerticalTrackHasItsMaximumAtTheTop) {
  const Rect track{20, 30, 14, 100};
  for (const auto& [offset, value] : {std::pair{0, 100}, {90, 0}, {45, 50}, {89, 2}, {1, 99}}) {
    SliderRecord rec;
    GetVerticalSliderValue(Rect{20, 30 + offset, 14, 10}, track, rec);
    EXPECT_EQ(rec.Value, value) << offset;
  }
}

// The travel is 248 - 29 = 219 pixels, so offset 100 gives 10000 / 219 = 45 and offset 1 still
// gives 0.
TEST(Sliders, HorizontalTrackHasItsZeroAtTheLeft) {
  const Rect track{16, 72, 248, 10};
  for (const auto& [offset, value] : {std::pair{0, 0}, {219, 100}, {100, 45}, {1, 0}}) {
    SliderRecord rec;
    GetHorizontalSliderValue(Rect{16 + offset, 72, 29, 10}, track, rec);
    EXPECT_EQ(rec.Value, value) << offset;
  }
}

TEST(Sliders, DraggingStopsAtTheTrackEndsWithExactValues) {
  struct Case {
    int move;
    int top;
    int value;
  };
  const Rect track{20, 30, 14, 100};
  for (const Case& c : {Case{-500, 30, 100}, Case{500, 120, 0}, Case{-3, 72, 54}, Case{0, 75, 50}}) {
    Rect knob{3, 75, 11, 10};
    SliderRecord rec;
    rec.Offset = 1;
    rec.DownY = 4;
    // The difference between MoveY and DownY shifts the knob: -3 takes it from 75 to 72, 42 below
    // the track's top, so 42 * 100 / 90 = 46 and the value is 54.
    rec.MoveY = 4 + c.move;
    MoveVerticalKnob(knob, track, rec);
    GetVerticalSliderValue(knob, track, rec);
    // Left follows from the track and Offset, 20 + 1, whatever the knob had before.
    EXPECT_EQ(knob, (Rect{21, c.top, 11, 10})) << c.move;
    EXPECT_EQ(rec.Value, c.value) << c.move;
  }
  // For the horizontal knob the field top holds the expected Left. The right end is 16 + 248 - 29
  // = 235.
  for (const Case& c : {Case{-500, 16, 0}, Case{500, 235, 100}}) {
    Rect knob{100, 0, 29, 10};
    SliderRecord rec;
    rec.Offset = -10;
    rec.DownX = 7;
    rec.MoveX = 7 + c.move;
    MoveHorizontalKnob(knob, Rect{16, 72, 248, 10}, rec);
    GetHorizontalSliderValue(knob, Rect{16, 72, 248, 10}, rec);
    EXPECT_EQ(knob, (Rect{c.top, 72, 29, 10})) << c.move;
    EXPECT_EQ(rec.Value, c.value) << c.move;
  }
}

TEST(Sliders, KnobPlacedForAValueReadsTheValueBack) {
  const Rect vtrack{20, 30, 14, 100};
  const Rect htrack{16, 72, 248, 10};
  for (int v : {0, 1, 25, 50, 99, 100}) {
    SliderRecord rec;
    rec.Offset = -12;
    Rect knob{0, 0, 11, 10};
    SetVerticalKnobFromValue(knob, vtrack, rec, v);
    EXPECT_EQ(knob.Left, 8);
    EXPECT_EQ(knob.Top, 30 + (90 * (100 - v)) / 100) << v;
    // The value must be stored as given, since it cannot be recovered from the knob: 99 moves it
    // by 90 * 1 / 100 = 0 pixels, the same place as 100.
    EXPECT_EQ(rec.Value, v);

    Rect hknob{0, 0, 29, 10};
    SetHorizontalKnobFromValue(hknob, htrack, rec, v);
    EXPECT_EQ(hknob.Left, 16 + (219 * v) / 100) << v;
    EXPECT_EQ(hknob.Top, 72 + 10 - 12);
    EXPECT_EQ(rec.Value, v);
  }
}

TEST(Sliders, TrackNoLongerThanItsKnobGivesZeroWithoutDividing) {
  // Size 10 leaves no travel at all, size 6 would make it negative.
  for (int trackSize : {10, 6}) {
    SliderRecord rec;
    rec.Value = 40;
    Rect knob{5, 5, 10, 10};
    MoveVerticalKnob(knob, Rect{5, 5, 10, trackSize}, rec);
    GetVerticalSliderValue(knob, Rect{5, 5, 10, trackSize}, rec);
    EXPECT_EQ(rec.Value, 0);
    // Set again so that the 0 below has to come from the horizontal function.
    rec.Value = 40;
    GetHorizontalSliderValue(knob, Rect{5, 5, trackSize, 10}, rec);
    EXPECT_EQ(rec.Value, 0);

    SetVerticalKnobFromValue(knob, Rect{5, 5, 10, trackSize}, rec, 70);
    EXPECT_EQ(knob.Top, 5);
    SetHorizontalKnobFromValue(knob, Rect{5, 5, trackSize, 10}, rec, 70);
    EXPECT_EQ(knob.Left, 5);
  }
  SliderRecord empty;
  // A Max of 0 would be the divisor when placing the knob; it must land at the start of the track
  // instead.
  empty.Max = 0;
  Rect knob{0, 0, 10, 10};
  SetVerticalKnobFromValue(knob, Rect{0, 0, 10, 50}, empty, 0);
  EXPECT_EQ(knob.Top, 0);
  SetHorizontalKnobFromValue(knob, Rect{0, 0, 50, 10}, empty, 0);
  EXPECT_EQ(knob.Left, 0);
}

}  // namespace
}  // namespace vantrel
