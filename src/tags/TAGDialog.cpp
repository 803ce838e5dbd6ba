#include "tags/TAGDialog.h"

#include "app/PlayerContext.h"

namespace vantrel {

TTAGDialogForm::TTAGDialogForm(PlayerContext& context) : context_(context) {
  setObjectName(QStringLiteral("TAGDialogForm"));
  setWindowTitle(QStringLiteral("File Info"));
  setFixedSize(kClientWidth, kClientHeight);
}

TTAGDialogForm::~TTAGDialogForm() = default;

}  // namespace vantrel
