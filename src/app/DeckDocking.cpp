#include "app/DeckDocking.h"

namespace vantrel {
namespace {

// The windows moving with `first` when it is docked to the deck: `second`
// when docked to first or to `third` while third records first as its
// target, and the same for third.
struct Chain {
  const DockingWindow& window;
  std::uint8_t id;
  bool& carried;
};

void CarryChain(Chain first, Chain second, Chain third) {
  if (!IsDockedTo(first.window, soSnappedToDeck)) return;
  first.carried = true;
  if (IsDockedTo(second.window, first.id) ||
      (IsDockedTo(second.window, third.id) && third.window.SnappedTo == first.id))
    second.carried = true;
  if (IsDockedTo(third.window, first.id) ||
      (IsDockedTo(third.window, second.id) && second.window.SnappedTo == first.id))
    third.carried = true;
}

}  // namespace

WindowsCarriedByDeck WindowsDockedToDeck(const DockingWindow& equalizer, const DockingWindow& playlist,
                                         const DockingWindow& visEx) {
  WindowsCarriedByDeck carried;
  const Chain eq{equalizer, soSnappedToEQ, carried.Equalizer};
  const Chain pl{playlist, soSnappedToPL, carried.Playlist};
  const Chain vx{visEx, soSnappedToVisEx, carried.VisEx};
  // Tested in this order, each on its own.
  CarryChain(eq, pl, vx);
  CarryChain(pl, eq, vx);
  CarryChain(vx, eq, pl);
  return carried;
}

}  // namespace vantrel
