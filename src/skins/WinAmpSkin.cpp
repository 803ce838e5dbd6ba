#include "skins/WinAmpSkin.h"

#include "app/PlayerContext.h"
#include "common/SkinState.h"
#include "platform/skinkit/Services.h"

namespace vantrel {

TWinAmpSkinForm::TWinAmpSkinForm(PlayerContext& context) : context_(context) {
  setObjectName(QStringLiteral("WinAmpSkinForm"));
}

TWinAmpSkinForm::~TWinAmpSkinForm() = default;

SkinLoadResult TWinAmpSkinForm::LoadSkin(const std::string& SkinFolder) {
  // Seam: the Winamp 2.x loader reads SkinFolder (files missing there from skins/WinampDefault) and writes it
  // into the four windows here; until then the default own-format skin stands in.
  context_.notifier.ShowMessage("\"" + SkinFolder +
                                    "\" is a Winamp 2.x skin, which this version cannot load yet.\n"
                                    "The default skin is used instead.",
                                "Skin", MessageIcon::Information);
  context_.skin.SkinPath = context_.skin.DefaultSkinDir;
  return context_.FrontEndSkinForm->LoadSkin(context_.skin.DefaultSkinDir);
}

}  // namespace vantrel
