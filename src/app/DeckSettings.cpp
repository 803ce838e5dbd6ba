// The deck's saved-settings fields: the fifty lines of the settings file
// (SettingsFile.h), and the copies between the fields and the four docking
// windows' live state.
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <vector>

#include "app/Deck.h"
#include "app/DeckTransportCore.h"
#include "app/PlayerContext.h"
#include "audio/QuillmarkAudioApi.h"
#include "common/SkinImages.h"
#include "common/SkinState.h"
#include "common/SliderControls.h"
#include "common/WindowPlacement.h"
#include "equalizer/EqualizerSkinned.h"
#include "platform/skinkit/ImageControl.h"
#include "platform/skinkit/PaintBox.h"
#include "platform/skinkit/Panel.h"
#include "playlist/PlayListEditor.h"
#include "visplugins/SoniqueVisPluginHost.h"
#include "visplugins/SoniqueVisPluginRendering.h"

namespace vantrel {

namespace {

// The reset, the writing and the reading of the settings lines all take their defaults from here,
// so the three cannot disagree on what a default is. The record is built anew on each call from
// the program's folder.
SettingsDefaults DefaultsOf(const PlayerContext& context) { return SettingsDefaults::ForProgram(context.paths.exeDir); }

// The external visuals window's part: position and size (its visibility is
// not kept: display mode 3 shows it).
void VisExLoadControlsPositions(TDeckForm& deck, TSoniqueVisPluginRenderingForm& window) {
  window.move(deck.SavedVisExLeft, deck.SavedVisExTop);
  window.resize(deck.SavedVisExWidth, deck.SavedVisExHeight);
  // Only the name is handed to the host; nothing in this function starts a plug-in.
  window.Host().VisPluginFileName = deck.SavedVisPluginFile;
}

// The playlist window's title bar for its activity, its size raised to the
// skin's minimum, the size grip in its corner, and the frame tiled again.
void SetPlaylistWindowToNewPositions(TPlayListEditorForm& pl) {
  // The title bar lists hold an active frame followed by its inactive one, so shift adds 1 for a
  // window without focus: left piece 0 or 1, stretch 2 or 3, right piece 4 or 5. The main piece
  // has a list of its own with frames 0 and 1.
  const int shift = pl.isActiveWindow() ? 0 : 1;
  if (pl.PLTitleBarLeftImage) SetImageFromImageList(*pl.PLTitleBarLeftImage, pl.PLTitleBarRestImageList, 0 + shift);
  if (pl.PLTitleBarHorizontalImage) {
    SetImageFromImageList(*pl.PLTitleBarHorizontalImage, pl.PLTitleBarRestImageList, 2 + shift);
  }
  if (pl.PLTitleBarRightImage) SetImageFromImageList(*pl.PLTitleBarRightImage, pl.PLTitleBarRestImageList, 4 + shift);
  if (pl.PLTitleBarMainImage) SetImageFromImageList(*pl.PLTitleBarMainImage, pl.PLTitleBarMainImageList, shift);
  // Without the panel there is no size to work from, so the title bar pieces are all that changes.
  if (!pl.Panel1) return;
  // The size comes from the panel, not the form, and only ever grows: a panel 200 wide under a
  // minimum of 275 becomes 275, while one 400 wide stays 400. Form and panel then get the same
  // size.
  const int w = std::max(pl.Panel1->width(), pl.PLMinWidth);
  const int h = std::max(pl.Panel1->height(), pl.PLMinHeight);
  pl.Panel1->resize(w, h);
  pl.resize(w, h);
  if (pl.PLBottomRightImage && pl.PLBottomPanel) {
    // A child's position counts from its parent's top left corner, so the image's own size is
    // taken off: a panel 275 by 38 with an image 150 by 38 puts it at 125, 0.
    pl.PLBottomRightImage->move(pl.PLBottomPanel->width() - pl.PLBottomRightImage->width(),
                                pl.PLBottomPanel->height() - pl.PLBottomRightImage->height());
  }
  // Both calls stay last, when the window has its final size.
  pl.CalculatePLMultipliers();
  pl.ConstructPlayListView();
}

}  // namespace

// The qualified call reaches the free function; unqualified, the name would find this member,
// which takes no arguments.
void TDeckForm::ResetSomeGeneralPurposeVariables() {
  vantrel::ResetSomeGeneralPurposeVariables(*this, DefaultsOf(context_));
}

// Replaces the whole set of lines with one made from the Saved fields. Live state is not looked
// at, so SaveFromAllFormsControlsPositions has to run first for the lines to hold current values.
void TDeckForm::SetSavedSettingsINIStrings() {
  *SettingsLines = vantrel::SetSavedSettingsINIStrings(*this, DefaultsOf(context_));
}

// Fills the fields only; the windows follow when LoadFromAllFormsControlsPositions and
// SetControlsToNewPositions run.
void TDeckForm::GetSavedSettingsINIStrings() {
  // Defaults first: a line that is missing or does not convert keeps its default.
  vantrel::ResetSomeGeneralPurposeVariables(*this, DefaultsOf(context_));
  vantrel::GetSavedSettingsINIStrings(*SettingsLines, *this);
}

// Repeat, shuffle and the equalizer's on and auto switches are not copied here.
// SetControlsToNewPositions reads them from their Saved fields, so those must already be current
// when it runs.
void TDeckForm::SaveControlsPositions() {
  SkinState& skin = context_.skin;
  SavedDeckLeft = x();
  SavedDeckTop = y();
  SavedSkinsDir = skin.SkinsDir;
  SavedSkinName = skin.SkinName;
  SavedSongsFolder = SongsFolder;
  // The fields are 16 bits wide, so the slider values must fit that range to come back unchanged.
  SavedBalance = static_cast<std::int16_t>(skin.BalanceSlider.Value);
  SavedVolume = static_cast<std::int16_t>(skin.VolumeSlider.Value);
  SavedTimeMode = TimeDisplayMode;
  SavedArtistScrollMode = skin.ArtistScrollSettings.Mode;
  SavedTitleScrollMode = skin.TitleScrollSettings.Mode;
}

// Reads back each field that SaveControlsPositions writes; a value added to one belongs in the
// other. The sliders get only their numbers here: knobs and sound follow in
// SetControlsToNewPositions.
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

namespace {

// The four windows' saved places and sizes brought onto the screens before
// they are applied: the file may hold any number (WindowPlacement.h).
void FitSavedPlacesOnScreens(TDeckForm& deck, PlayerContext& context) {
  // The pointers lead to the deck's own fields, so the fitted numbers can be written back in
  // place.
  struct Saved {
    std::int32_t *left, *top, *width, *height;  // width and height null: the skin's fixed size
    const QWidget* window;
    const QWidget* titleBar;
    std::int32_t minWidth, minHeight;
  };
  // The deck is always the first entry; the other windows join only if they exist, so an index
  // does not stand for a fixed window.
  std::vector<Saved> saved = {{&deck.SavedDeckLeft, &deck.SavedDeckTop, nullptr, nullptr, &deck, deck.TitleBarImage, 0, 0}};
  if (TEqualizerFormSkinned* eq = context.EqualizerFormSkinned) {
    saved.push_back({&deck.SavedEQLeft, &deck.SavedEQTop, nullptr, nullptr, eq, eq->EQTitleBarImage, 0, 0});
  }
  if (TPlayListEditorForm* pl = context.PlayListEditorForm) {
    saved.push_back({&deck.SavedPLLeft, &deck.SavedPLTop, &deck.SavedPLWidth, &deck.SavedPLHeight, pl, pl->PLTopPanel,
                     pl->PLMinWidth, pl->PLMinHeight});
  }
  if (TSoniqueVisPluginRenderingForm* visEx = context.SoniqueVisPluginRenderingForm) {
    saved.push_back({&deck.SavedVisExLeft, &deck.SavedVisExTop, &deck.SavedVisExWidth, &deck.SavedVisExHeight, visEx,
                     visEx->VisExTopCanvas, visEx->VisExMinWidth, visEx->VisExMinHeight});
  }
  std::vector<SavedWindowPlace> places;
  for (const Saved& w : saved) {
    const bool sized = w.width != nullptr;
    // Before a skin has sized it, a title bar counts as the smallest a skin gives.
    const std::int32_t title = w.titleBar != nullptr && w.titleBar->height() > 0 ? w.titleBar->height() : 14;
    // A window of fixed size takes part with its present width and height, so its fit is judged by
    // the room it really takes.
    places.push_back({*w.left, *w.top, sized ? *w.width : w.window->width(), sized ? *w.height : w.window->height(),
                      w.minWidth, w.minHeight, sized, title});
  }
  std::vector<Rect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    // The available area leaves out what the desktop reserves, such as a taskbar.
    const QRect area = screen->availableGeometry();
    screens.push_back({area.x(), area.y(), area.width(), area.height()});
  }
  const std::vector<Rect> placed = PlaceWindowsOnScreens(places, screens);
  // Relies on one result for each place, in the same order.
  for (std::size_t i = 0; i < saved.size(); ++i) {
    *saved[i].left = placed[i].Left;
    *saved[i].top = placed[i].Top;
    // Windows of fixed size have no size fields, so only their position is written back.
    if (saved[i].width != nullptr) {
      *saved[i].width = placed[i].Width;
      *saved[i].height = placed[i].Height;
    }
  }
}

}  // namespace

