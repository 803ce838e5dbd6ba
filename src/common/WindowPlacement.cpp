/*
 * Moves saved window places so that their title bars lie on the present screens. Sizes are settled
 * first, because touching is judged on the final rectangles. Windows that touch are then joined
 * into groups, and a group with a title bar out of reach is shifted as one piece; a window still
 * out of reach after that is shifted alone. The work is done in place on one list of boxes, which
 * keeps the order of the input.
 */
#include "common/WindowPlacement.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace vantrel {

namespace {

struct Box {
  std::int64_t left = 0, top = 0, width = 0, height = 0;
  std::int64_t Right() const { return left + width; }
  std::int64_t Bottom() const { return top + height; }
};

Box BoxOf(const Rect& r) { return {r.Left, r.Top, r.Width, r.Height}; }

std::int64_t Overlap(std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1) {
  return std::max<std::int64_t>(0, std::min(a1, b1) - std::max(a0, b0));
}

// How far apart two boxes are (0 when they meet); doubles, since saved
// places may be 2^31 apart.
double Distance(const Box& a, const Box& b) {
  const double dx = static_cast<double>(std::max<std::int64_t>({0, b.left - a.Right(), a.left - b.Right()}));
  const double dy = static_cast<double>(std::max<std::int64_t>({0, b.top - a.Bottom(), a.top - b.Bottom()}));
  return dx * dx + dy * dy;
}

// The screen a box is on most, or the nearest one.
const Box& NearestScreen(const Box& box, const std::vector<Box>& screens) {
  // The list must hold at least one screen; the callers check this first.
  const Box* best = &screens.front();
  std::int64_t bestArea = -1;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const Box& screen : screens) {
    const std::int64_t area = Overlap(box.left, box.Right(), screen.left, screen.Right()) *
                              Overlap(box.top, box.Bottom(), screen.top, screen.Bottom());
    const double distance = Distance(box, screen);
    // The first screen always beats the starting area of -1. Distance counts only while no screen
    // overlaps the box, and ties keep the earlier screen. With screens at 0..1000 and 1200..1900,
    // a box starting at 2000 on the same rows is 1000 and 100 away, so the second is taken.
    if (area > bestArea || (area == 0 && bestArea == 0 && distance < bestDistance)) {
      best = &screen;
      bestArea = area;
      bestDistance = distance;
    }
  }
  return *best;
}

bool TitleReachable(const Box& window, std::int64_t titleHeight, const std::vector<Box>& screens) {
  // A window 20 wide needs all 20 pixels. They must lie on a single screen: a bar with 16 pixels
  // on each of two screens does not pass.
  const std::int64_t needed = std::min(window.width, kReachableTitleWidth);
  return std::any_of(screens.begin(), screens.end(), [&](const Box& s) {
    return window.top >= s.top && window.top + titleHeight <= s.Bottom() &&
           Overlap(window.left, window.Right(), s.left, s.Right()) >= needed;
  });
}

// Docked windows touch along an edge.
bool Touch(const Box& a, const Box& b) {
  // The edges must be equal, so a gap of one pixel separates two windows, and the shared stretch
  // must be longer than 0, so meeting at a corner does not count.
  const bool side = (a.Right() == b.left || b.Right() == a.left) && Overlap(a.top, a.Bottom(), b.top, b.Bottom()) > 0;
  const bool stacked = (a.Bottom() == b.top || b.Bottom() == a.top) && Overlap(a.left, a.Right(), b.left, b.Right()) > 0;
  return side || stacked;
}

// The shift along one axis that brings [start, start + size) into the
// screen's [from, from + room), or its start to from when it is larger.
std::int64_t ShiftInto(std::int64_t start, std::int64_t size, std::int64_t from, std::int64_t room) {
  // This return also keeps the upper bound of the clamp below from falling under its lower one.
  // For start 1900, size 275 and a screen 0..1920, the clamp gives 1645 and the shift is -255.
  if (size >= room) return from - start;
  return std::clamp(start, from, from + room - size) - start;
}

