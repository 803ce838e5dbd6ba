#include "common/Docking.h"

#include <cstdlib>

namespace vantrel {
namespace {

// Distances in 64 bits: edges far apart can be more than 2^31 from each other.
bool Within(std::int64_t a, std::int64_t b, std::int32_t distance) { return std::llabs(a - b) <= distance; }

std::int64_t End(std::int32_t start, std::int32_t size) { return std::int64_t{start} + size; }

// Whether win's span start..start + size meets target's (bounds inclusive):
// one of win's ends lies within target's span, or win covers it.
bool Overlap(std::int32_t winStart, std::int32_t winSize, std::int32_t targetStart, std::int32_t targetSize) {
  const std::int64_t winEnd = End(winStart, winSize);
  const std::int64_t targetEnd = End(targetStart, targetSize);
  const auto inside = [&](std::int64_t v) { return v >= targetStart && v <= targetEnd; };
  return inside(winStart) || inside(winEnd) || (winStart <= targetStart && winEnd >= targetEnd);
}

// One axis of a rectangle: where it starts and how long it is.
struct Axis {
  std::int32_t Rect::*start;
  std::int32_t Rect::*size;
};
constexpr Axis kHorizontal{&Rect::Left, &Rect::Width};
constexpr Axis kVertical{&Rect::Top, &Rect::Height};

// When win overlaps target across the axis `along`: win goes in front of
// target (side before) when its far edge lies within d of target's near
// edge, then, tested with win where it now is, behind it (side after) when
// its near edge lies within d of target's far edge. A window snapped either
// way lines up with target's start across the axis when that is within d.
void SnapAlong(const Rect& target, Rect& win, Axis along, Axis across, std::int32_t d, SnapSideEnum before,
               SnapSideEnum after, SnapSideEnum& side) {
  if (!Overlap(win.*across.start, win.*across.size, target.*across.start, target.*across.size)) return;
  std::int32_t& winStart = win.*along.start;
  const std::int32_t winSize = win.*along.size;
  const std::int32_t targetStart = target.*along.start;
  const std::int32_t targetSize = target.*along.size;
  const auto lineUp = [&] {
    if (Within(win.*across.start, target.*across.start, d)) win.*across.start = target.*across.start;
  };
  if (Within(targetStart, End(winStart, winSize), d)) {
    side = before;
    winStart = targetStart - winSize;
    lineUp();
  }
  if (Within(winStart, End(targetStart, targetSize), d)) {
    side = after;
    winStart = targetStart + targetSize;
    lineUp();
  }
}

}  // namespace

Rect MoveFormByMouse(const Rect& window, std::int32_t downX, std::int32_t downY, std::int32_t x, std::int32_t y) {
  Rect moved = window;
  moved.Left = window.Left + (x - downX);
  moved.Top = window.Top + (y - downY);
  return moved;
}

SnapSideEnum SnapFormToForm(const Rect& target, bool targetVisible, Rect& win, bool winVisible,
                            std::uint8_t& winSnappedTo, std::uint8_t targetID, std::int32_t snapDistance) {
  if (!targetVisible || !winVisible) return soSnappedNoWhere;
  SnapSideEnum side = soSnappedNoWhere;
  SnapAlong(target, win, kVertical, kHorizontal, snapDistance, soSnappedTop, soSnappedBottom, side);
  SnapAlong(target, win, kHorizontal, kVertical, snapDistance, soSnappedLeft, soSnappedRight, side);
  if (side != soSnappedNoWhere) winSnappedTo = targetID;
  return side;
}

}  // namespace vantrel
