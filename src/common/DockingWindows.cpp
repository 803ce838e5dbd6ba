#include "common/DockingWindows.h"

namespace vantrel {
namespace {

// Snaps self to target; a target that was docked to self and is out of
// reach now is let go. Returns whether self snapped.
bool TryTarget(DockingWindow& self, std::uint8_t selfID, DockingWindow& target, std::uint8_t targetID,
               std::int32_t d) {
  const SnapSideEnum side =
      SnapFormToForm(target.Place, target.Visible, self.Place, self.Visible, self.SnappedTo, targetID, d);
  if (side == soSnappedNoWhere) {
    if (target.SnappedTo == selfID) Undock(target);
    return false;
  }
  self.SnappedSide = side;
  return true;
}

}  // namespace

void CheckWindowSnapping(DockingWindow& self, std::uint8_t selfID, DockingWindow& first, std::uint8_t firstID,
                         DockingWindow& second, std::uint8_t secondID, const DockingWindow& deck,
                         std::int32_t snapDistance) {
  if (!self.Visible) {
    Undock(self);
    return;
  }
  self.SnappedTo = soSnappedToNoneObject;

  const bool onFirst = TryTarget(self, selfID, first, firstID, snapDistance);
  // Hanging on a window that hangs on the deck: the second is not tried.
  const bool skipSecond = onFirst && self.SnappedTo == firstID && first.SnappedTo == soSnappedToDeck;
  if (!skipSecond) TryTarget(self, selfID, second, secondID, snapDistance);

  // The deck comes last, so it wins; it is never let go from here.
  const SnapSideEnum side =
      SnapFormToForm(deck.Place, deck.Visible, self.Place, self.Visible, self.SnappedTo, soSnappedToDeck, snapDistance);
  if (side != soSnappedNoWhere) self.SnappedSide = side;
}

}  // namespace vantrel
