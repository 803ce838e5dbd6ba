// Moving the skinned windows by their title bars and snapping them to one
// another (arithmetic in Docking.h), applied to top-level widgets: their
// position, size and visibility are read, and the moved window is moved
// once. Main thread only.
#pragma once

#include <QWidget>
#include <cstdint>

#include "common/Docking.h"
#include "common/DockingWindows.h"

namespace vantrel {

// Moves window so that the title-bar point (downX, downY) where it was
// grabbed comes under the pointer (x, y), both in title-bar coordinates.
void MoveFormByMouse(QWidget& window, std::int32_t downX, std::int32_t downY, std::int32_t x, std::int32_t y);

// Snaps win to target when it lies within snapDistance (the skin state's
// SnapDistance) of an edge; see Docking.h.
SnapSideEnum SnapFormToForm(QWidget& target, QWidget& win, std::uint8_t& winSnappedTo, std::uint8_t targetID,
                            std::int32_t snapDistance);

// The docking record of a window: its place, visibility and the given
// SnappedTo and SnappedSide.
DockingWindow DockingWindowOf(const QWidget& window, std::uint8_t snappedTo, std::uint8_t snappedSide);

// A docking window's check (CheckWindowSnapping) on the windows as they
// stand: self is moved once, to where the snaps put it, and the SnappedTo
// and SnappedSide fields of self, first and second are written back. A
// window that does not exist (nullptr) counts as hidden.
template <typename Self, typename First, typename Second>
void CheckWindowDocking(Self& self, std::uint8_t selfID, First* first, std::uint8_t firstID, Second* second,
                        std::uint8_t secondID, const QWidget* deck, std::int32_t snapDistance) {
  const auto recordOf = [](auto* window) {
    return window ? DockingWindowOf(*window, window->SnappedTo, window->SnappedSide) : DockingWindow{};
  };
  const auto writeBack = [](auto* window, const DockingWindow& record) {
    if (!window) return;
    window->SnappedTo = record.SnappedTo;
    window->SnappedSide = record.SnappedSide;
  };
  DockingWindow s = recordOf(&self);
  DockingWindow f = recordOf(first);
  DockingWindow n = recordOf(second);
  const DockingWindow d =
      deck ? DockingWindowOf(*deck, soSnappedToNoneObject, soSnappedNoWhere) : DockingWindow{};
  CheckWindowSnapping(s, selfID, f, firstID, n, secondID, d, snapDistance);
  if (s.Place.Left != self.x() || s.Place.Top != self.y()) self.move(s.Place.Left, s.Place.Top);
  writeBack(&self, s);
  writeBack(first, f);
  writeBack(second, n);
}

}  // namespace vantrel