// Shifts every box by the same amount, computed from the rectangle around the whole group, so that
// their positions relative to one another stay. The group must not be empty.
void MoveOnto(std::vector<Box*>& group, const std::vector<Box>& screens) {
  Box bounds = *group.front();
  std::int64_t right = bounds.Right(), bottom = bounds.Bottom();
  for (const Box* b : group) {
    bounds.left = std::min(bounds.left, b->left);
    bounds.top = std::min(bounds.top, b->top);
    right = std::max(right, b->Right());
    bottom = std::max(bottom, b->Bottom());
  }
  bounds.width = right - bounds.left;
  bounds.height = bottom - bounds.top;
  const Box& screen = NearestScreen(bounds, screens);
  const std::int64_t dx = ShiftInto(bounds.left, bounds.width, screen.left, screen.width);
  const std::int64_t dy = ShiftInto(bounds.top, bounds.height, screen.top, screen.height);
  for (Box* b : group) {
    b->left += dx;
    b->top += dy;
  }
}

std::int64_t Clamp32(std::int64_t v) {
  return std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}

}  // namespace

std::vector<Rect> PlaceWindowsOnScreens(const std::vector<SavedWindowPlace>& windows, const std::vector<Rect>& screenRects) {
  std::vector<Box> screens;
  // Screens without an area are left out, so the list may end up empty even when screenRects is
  // not.
  for (const Rect& r : screenRects) {
    if (r.Width > 0 && r.Height > 0) screens.push_back(BoxOf(r));
  }

  std::vector<Box> boxes;
  for (const SavedWindowPlace& w : windows) {
    Box box{Clamp32(w.left), Clamp32(w.top), w.width, w.height};
    if (w.resizable) {
      std::int64_t maxWidth = kMaxWindowSide, maxHeight = kMaxWindowSide;
      if (!screens.empty()) {
        // A single pixel at the saved corner chooses the screen, so the saved size, which is still
        // unlimited here, has no say in it.
        const Box& screen = NearestScreen({box.left, box.top, 1, 1}, screens);
        maxWidth = std::min(maxWidth, screen.width);
        maxHeight = std::min(maxHeight, screen.height);
      }
      // The skin's minimum wins over a screen too small for it.
      box.width = std::max<std::int64_t>(std::min(box.width, maxWidth), w.minWidth);
      box.height = std::max<std::int64_t>(std::min(box.height, maxHeight), w.minHeight);
    }
    boxes.push_back(box);
  }

  if (!screens.empty()) {
    // Groups of touching windows, by the smallest index of each.
    std::vector<std::size_t> group(boxes.size());
    std::iota(group.begin(), group.end(), std::size_t{0});
    // Follows the links up to the window that is its own root. Links lead only to smaller indices,
    // so the walk ends.
    const auto root = [&](std::size_t i) {
      while (group[i] != i) i = group[i];
      return i;
    };
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        // The larger root is hung under the smaller. If 0 and 2 touch, and 1 and 2 touch, then 2
        // is linked to 0 first and 1 follows, giving one group with root 0.
        if (Touch(boxes[i], boxes[j])) group[std::max(root(i), root(j))] = std::min(root(i), root(j));
      }
    }
    for (std::size_t g = 0; g < boxes.size(); ++g) {
      if (root(g) != g) continue;
      std::vector<Box*> members;
      bool reachable = true;
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (root(i) != g) continue;
        members.push_back(&boxes[i]);
        reachable = reachable && TitleReachable(boxes[i], windows[i].titleHeight, screens);
      }
      if (!reachable) MoveOnto(members, screens);
    }
    // A group larger than its screen may still leave a title bar out of
    // reach: that window goes onto the screen on its own.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (TitleReachable(boxes[i], windows[i].titleHeight, screens)) continue;
      std::vector<Box*> alone = {&boxes[i]};
      MoveOnto(alone, screens);
    }
  }

  std::vector<Rect> placed;
  for (const Box& b : boxes) {
    // A fixed size was taken over as saved, so it too is brought into 32 bits before the cast.
    placed.push_back({static_cast<std::int32_t>(Clamp32(b.left)), static_cast<std::int32_t>(Clamp32(b.top)),
                      static_cast<std::int32_t>(Clamp32(b.width)), static_cast<std::int32_t>(Clamp32(b.height))});
  }
  return placed;
}

}  // namespace vantrel
