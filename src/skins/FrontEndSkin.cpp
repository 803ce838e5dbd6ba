#include "skins/FrontEndSkin.h"

#include <QString>

#include "app/PlayerContext.h"
#include "common/SkinState.h"
#include "skins/OwnSkinFiles.h"
#include "skins/OwnSkinLayout.h"

namespace vantrel {

TFrontEndSkinForm::TFrontEndSkinForm(PlayerContext& context) : context_(context), apply_(context) {
  setObjectName(QStringLiteral("FrontEndSkinForm"));
}

TFrontEndSkinForm::~TFrontEndSkinForm() = default;

SkinLoadResult TFrontEndSkinForm::LoadSkin(const std::string& SkinFolder) {
  OwnSkinReadResult read = ReadOwnSkin(SkinFolder, context_.skin.DefaultSkinDir);
  if (!read.skin) return {false, std::move(read.failedFile), std::move(read.error)};
  ApplySkin(*read.skin);
  return {true, {}, {}};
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
  state.EQSpectrumColors = skin.EQSpectrumColors;
  state.EQScopeColors = skin.EQScopeColors;
  apply_.DrawEQDiagram();

  apply_.SetPicturesAndLists(layout, SkinWindowId::Playlist, skin);
  apply_.ConstructPlayListView();

  apply_.LoadPlaylistTextSettings(skin);

  apply_.SetPicturesAndLists(layout, SkinWindowId::Visuals, skin);
  apply_.DrawVisExFrame();

  apply_.LoadSkinCursors(skin);
  apply_.SetDeckAndEqualizerSize(kFrontEndWindowWidth, kFrontEndWindowHeight);
}

}  // namespace vantrel
