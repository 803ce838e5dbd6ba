/*
 * Carries a skin held in memory into the running program by two routes. The shared SkinState takes
 * the file names, slider records, equalizer numbers, skin type and colours, while the SkinApplier
 * works on the windows' controls. LoadSkin reads the folder and hands the outcome to ApplySkin
 * through ApplyIfRead.
 */
#include "skins/FrontEndSkin.h"

#include <QString>

#include "app/PlayerContext.h"
#include "common/SkinState.h"
#include "skins/OwnSkinFiles.h"
#include "skins/OwnSkinLayout.h"

namespace vantrel {

// The context is held by reference, so it must outlive this form.
TFrontEndSkinForm::TFrontEndSkinForm(PlayerContext& context) : context_(context), apply_(context) {
  setObjectName(QStringLiteral("FrontEndSkinForm"));
}

TFrontEndSkinForm::~TFrontEndSkinForm() = default;

SkinLoadResult TFrontEndSkinForm::LoadSkin(const std::string& SkinFolder) {
  return ApplyIfRead(ReadOwnSkin(SkinFolder, context_.skin.DefaultSkinDir),
                     [this](const OwnSkin& skin) { ApplySkin(skin); });
}

void TFrontEndSkinForm::ApplySkin(const OwnSkin& skin) {
  SkinState& state = context_.skin;
  const SkinLayout& layout = FrontEndLayout();
  for (SkinWindowId window : kSkinWindows) apply_.SetVisible(window, FrontEndOnlyControls(window), true);
  SetFrontEndSkinFileNames(state);
  apply_.SetControlSizes(layout);
  SetFrontEndSliderRecords(state);
  apply_.SetMinimumSizes(kFrontEndPLMinWidth, kFrontEndPLMinHeight, kFrontEndVisExMinWidth, kFrontEndVisExMinHeight);
  apply_.SetControlPositions(layout);

  // The font's glyph mapping follows the skin type.
  state.CurrentSkinType = stOwnSkin;
  apply_.SetPicturesAndLists(layout, SkinWindowId::Deck, skin);

  SetFrontEndEQLayoutIntegers(state);
  apply_.SetPicturesAndLists(layout, SkinWindowId::Equalizer, skin);
  // Entry k was sampled from eqmain.bmp at y = 303 - k while the sheet was cut, so entry 5 is the
  // pixel at y = 298.
  state.EQSpectrumColors = skin.EQSpectrumColors;
  state.EQScopeColors = skin.EQScopeColors;
  apply_.DrawEQDiagram();

  apply_.ApplyPlaylistVisualsAndCursors(layout, skin, kFrontEndWindowWidth, kFrontEndWindowHeight);
}

}  // namespace vantrel
