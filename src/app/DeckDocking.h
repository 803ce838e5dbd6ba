// Which windows a drag of the deck carries along: those docked to the deck,
// directly or through one other window. Qt-free.
#pragma once

#include "common/DockingWindows.h"

namespace vantrel {

struct WindowsCarriedByDeck {
  bool Equalizer = false;
  bool Playlist = false;
  bool VisEx = false;  // the external visuals window
  friend bool operator==(const WindowsCarriedByDeck&, const WindowsCarriedByDeck&) = default;
};

// For each of the three windows docked to the deck, that window and the
// windows docked to it, directly or through the third one. A window docked
// only to a window that is not docked to the deck stays.
WindowsCarriedByDeck WindowsDockedToDeck(const DockingWindow& equalizer, const DockingWindow& playlist,
                                         const DockingWindow& visEx);

}  // namespace vantrel