// Fitting comes first because the steps after it read the fields it corrects. Each window that
// does not exist is passed over.
void TDeckForm::LoadFromAllFormsControlsPositions() {
  FitSavedPlacesOnScreens(*this, context_);
  LoadControlsPositions();
  if (context_.EqualizerFormSkinned) context_.EqualizerFormSkinned->EQLoadControlsPositions();
  if (context_.PlayListEditorForm) context_.PlayListEditorForm->PLLoadControlsPositions();
  if (context_.SoniqueVisPluginRenderingForm) VisExLoadControlsPositions(*this, *context_.SoniqueVisPluginRenderingForm);
}

// A skin switch calls this before the new skin is loaded, so that the user's places and values can
// be put back over what the loader sets.
void TDeckForm::SaveFromAllFormsControlsPositions() {
  SaveControlsPositions();
  if (context_.EqualizerFormSkinned) context_.EqualizerFormSkinned->EQSaveControlsPositions();
  if (context_.PlayListEditorForm) context_.PlayListEditorForm->PLSaveControlsPositions();
  if (context_.SoniqueVisPluginRenderingForm) context_.SoniqueVisPluginRenderingForm->VisExSaveControlsPositions();
}

// Brings images and back end in line with the slider records and Saved fields, so it runs after
// LoadFromAllFormsControlsPositions. Missing controls are skipped, but the values still take
// effect.
void TDeckForm::SetControlsToNewPositions() {
  SkinState& skin = context_.skin;
  QuillmarkAudioApi& audio = context_.audio;
  if (TitleBarImage) SetImageFromImageList(*TitleBarImage, TitleBarImageList, isActiveWindow() ? 0 : 1);

  if (BalanceButton && BalanceImage) {
    BalanceSliderSetValue(*BalanceButton, *BalanceImage, BalanceImageList, skin.BalanceSlider.Value, skin.BalanceSlider);
  }
  // Outside the test for the knob, so the balance reaches the back end even when there is no knob
  // to move.
  audio.Balance = skin.BalanceSlider.Value;
  audio.APISetBalance();
  if (VolumeButton && VolumeImage) {
    // Another skin type leaves the knob where it is.
    if (skin.CurrentSkinType == stWinampSkin) {
      HorizontalSliderSetValue(*VolumeButton, *VolumeImage, VolumeImageList, skin.VolumeSlider.Value, skin.VolumeSlider);
    } else if (skin.CurrentSkinType == stOwnSkin) {
      VerticalSliderSetValue(*VolumeButton, *VolumeImage, VolumeImageList, skin.VolumeSlider.Value, skin.VolumeSlider);
    }
  }
  // Sent for every skin type, including one whose knob was not moved above.
  audio.Volume = skin.VolumeSlider.Value;
  audio.APISetVolume();

  skin.RepeatOn = SavedRepeat ? 1 : 0;
  // The button states double as frame numbers: 2 shows the button lit, 0 unlit.
  skin.RepeatButtonState = skin.RepeatOn ? 2 : 0;
  skin.ShuffleOn = SavedShuffle ? 1 : 0;
  skin.ShuffleButtonState = skin.ShuffleOn ? 2 : 0;
  // Asks the window itself, not SavedEQVisible, so the windows must already be shown or hidden as
  // wanted. A missing equalizer counts as hidden.
  const bool eqVisible = context_.EqualizerFormSkinned && context_.EqualizerFormSkinned->isVisible();
  skin.EQButtonState = eqVisible ? 2 : 0;
  if (RepeatButton) SetImageFromImageList(*RepeatButton, RepeatButtonImageList, skin.RepeatButtonState);
  if (ShuffleButton) SetImageFromImageList(*ShuffleButton, ShuffleButtonImageList, skin.ShuffleButtonState);
  if (EqualizerButton) SetImageFromImageList(*EqualizerButton, EQPLButtonImageList, skin.EQButtonState);
  TEqualizerFormSkinned* eq = context_.EqualizerFormSkinned;
  if (eq && eq->EQTitleBarImage) {
    SetImageFromImageList(*eq->EQTitleBarImage, eq->EQTitleBarImageList, eq->isActiveWindow() ? 0 : 1);
  }

  UpdateEQSlidersFromValues();

  audio.EQEnabled = SavedEQOn ? 1 : 0;
  skin.EQOnButtonState = audio.EQEnabled ? 2 : 0;
  EQAuto = SavedEQAuto ? 1 : 0;
  skin.EQAutoButtonState = EQAuto ? 2 : 0;
  if (eq && eq->EQOnButton) SetImageFromImageList(*eq->EQOnButton, eq->EQOnButtonImageList, skin.EQOnButtonState);
  if (eq && eq->EQAutoButton) {
    SetImageFromImageList(*eq->EQAutoButton, eq->EQAutoButtonImageList, skin.EQAutoButtonState);
  }

  TPlayListEditorForm* pl = context_.PlayListEditorForm;
  // The equalizer and playlist buttons share one image list: the equalizer uses frames 0 and 2,
  // the playlist 4 and 6.
  skin.PLButtonState = (pl && pl->isVisible()) ? 6 : 4;
  if (PlaylistButton) SetImageFromImageList(*PlaylistButton, EQPLButtonImageList, skin.PLButtonState);
  if (pl) SetPlaylistWindowToNewPositions(*pl);
  if (context_.SoniqueVisPluginRenderingForm) context_.SoniqueVisPluginRenderingForm->ApplyVisExSavedSize();

  DisplayFileType();
}

