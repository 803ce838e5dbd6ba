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
  const std::int32_t d = snapDistance;
  SnapSideEnum side = soSnappedNoWhere;

  if (Overlap(win.Left, win.Width, target.Left, target.Width)) {
    if (Within(target.Top, End(win.Top, win.Height), d)) {
      side = soSnappedTop;
      win.Top = target.Top - win.Height;
      if (Within(win.Left, target.Left, d)) win.Left = target.Left;
    }
    if (Within(win.Top, End(target.Top, target.Height), d)) {
      side = soSnappedBottom;
      win.Top = target.Top + target.Height;
      if (Within(win.Left, target.Left, d)) win.Left = target.Left;
    }
  }
  if (Overlap(win.Top, win.Height, target.Top, target.Height)) {
    if (Within(target.Left, End(win.Left, win.Width), d)) {
      side = soSnappedLeft;
      win.Left = target.Left - win.Width;
      if (Within(win.Top, target.Top, d)) win.Top = target.Top;
    }
    if (Within(win.Left, End(target.Left, target.Width), d)) {
      side = soSnappedRight;
      win.Left = target.Left + target.Width;
      if (Within(win.Top, target.Top, d)) win.Top = target.Top;
    }
  }

  if (side != soSnappedNoWhere) winSnappedTo = targetID;
  return side;
}

}  // namespace vantrel
