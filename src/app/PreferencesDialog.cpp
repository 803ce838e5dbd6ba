#include "app/PreferencesDialog.h"

#include "app/PlayerContext.h"

namespace vantrel {

TPreferencesDialogForm::TPreferencesDialogForm(PlayerContext& context) : context_(context) {
  setObjectName(QStringLiteral("PreferencesDialogForm"));
  setWindowTitle(QStringLiteral("Preferences Dialog"));
  setFixedSize(kClientWidth, kClientHeight);
}

TPreferencesDialogForm::~TPreferencesDialogForm() = default;

void TPreferencesDialogForm::Button1Click() {
  // Seam: checks the chosen plug-in file and shows the external visuals window, which starts it.
}

void TPreferencesDialogForm::Button2Click() {
  // Seam: hides the external visuals window, which stops the plug-in.
}

}  // namespace vantrel
