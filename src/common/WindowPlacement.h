// Where the docking windows go when their saved places and sizes are
// applied. The settings file may hold any 32-bit number, so a saved size is
// brought into the skin's minimum .. the size of the available area of the
// window's screen (never more than kMaxWindowSide), and a window whose title
// bar could not be reached on any screen is moved onto the nearest one,
// together with the windows docked to it, so that they stay docked.
// Qt-free; 64-bit arithmetic throughout.
#pragma once

#include <cstdint>
#include <vector>

#include "common/Rect.h"

namespace vantrel {

inline constexpr std::int64_t kMaxWindowSide = 16384;
// Width of a title bar that must lie on one screen for the user to take
// hold of it (the whole bar when it is narrower).
inline constexpr std::int64_t kReachableTitleWidth = 32;

struct SavedWindowPlace {
  std::int64_t left = 0, top = 0, width = 0, height = 0;  // as saved
  std::int32_t minWidth = 0, minHeight = 0;               // the skin's minimum
  bool resizable = false;  // false: width and height are the skin's fixed size and are kept
  std::int32_t titleHeight = 0;
};

// Windows touching along an edge (as docked windows do) count as one group.
// screens are the screens' available areas; with none, only sizes are
// limited (to kMaxWindowSide). The result has one rectangle per window, in
// order.
std::vector<Rect> PlaceWindowsOnScreens(const std::vector<SavedWindowPlace>& windows, const std::vector<Rect>& screens);

}  // namespace vantrel
