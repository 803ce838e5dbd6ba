// The deck's transport and the end of a song.
#include "app/Deck.h"

namespace vantrel {

void TDeckForm::Timer2Timer() {
  // Seam: the end-of-song timer asks the back end whether the song ended and plays the next entry.
}

}  // namespace vantrel
