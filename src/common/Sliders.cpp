#include "common/Sliders.h"

#include <algorithm>

namespace vantrel {
namespace {

// a * b div c truncated toward zero, 0 for c = 0. The product is taken in
// 64 bits: a skin's track and a value can make it pass 2^31.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
  if (c == 0) return 0;
  return static_cast<std::int32_t>(std::int64_t{a} * b / c);
}

// Track length left for the knob to travel; a track no longer than its knob
// has none.
std::int32_t Travel(std::int32_t trackSize, std::int32_t knobSize) { return std::max(trackSize - knobSize, 0); }

// lo..hi, with lo winning when the track is shorter than the knob.
std::int32_t Limit(std::int32_t v, std::int32_t lo, std::int32_t hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

void MoveVerticalKnob(Rect& knob, const Rect& track, const SliderRecord& rec) {
  const std::int32_t newTop = knob.Top + (rec.MoveY - rec.DownY);
  knob.Left = track.Left + rec.Offset;
  knob.Top = Limit(newTop, track.Top, track.Top + track.Height - knob.Height);
}

void MoveHorizontalKnob(Rect& knob, const Rect& track, const SliderRecord& rec) {
  const std::int32_t newLeft = knob.Left + (rec.MoveX - rec.DownX);
  knob.Left = Limit(newLeft, track.Left, track.Left + track.Width - knob.Width);
  knob.Top = track.Top + track.Height + rec.Offset;
}

void GetVerticalSliderValue(const Rect& knob, const Rect& track, SliderRecord& rec) {
  const std::int32_t span = Travel(track.Height, knob.Height);
  rec.Value = span == 0 ? 0 : rec.Max - MulDiv(knob.Top - track.Top, rec.Max, span);
}

void GetHorizontalSliderValue(const Rect& knob, const Rect& track, SliderRecord& rec) {
  rec.Value = MulDiv(knob.Left - track.Left, rec.Max, Travel(track.Width, knob.Width));
}

void SetVerticalKnobFromValue(Rect& knob, const Rect& track, SliderRecord& rec, std::int32_t v) {
  knob.Top = track.Top + MulDiv(Travel(track.Height, knob.Height), rec.Max - v, rec.Max);
  knob.Left = track.Left + rec.Offset;
  rec.Value = v;
}

void SetHorizontalKnobFromValue(Rect& knob, const Rect& track, SliderRecord& rec, std::int32_t v) {
  knob.Left = track.Left + MulDiv(Travel(track.Width, knob.Width), v, rec.Max);
  knob.Top = track.Top + track.Height + rec.Offset;
  rec.Value = v;
}

void SetVerticalSliderFrame(SliderRecord& rec) {
  rec.Frame = rec.LastFrame - MulDiv(rec.Max - rec.Value, rec.LastFrame, rec.Max);
}

void SetHorizontalSliderFrame(SliderRecord& rec) { rec.Frame = MulDiv(rec.Value, rec.LastFrame, rec.Max); }

void SetBalanceSliderFrame(SliderRecord& rec) {
  const std::int32_t centre = (rec.Max + rec.Min) / 2;
  if (rec.Value > centre) {
    rec.Frame = MulDiv(rec.Value, rec.LastFrame, rec.Max);
  } else if (rec.Value < centre) {
    rec.Frame = rec.LastFrame - MulDiv(rec.Value, rec.LastFrame, rec.Max);
  } else {
    rec.Frame = 0;
  }
}

}  // namespace vantrel
