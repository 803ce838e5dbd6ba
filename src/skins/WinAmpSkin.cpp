#include "skins/WinAmpSkin.h"

#include "app/PlayerContext.h"

namespace vantrel {

TWinAmpSkinForm::TWinAmpSkinForm(PlayerContext& context) : context_(context) {
  setObjectName(QStringLiteral("WinAmpSkinForm"));
}

TWinAmpSkinForm::~TWinAmpSkinForm() = default;

}  // namespace vantrel
