#include "cddb/FreeDBInterface.h"

#include "app/PlayerContext.h"

namespace vantrel {

TFreeDBInterfaceForm::TFreeDBInterfaceForm(PlayerContext& context) : context_(context) {
  setObjectName(QStringLiteral("FreeDBInterfaceForm"));
  setWindowTitle(QStringLiteral("Retrieve CD Information"));
  setFixedSize(kClientWidth, kClientHeight);
  CreateCddbClient();
}

TFreeDBInterfaceForm::~TFreeDBInterfaceForm() = default;

void TFreeDBInterfaceForm::CreateCddbClient() {
  // Seam: the CDDB client is made and configured here; it finds the CD drives and reads the first drive's contents.
}

}  // namespace vantrel
