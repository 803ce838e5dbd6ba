// The record of one skinned slider: the mouse points of a drag, the knob's
// placement fields the skin loaders use, the track frame and the value.
#pragma once

#include <cstdint>

namespace vantrel {

struct SliderRecord {
  std::int32_t DownX = 0;  // mouse point (knob coordinates) when the button went down on the knob
  std::int32_t DownY = 0;
  std::int32_t MoveX = 0;  // mouse point (knob coordinates) of the current move
  std::int32_t MoveY = 0;
  std::int32_t KnobPos = 0;  // knob left edge, set by the skin loaders
  std::int32_t KnobTop = 0;  // knob top edge, set by the skin loaders
  std::int32_t Frame = 0;      // track frame shown
  std::int32_t LastFrame = 0;  // last frame of the track's image list
  std::int32_t Offset = 0;     // knob offset across the track
  std::int32_t Min = 0;
  std::int32_t Max = 100;
  std::int32_t Value = 0;
};

}  // namespace vantrel
