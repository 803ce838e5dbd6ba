// Moving the frameless windows by their title bars and snapping a window to
// another one's edge, on plain rectangles. WindowDocking applies these to
// the windows. Qt-free.
#pragma once

#include <cstdint>

#include "common/Rect.h"

namespace vantrel {

// A docking window's identity, and the window another one is snapped to.
enum SnapTargetEnum : std::uint8_t {
  soSnappedToDeck = 0,
  soSnappedToEQ = 1,
  soSnappedToPL = 2,
  soSnappedToVisEx = 3,
  soSnappedToNoneObject = 4,
};

// Where a window sits beside the one it is snapped to.
enum SnapSideEnum : std::uint8_t {
  soSnappedTop = 0,     // above the target
  soSnappedBottom = 1,  // below it
  soSnappedLeft = 2,    // left of it
  soSnappedRight = 3,   // right of it
  soSnappedNoWhere = 4,
};

// The window rectangle moved so that the title-bar point (downX, downY)
// where it was grabbed comes under the pointer (x, y); size kept.
Rect MoveFormByMouse(const Rect& window, std::int32_t downX, std::int32_t downY, std::int32_t x, std::int32_t y);

// Snaps win to target when an edge of win lies within snapDistance of the
// facing edge of target and the two overlap across it: first the top and
// bottom edges, then (with win where it now is) the left and right ones;
// the side is that of the last snap that applied. A window snapped to a
// side also lines up with the target's near corner when that is within
// snapDistance. When either window is hidden nothing moves. When it snaps,
// winSnappedTo := targetID. Size is kept.
SnapSideEnum SnapFormToForm(const Rect& target, bool targetVisible, Rect& win, bool winVisible,
                            std::uint8_t& winSnappedTo, std::uint8_t targetID, std::int32_t snapDistance);

}  // namespace vantrel
