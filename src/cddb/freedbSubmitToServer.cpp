#include "cddb/freedbSubmitToServer.h"

#include "app/PlayerContext.h"

namespace vantrel {

TfreedbSubmitToServerForm::TfreedbSubmitToServerForm(PlayerContext& context) : context_(context) {
  setObjectName(QStringLiteral("freedbSubmitToServerForm"));
  setWindowTitle(QStringLiteral("Submit CD Information"));
  setFixedSize(kClientWidth, kClientHeight);
}

TfreedbSubmitToServerForm::~TfreedbSubmitToServerForm() = default;

}  // namespace vantrel
