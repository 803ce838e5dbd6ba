// The docking state of the four skinned windows as plain values: where a
// window is, whether it shows, and what it is docked to (SnappedTo, a
// SnapTargetEnum) on which side (SnappedSide, a SnapSideEnum). The windows'
// docking checks and the deck's drag work on these, apart from the widgets
// (WindowDocking applies them to the windows).
// Qt-free.
#pragma once

#include <cstdint>

#include "common/Docking.h"
#include "common/Rect.h"

namespace vantrel {

struct DockingWindow {
  Rect Place;
  bool Visible = false;
  std::uint8_t SnappedTo = soSnappedToNoneObject;
  std::uint8_t SnappedSide = soSnappedNoWhere;
};

// Whether the window is docked to target: it records target and a side.
inline bool IsDockedTo(const DockingWindow& window, std::uint8_t target) {
  return window.SnappedTo == target && window.SnappedSide != soSnappedNoWhere;
}

// Forgets what the window was docked to.
inline void Undock(DockingWindow& window) {
  window.SnappedTo = soSnappedToNoneObject;
  window.SnappedSide = soSnappedNoWhere;
}

// A docking window's check of where it is docked, the same for the
// equalizer, the playlist and the external visuals window: self snaps to
// `first`, then (unless self went to `first` while first itself hangs on the
// deck) to `second`, then to the deck, and records the last snap made, so
// the deck wins when several are in reach. `first` or `second` that was
// docked to self and is no longer within reach is undocked (the deck never
// is). A hidden self is docked to nothing. self.Place ends where the snaps
// put it; a SnappedSide whose window did not snap keeps its value.
void CheckWindowSnapping(DockingWindow& self, std::uint8_t selfID, DockingWindow& first, std::uint8_t firstID,
                         DockingWindow& second, std::uint8_t secondID, const DockingWindow& deck,
                         std::int32_t snapDistance);

}  // namespace vantrel
