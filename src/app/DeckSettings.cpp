// The deck's saved-settings fields: the fifty lines of the settings file
// (SettingsFile.h), and the copies between the fields and the four docking
// windows' live state.
#include <algorithm>

#include "app/Deck.h"
#include "app/DeckTransportCore.h"
#include "app/PlayerContext.h"
#include "audio/QuillmarkAudioApi.h"
#include "common/SkinState.h"
#include "equalizer/EqualizerSkinned.h"
#include "platform/skinkit/Panel.h"
#include "playlist/PlayListEditor.h"
#include "visplugins/SoniqueVisPluginRendering.h"

namespace vantrel {

namespace {

SettingsDefaults DefaultsOf(const PlayerContext& context) { return SettingsDefaults::ForProgram(context.paths.exeDir); }

// The equalizer window's part (its load routine): visibility, position, the
// on and Auto flags, the slider values, the display mode and the meter.
void EQLoadControlsPositions(TDeckForm& deck, TEqualizerFormSkinned& window, PlayerContext& context) {
  window.setVisible(deck.SavedEQVisible);
  window.move(deck.SavedEQLeft, deck.SavedEQTop);
  context.audio.EQEnabled = deck.SavedEQOn ? 1 : 0;
  deck.EQAuto = deck.SavedEQAuto ? 1 : 0;
  context.skin.EQPreAmpSlider.Value = deck.SavedEQPreAmp;
  for (std::size_t band = 0; band < context.skin.EQBandSliders.size(); ++band) {
    context.skin.EQBandSliders[band].Value = deck.SavedEQBands[band];
  }
  context.skin.EQVisualMode = deck.SavedEQVisualMode;
  context.skin.EQMeterOn = deck.SavedEQMeterOn ? 1 : 0;
}

// The playlist window's part: visibility, position, the main panel's size
// and then the window's, the display options.
void PLLoadControlsPositions(TDeckForm& deck, TPlayListEditorForm& window) {
  window.setVisible(deck.SavedPLVisible);
  window.move(deck.SavedPLLeft, deck.SavedPLTop);
  if (window.Panel1) window.Panel1->resize(deck.SavedPLWidth, deck.SavedPLHeight);
  window.resize(deck.SavedPLWidth, deck.SavedPLHeight);
  // Seam: SavedPLDisplayOptions become the playlist view's display options once the view keeps them.
}

// The external visuals window's part: position and size (its visibility is
// not kept: display mode 3 shows it).
void VisExLoadControlsPositions(TDeckForm& deck, TSoniqueVisPluginRenderingForm& window) {
  window.move(deck.SavedVisExLeft, deck.SavedVisExTop);
  window.resize(deck.SavedVisExWidth, deck.SavedVisExHeight);
  // Seam: SavedVisPluginFile becomes the window's VisPluginFileName once the plug-in host keeps it.
}

}  // namespace

void TDeckForm::ResetSomeGeneralPurposeVariables() {
  vantrel::ResetSomeGeneralPurposeVariables(*this, DefaultsOf(context_));
}

void TDeckForm::SetSavedSettingsINIStrings() {
  *SettingsLines = vantrel::SetSavedSettingsINIStrings(*this, DefaultsOf(context_));
}

void TDeckForm::GetSavedSettingsINIStrings() {
  // Defaults first: a line that is missing or does not convert keeps its default.
  vantrel::ResetSomeGeneralPurposeVariables(*this, DefaultsOf(context_));
  vantrel::GetSavedSettingsINIStrings(*SettingsLines, *this);
}

void TDeckForm::SaveControlsPositions() {
  SkinState& skin = context_.skin;
  SavedDeckLeft = x();
  SavedDeckTop = y();
  SavedSkinsDir = skin.SkinsDir;
  SavedSkinName = skin.SkinName;
  SavedSongsFolder = SongsFolder;
  SavedBalance = static_cast<std::int16_t>(skin.BalanceSlider.Value);
  SavedVolume = static_cast<std::int16_t>(skin.VolumeSlider.Value);
  SavedTimeMode = TimeDisplayMode;
  SavedArtistScrollMode = skin.ArtistScrollSettings.Mode;
  SavedTitleScrollMode = skin.TitleScrollSettings.Mode;
}

void TDeckForm::LoadControlsPositions() {
  SkinState& skin = context_.skin;
  move(SavedDeckLeft, SavedDeckTop);
  skin.SkinsDir = SavedSkinsDir;
  skin.SkinName = SavedSkinName;
  SongsFolder = SavedSongsFolder;
  skin.BalanceSlider.Value = SavedBalance;
  skin.VolumeSlider.Value = SavedVolume;
  TimeDisplayMode = SavedTimeMode;
  skin.ArtistScrollSettings.Mode = SavedArtistScrollMode;
  skin.TitleScrollSettings.Mode = SavedTitleScrollMode;
}

void TDeckForm::LoadFromAllFormsControlsPositions() {
  LoadControlsPositions();
  if (context_.EqualizerFormSkinned) EQLoadControlsPositions(*this, *context_.EqualizerFormSkinned, context_);
  if (context_.PlayListEditorForm) PLLoadControlsPositions(*this, *context_.PlayListEditorForm);
  if (context_.SoniqueVisPluginRenderingForm) VisExLoadControlsPositions(*this, *context_.SoniqueVisPluginRenderingForm);
}

void TDeckForm::SetControlsToNewPositions() {
  SkinState& skin = context_.skin;
  QuillmarkAudioApi& audio = context_.audio;
  // Seam: the deck's title bar shows frame 0 of TitleBarImageList when the deck is active, else frame 1.

  // Seam: the balance and volume knobs and tracks show their values (BalanceSliderSetValue, and
  // HorizontalSliderSetValue on a Winamp skin or VerticalSliderSetValue on an own-format skin).
  audio.Balance = skin.BalanceSlider.Value;
  audio.APISetBalance();
  audio.Volume = skin.VolumeSlider.Value;
  audio.APISetVolume();

  skin.RepeatOn = SavedRepeat ? 1 : 0;
  skin.RepeatButtonState = skin.RepeatOn ? 2 : 0;
  skin.ShuffleOn = SavedShuffle ? 1 : 0;
  skin.ShuffleButtonState = skin.ShuffleOn ? 2 : 0;
  const bool eqVisible = context_.EqualizerFormSkinned && context_.EqualizerFormSkinned->isVisible();
  skin.EQButtonState = eqVisible ? 2 : 0;
  // Seam: RepeatButton, ShuffleButton and EqualizerButton show their states' frames; the equalizer's
  // title bar shows frame 0 of EQTitleBarImageList when it is active, else frame 1.

  UpdateEQSlidersFromValues();

  audio.EQEnabled = SavedEQOn ? 1 : 0;
  skin.EQOnButtonState = audio.EQEnabled ? 2 : 0;
  EQAuto = SavedEQAuto ? 1 : 0;
  skin.EQAutoButtonState = EQAuto ? 2 : 0;
  const bool plVisible = context_.PlayListEditorForm && context_.PlayListEditorForm->isVisible();
  skin.PLButtonState = plVisible ? 6 : 4;
  // Seam: EQOnButton, EQAutoButton and PlaylistButton show their states' frames; the playlist's title
  // bar pieces show the active or inactive frames of PLTitleBarRestImageList and PLTitleBarMainImageList.

  // Seam: the playlist window is raised to its minimum size (PLMinWidth, PLMinHeight), its size grip
  // placed, CalculatePLMultipliers and ConstructPlayListView run; the external visuals window is cut
  // to whole border tiles (CalcVisExTileCounts, DrawVisExFrame) once the skin loaders set those sizes.

  DisplayFileType();
}

void TDeckForm::UpdateEQSlidersFromValues() {
  SkinState& skin = context_.skin;
  QuillmarkAudioApi& audio = context_.audio;
  // The back end's equalizer is recomputed after each of the eleven sliders, as each knob's update does.
  for (int slider = 0; slider <= 10; ++slider) {
    // Seam: the knob (EQPreAmpButton, EQBandButton1..10) and its track show the record's value
    // (VerticalSliderSetValue) and the knob frame 0 of EQBandButtonImageList.
    ScrollTextEnabled = 1;
    audio.EQPreAmpValue = skin.EQPreAmpSlider.Value;
    for (std::size_t band = 0; band < audio.EQBandValues.size(); ++band) {
      audio.EQBandValues[band] = skin.EQBandSliders[band].Value;
    }
    audio.APIApplyEQ();
  }
}

}  // namespace vantrel
