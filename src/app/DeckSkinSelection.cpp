// Skin selection: which loader runs for the current skin folder, and the
// windows brought down and up around the load.
#include "app/Deck.h"
#include "app/Lifecycle.h"
#include "app/PlayerContext.h"
#include "app/PreferencesDialog.h"
#include "common/SkinState.h"
#include "equalizer/EqualizerSkinned.h"
#include "playlist/PlayListEditor.h"
#include "visplugins/SoniqueVisPluginRendering.h"

namespace vantrel {

void TDeckForm::InitializeVariablesForAllSkins() {
  // Seam: SkinsDir := the executable's folder + "skins", SkinName := "Default", SkinPath from both.
}

void TDeckForm::SelectSkin() {
  HideSkinnedForms();
  // Seam: ClearSkinBackgrounds, SkinPath := SkinsDir + SkinName, the own-format or Winamp loader
  // (or the default skin when the folder is of neither kind), then SplitSkinPath back into SkinsDir and SkinName.
  ShowSkinnedForms();
}

void TDeckForm::HideSkinnedForms() {
  hide();
  context_.EqualizerFormSkinned->hide();
  context_.PlayListEditorForm->hide();
  context_.SoniqueVisPluginRenderingForm->hide();
}

void TDeckForm::ShowSkinnedForms() {
  show();
  context_.EqualizerFormSkinned->show();
  context_.PlayListEditorForm->show();
  LogLifecycle("SelectSkin", "deck, equalizer and playlist shown");
  if (context_.skin.EQVisualMode == 3) context_.PreferencesDialogForm->Button1Click();
}

}  // namespace vantrel
