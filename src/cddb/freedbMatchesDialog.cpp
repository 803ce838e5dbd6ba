#include "cddb/freedbMatchesDialog.h"

#include "app/PlayerContext.h"

namespace vantrel {

TfreedbMatchesDialogForm::TfreedbMatchesDialogForm(PlayerContext& context) : context_(context) {
  setObjectName(QStringLiteral("freedbMatchesDialogForm"));
  setWindowTitle(QStringLiteral("Multiple Matches found"));
  setFixedSize(kClientWidth, kClientHeight);
}

TfreedbMatchesDialogForm::~TfreedbMatchesDialogForm() = default;

}  // namespace vantrel
