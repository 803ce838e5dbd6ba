#include "skins/FrontEndSkin.h"

#include "app/PlayerContext.h"

namespace vantrel {

TFrontEndSkinForm::TFrontEndSkinForm(PlayerContext& context) : context_(context) {
  setObjectName(QStringLiteral("FrontEndSkinForm"));
}

TFrontEndSkinForm::~TFrontEndSkinForm() = default;

}  // namespace vantrel