// Works slider by slider: one with both knob and track goes through the equalizer window, any
// other straight to the back end.
void TDeckForm::UpdateEQSlidersFromValues() {
  SkinState& skin = context_.skin;
  TEqualizerFormSkinned* eq = context_.EqualizerFormSkinned;
  // Preamp first, then bands 1 to 10; each knob's update recomputes the back end's equalizer.
  for (int slider = 0; slider <= 10; ++slider) {
    // Slider 0 is the preamp, and slider n is band entry n - 1, so slider 10 uses entry 9. The
    // reference makes the clamp below change the stored value itself: 130 becomes 100.
    SliderRecord& record = slider == 0 ? skin.EQPreAmpSlider : skin.EQBandSliders[static_cast<std::size_t>(slider - 1)];
    // Values from the settings or a preset never reach frames or the filter out of range.
    record.Value = std::clamp(record.Value, 0, 100);
    ImageControl* knob = nullptr;
    ImageControl* track = nullptr;
    if (eq) {
      knob = slider == 0 ? eq->EQPreAmpButton : eq->EQBandButton[static_cast<std::size_t>(slider - 1)];
      track = slider == 0 ? eq->EQPreAmpImage : eq->EQBandImage[static_cast<std::size_t>(slider - 1)];
    }
    if (knob && track) {
      VerticalSliderSetValue(*knob, *track, eq->EQBandsImageList, record.Value, record);
      // This call is given the knob but no value, so the knob and its record are set first.
      eq->UpdateEqualizerControl(*knob, eq->EQBandButtonImageList);
      continue;
    }
    // Without the equalizer's knobs the values still reach the back end.
    ScrollTextEnabled = 1;
    QuillmarkAudioApi& audio = context_.audio;
    audio.EQPreAmpValue = skin.EQPreAmpSlider.Value;
    // The count comes from the back end's array, so EQBandSliders needs at least as many entries.
    for (std::size_t band = 0; band < audio.EQBandValues.size(); ++band) {
      audio.EQBandValues[band] = skin.EQBandSliders[band].Value;
    }
    // The full set is sent on each pass through here; with no knobs at all, the pass for slider 10
    // sends it with all eleven values clamped.
    audio.APIApplyEQ();
  }
}

}  // namespace vantrel
