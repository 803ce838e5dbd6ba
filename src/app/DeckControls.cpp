// The deck's buttons, the application hooks and dropped files.
#include <QEvent>

#include "app/Deck.h"

namespace vantrel {

void TDeckForm::CloseWindowButtonClick() {
  DeckClosing = 1;
  close();
}

void TDeckForm::AppDeactivate() {
  // Seam: the always-on-top setting is applied to all windows here (SetAllFormsStayOnTop).
}

bool TDeckForm::AppMessage(QObject* watched, QEvent* event) {
  // Seam: files dropped on the playlist are taken here (DragFunc); every other event passes on.
  return false;
}

}  // namespace vantrel
