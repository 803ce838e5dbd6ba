// Slider arithmetic on plain rectangles: a knob dragged along its track, the
// value its place gives, the place a value gives, and the track frame that
// shows the value. Knob and track are in the same window's coordinates.
// 32-bit arithmetic with truncating division, as the skins' numbers are
// made for; a track no longer than its knob, or a Max of 0, gives value 0
// and places the knob at the track's start instead of dividing by zero.
// SliderControls applies these to the skinned windows' controls. Qt-free.
#pragma once

#include <cstdint>

#include "common/Rect.h"
#include "common/SliderRecord.h"

namespace vantrel {

// Top moved by MoveY - DownY, kept within the track; left at the track's
// left + Offset.
void MoveVerticalKnob(Rect& knob, const Rect& track, const SliderRecord& rec);
// Left moved by MoveX - DownX, kept within the track; top at the track's
// bottom + Offset.
void MoveHorizontalKnob(Rect& knob, const Rect& track, const SliderRecord& rec);

// Value from the knob's place: Max at the top of a vertical track, 0 at the
// left end of a horizontal one.
void GetVerticalSliderValue(const Rect& knob, const Rect& track, SliderRecord& rec);
void GetHorizontalSliderValue(const Rect& knob, const Rect& track, SliderRecord& rec);

// The knob placed for value v; Value := v.
void SetVerticalKnobFromValue(Rect& knob, const Rect& track, SliderRecord& rec, std::int32_t v);
void SetHorizontalKnobFromValue(Rect& knob, const Rect& track, SliderRecord& rec, std::int32_t v);

// Frame := the track frame for Value. Vertical: LastFrame at Max, 0 at 0.
// Horizontal: 0 at 0, LastFrame at Max. Balance: 0 at the centre
// ((Max + Min) div 2), growing with the distance on either side.
void SetVerticalSliderFrame(SliderRecord& rec);
void SetHorizontalSliderFrame(SliderRecord& rec);
void SetBalanceSliderFrame(SliderRecord& rec);

}  // namespace vantrel
