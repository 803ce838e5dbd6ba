/*
 * Loads a Winamp skin in two stages: the folder is read into a WinampSkin, then ApplySkin writes
 * that into the shared skin state and the windows. The applier does the work on the controls,
 * while this class fixes the order of the steps and passes on the visualisation colours.
 */
#include "skins/WinAmpSkin.h"

#include <QString>

#include "app/Deck.h"
#include "app/PlayerContext.h"
#include "common/SkinState.h"
#include "skins/WinampSkinFiles.h"
#include "skins/WinampSkinLayout.h"

namespace vantrel {

TWinAmpSkinForm::TWinAmpSkinForm(PlayerContext& context) : context_(context), apply_(context) {
  setObjectName(QStringLiteral("WinAmpSkinForm"));
}

TWinAmpSkinForm::~TWinAmpSkinForm() = default;

SkinLoadResult TWinAmpSkinForm::LoadSkin(const std::string& SkinFolder) {
  // The fallback folder is taken from the skin state at the time of each call.
  return ApplyIfRead(ReadWinampSkin(SkinFolder, context_.skin.DefaultWinampSkinDir),
                     [this](const WinampSkin& skin) { ApplySkin(skin); });
}

void TWinAmpSkinForm::ApplySkin(const WinampSkin& skin) {
  SkinState& state = context_.skin;
  const SkinLayout& layout = WinAmpLayout();
  for (SkinWindowId window : kSkinWindows) apply_.SetVisible(window, WinAmpHiddenControls(window), false);
  SetWinAmpSkinFileNames(state);
  apply_.SetControlSizes(layout);
  SetWinAmpSliderRecords(state);
  apply_.SetMinimumSizes(kWinAmpPLMinWidth, kWinAmpPLMinHeight, kWinAmpVisExMinWidth, kWinAmpVisExMinHeight);
  apply_.SetControlPositions(layout);

  // The font's glyph mapping follows the skin type.
  state.CurrentSkinType = stWinampSkin;
  apply_.SetPicturesAndLists(layout, SkinWindowId::Deck, skin);
  // The deck may not exist, in which case only this refresh is skipped and the rest of the skin is
  // still applied.
  if (context_.DeckForm != nullptr) context_.DeckForm->ShowSkinBackgroundInDisplays();

  LoadVisColors(skin);

  SetWinAmpEQLayoutIntegers(state);
  apply_.SetPicturesAndLists(layout, SkinWindowId::Equalizer, skin);
  // Drawn after the equalizer's layout integers and pictures have been set for this skin.
  apply_.DrawEQDiagram();

  apply_.ApplyPlaylistVisualsAndCursors(layout, skin, kWinAmpWindowWidth, kWinAmpWindowHeight);
}

void TWinAmpSkinForm::LoadVisColors(const WinampSkin& skin) {
  SkinState& state = context_.skin;
  // The raw lines are copied only when the deck and its line list exist; the parsed colours below
  // go into the state either way.
  if (context_.DeckForm != nullptr && context_.DeckForm->VisColorLines) {
    *context_.DeckForm->VisColorLines = skin.VisColorLines;
  }
  state.VisBackgroundColor = skin.VisColours.Background;
  state.VisDotsColor = skin.VisColours.Dots;
  state.VisSpectrumColors = skin.VisColours.Spectrum;
  state.VisScopeColors = skin.VisColours.Scope;
}

}  // namespace vantrel
