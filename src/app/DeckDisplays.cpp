// The deck's displays: time, position, scrolling texts, lights, load.
#include "app/Deck.h"

namespace vantrel {

void TDeckForm::Timer1Timer() {
  // Seam: the display timer draws time, position, scrolling texts, indicator lights and processor load.
}

}  // namespace vantrel
