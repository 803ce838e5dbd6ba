/*
 * Runs the skinned equalizer window: it places the controls, connects their mouse events to the
 * handlers and keeps the display going. Dragging a knob changes its slider record in the skin
 * state and redraws the curve; letting go copies all the values to the audio API and applies them.
 * Timer1 draws the animated display through EQDisplayTick and stops itself when there is nothing
 * new to show. WakeDisplay starts it again after playback begins or resumes, and after clicks,
 * redraws and showing the window. Settings are exchanged with the deck's Saved fields at start-up
 * and shut-down.
 */
#include "equalizer/EqualizerSkinned.h"

#include <algorithm>
#include <string>

#include "app/Deck.h"
#include "app/Lifecycle.h"
#include "app/PreferencesDialog.h"
#include "app/PlayerContext.h"
#include "audio/QuillmarkAudioApi.h"
#include "common/SkinButtons.h"
#include "common/SkinImages.h"
#include "common/SkinState.h"
#include "common/SkinText.h"
#include "common/SliderControls.h"
#include "common/WindowDocking.h"
#include "equalizer/EqualizerPresets.h"
#include "platform/skinkit/ImageControl.h"
#include "platform/skinkit/PaintBox.h"
#include "platform/skinkit/Services.h"
#include "playlist/PlayListEditor.h"
#include "visplugins/SoniqueVisPluginRendering.h"

namespace vantrel {

namespace {

struct Place {
  int left, top, width, height;
};

template <typename Control>
Control* Make(QWidget& window, const std::string& name, Place place, const char* hint = nullptr) {
  auto* control = new Control(&window, name.c_str());
  control->setGeometry(place.left, place.top, place.width, place.height);
  if (hint != nullptr) control->setToolTip(QString::fromUtf8(hint));
  return control;
}

// Values from the settings or a preset may lie outside the sliders' range.
std::int32_t SliderRange(std::int32_t value) { return std::clamp<std::int32_t>(value, 0, 100); }

constexpr int kKnobUp = 0, kKnobPressed = 1;

}  // namespace

TEqualizerFormSkinned::TEqualizerFormSkinned(PlayerContext& context)
    : SkinWindow("EqualizerFormSkinned"), Timer1(context.displayPulse), context_(context) {
  resize(kDesignWidth, kDesignHeight);
  // The components come first, since the wiring and FormCreate dereference them.
  CreateComponents();
  WireButtons();
  WireSliders();

  // Off until the last steps of the start-up; then it runs until exit, also while the window is hidden.
  Timer1.setInterval(kDisplayTimerMs);
  connect(&Timer1, &PulseTimer::timeout, this, &TEqualizerFormSkinned::Timer1Timer);
  // A resting timer cannot notice that playback has begun, so the audio calls for play and resume
  // wake it themselves.
  context_.audio.APIPlay.SetWatcher([this] { WakeDisplay(); });
  context_.audio.APIResume.SetWatcher([this] { WakeDisplay(); });

  onShow = [this] { FormShow(); };
  onHide = [this] { FormHide(); };
  onActivate = [this] { FormActivate(); };
  onDeactivate = [this] { FormDeactivate(); };
  FormCreate();
}

TEqualizerFormSkinned::~TEqualizerFormSkinned() {
  // The watchers hold this; left in place, a later play or resume would call into a destroyed
  // window.
  context_.audio.APIPlay.SetWatcher(nullptr);
  context_.audio.APIResume.SetWatcher(nullptr);
}

// The own skin format's places; a skin load sets them again. Each knob lies on its track.
void TEqualizerFormSkinned::CreateComponents() {
  QWidget& w = *this;
  // Among Qt siblings the one made later lies on top, so the main image is made first and each
  // knob after its track.
  EQMainImage = Make<ImageControl>(w, "EQMainImage", {0, 0, 300, 130});
  EQTitleBarImage =
      Make<ImageControl>(w, "EQTitleBarImage", {0, 0, 300, 15}, "Vantrel Audio Player Equalizer Title Bar");
  EQMainMenuButton = Make<ImageControl>(w, "EQMainMenuButton", {3, 3, 9, 9});
  EQToggleWindowButton = Make<ImageControl>(w, "EQToggleWindowButton", {254, 3, 9, 9},
                                            "Toggle Equalizer Window (Not Yet Supported)");
  EQCloseWindowButton = Make<ImageControl>(w, "EQCloseWindowButton", {288, 3, 9, 9}, "Close Equalizer");
  EQDiagramImageCanvas = Make<PaintBox>(w, "EQDiagramImageCanvas", {75, 16, 156, 37}, "Visual Effects");
  EQDiagramPreAmpLine = Make<ImageControl>(w, "EQDiagramPreAmpLine", {77, 40, 152, 1});
  EQOnButton = Make<ImageControl>(w, "EQOnButton", {259, 30, 25, 12}, "On/Off Equalizer");
  EQAutoButton = Make<ImageControl>(w, "EQAutoButton", {21, 22, 33, 12}, "Auto Equalizer Settings");
  EQPresetsButton = Make<ImageControl>(w, "EQPresetsButton", {15, 38, 44, 12}, "Presets");
  EQPreAmpImage = Make<ImageControl>(w, "EQPreAmpImage", {265, 58, 13, 65}, "PreAmp Level");
  EQPreAmpButton = Make<ImageControl>(w, "EQPreAmpButton", {266, 64, 11, 11}, "PreAmp Slider");
  for (int n = 1; n <= kBands; ++n) {
    const std::string number = std::to_string(n);
    const std::string hint = "EQ Band " + number + " Slider";
    // Bands are 18 pixels apart: band 1 has its track at x 66, band 10 at 66 + 18 * 9 = 228. The
    // knob is 11 wide on a 13 wide track, so it starts one pixel further right.
    EQBandImage[n - 1] = Make<ImageControl>(w, "EQBandImage" + number, {66 + 18 * (n - 1), 58, 13, 65});
    EQBandButton[n - 1] =
        Make<ImageControl>(w, "EQBandButton" + number, {67 + 18 * (n - 1), 64, 11, 11}, hint.c_str());
  }
  EQVolLevelCanvas = Make<PaintBox>(w, "EQVolLevelCanvas", {21, 57, 30, 65}, "Output Volume Level");
}

void TEqualizerFormSkinned::FormCreate() {
  SnapID = soSnappedToEQ;
  // The centre frequencies are set before any window exists.
  for (int k = 0; k < kBands; ++k)
    EQBandImage[k]->SetHint(std::to_string(context_.audio.EQBandFrequencies[k]) + " Hz Band Level");
}

void TEqualizerFormSkinned::WireButtons() {
  SkinState& skin = context_.skin;

  MouseHandlers& titleBar = EQTitleBarImage->Mouse();
  // The flag passed on comes from the shift state, not from the button argument, so for presses
  // and moves alike it means that the left button is held.
  titleBar.onMouseDown = [this](MouseButton, ShiftState s, int x, int y) {
    EQTitleBarImageMouseDown((s & ssLeft) != 0, x, y);
  };
  titleBar.onMouseMove = [this](ShiftState s, int x, int y) { EQTitleBarImageMouseMove((s & ssLeft) != 0, x, y); };
  titleBar.onMouseUp = [this](MouseButton, ShiftState, int, int) { EQTitleBarImageMouseUp(); };

  // The main-menu button only shows its press; the window-toggle button has no function.
  WirePushButton(*EQMainMenuButton, EQTitleBarButtonsImageList, 0, 1);
  WirePushButton(*EQCloseWindowButton, EQTitleBarButtonsImageList, 2, 3, [this] { EQCloseWindowButtonClick(); });
  WirePushButton(*EQPresetsButton, EQPresetsButtonImageList, 0, 1, [this] { EQPresetsButtonClick(); });

  WireToggleButton(*EQOnButton, EQOnButtonImageList, skin.EQOnButtonState, 0, onPress_, [this] { EQOnButtonClick(); });
  WireToggleButton(*EQAutoButton, EQAutoButtonImageList, skin.EQAutoButtonState, 0, autoPress_,
                   [this] { EQAutoButtonClick(); });

  EQDiagramImageCanvas->Mouse().onClick = [this] { EQDiagramImageCanvasClick(); };
  EQVolLevelCanvas->Mouse().onClick = [this] { EQVolLevelCanvasClick(); };
}

void TEqualizerFormSkinned::WireSliders() {
  // The lambdas keep the index, not a Slider; SliderAt looks the controls and the record up at
  // each event, and one set of handlers serves the preamp and the bands.
  for (int i = 0; i < kSliders; ++i) {
    MouseHandlers& mouse = SliderAt(i).knob->Mouse();
    mouse.onMouseDown = [this, i](MouseButton, ShiftState s, int x, int y) {
      EQSliderMouseDown(i, (s & ssLeft) != 0, x, y);
    };
    mouse.onMouseMove = [this, i](ShiftState s, int x, int y) { EQSliderMouseMove(i, (s & ssLeft) != 0, x, y); };
    mouse.onMouseUp = [this, i](MouseButton, ShiftState, int, int) { EQSliderMouseUp(i); };
    mouse.onClick = [this, i] { EQSliderClick(i); };
    mouse.onDblClick = [this, i] { EQSliderDblClick(i); };
  }
}

// Index 0 is the preamp and 1 to kBands are the bands, so index 3 gives EQBandButton[2], the
// control named EQBandButton3. The index is not checked. The record is a pointer into the skin
// state, so writes through it change the real slider.
TEqualizerFormSkinned::Slider TEqualizerFormSkinned::SliderAt(int index) {
  SkinState& skin = context_.skin;
  if (index == 0) return {EQPreAmpButton, EQPreAmpImage, &skin.EQPreAmpSlider};
  return {EQBandButton[index - 1], EQBandImage[index - 1], &skin.EQBandSliders[index - 1]};
}

// --- The eleven sliders ---

std::string TEqualizerFormSkinned::ReadOutText(int index) {
  // The knob's hint holds the slider's value (the slider operations keep it so).
  const std::string value = SliderAt(index).knob->Hint();
  // With a hint of 50 the preamp reads "EQ: PreAmp:50"; a band shows its frequency in Hz in place
  // of the name.
  if (index == 0) return "EQ: PreAmp:" + value;
  return "EQ: " + std::to_string(context_.audio.EQBandFrequencies[index - 1]) + " Hz:" + value;
}

// The deck's scrolling stays held after this returns. UpdateEqualizerControl releases it when the
// knob is let go; a caller without a mouse release, such as ResetEQBands, has to set
// ScrollTextEnabled back to 1 itself.
void TEqualizerFormSkinned::ShowReadOut(int index) {
  TDeckForm* deck = context_.DeckForm;
  if (deck == nullptr) return;
  // Held first, so the deck's scrolling texts do not draw over it.
  deck->ScrollTextEnabled = 0;
  const SkinState& skin = context_.skin;
  DrawSkinText(ReadOutText(index), skin.ArtistScrollSettings.VisibleChars, 0, 0, deck->FontSmallImageList,
               *deck->SongArtistWindow, skin.CurrentSkinType);
}

void TEqualizerFormSkinned::EQSliderMouseDown(int index, bool left, int x, int y) {
  if (!left) return;
  const Slider s = SliderAt(index);
  s.record->DownX = x;
  s.record->DownY = y;
  SetImageFromImageList(*s.knob, EQBandButtonImageList, kKnobPressed);
  ShowReadOut(index);
}

void TEqualizerFormSkinned::EQSliderMouseMove(int index, bool left, int x, int y) {
  if (!left) return;
  const Slider s = SliderAt(index);
  s.record->MoveX = x;
  s.record->MoveY = y;
  // Needs the Down and Move fields filled in beforehand. The read-out comes after it because it
  // takes the value from the knob's hint, and the curve because it is drawn from the record.
  VerticalSliderMouseMove(*s.knob, *s.track, EQBandsImageList, *s.record);
  ShowReadOut(index);
  DrawEQDiagramImage();
}

// The sound changes only here, when the knob is let go.
void TEqualizerFormSkinned::EQSliderMouseUp(int index) { UpdateEqualizerControl(*SliderAt(index).knob, EQBandButtonImageList); }

void TEqualizerFormSkinned::EQSliderClick(int index) {
  const Slider s = SliderAt(index);
  SetImageFromImageList(*s.track, EQBandsImageList, s.record->Frame);
}

// The knob to the middle of its travel; the release that ends the double click applies it.
void TEqualizerFormSkinned::EQSliderDblClick(int index) {
  const Slider s = SliderAt(index);
  const int trackTop = s.track->y();
  // Plays a drag from the top of the track to the middle. With a track 65 high and a knob 11 high,
  // MoveY lies (65 - 11) / 2 = 27 pixels below DownY. Both contain trackTop, so their distance
  // does not depend on where the skin puts the track.
  s.knob->move(s.knob->x(), trackTop);
  s.record->DownY = trackTop;
  s.record->MoveX = 0;
  s.record->MoveY = trackTop + (s.track->height() - s.knob->height()) / 2;
  VerticalSliderMouseMove(*s.knob, *s.track, EQBandsImageList, *s.record);
  ShowReadOut(index);
  DrawEQDiagramImage();
}

// Fills the API's fields only; both callers follow it with APIApplyEQ.
void TEqualizerFormSkinned::CopyEQSliderValuesToAudioAPI() {
  QuillmarkAudioApi& audio = context_.audio;
  const SkinState& skin = context_.skin;
  audio.EQPreAmpValue = skin.EQPreAmpSlider.Value;
  for (int i = 0; i < kBands; ++i) audio.EQBandValues[i] = skin.EQBandSliders[i].Value;
}

void TEqualizerFormSkinned::UpdateEqualizerControl(ImageControl& knob, const ImageList& knobList) {
  SetImageFromImageList(knob, knobList, kKnobUp);
  if (context_.DeckForm) context_.DeckForm->ScrollTextEnabled = 1;
  CopyEQSliderValuesToAudioAPI();
  context_.audio.APIApplyEQ();
}

void TEqualizerFormSkinned::ResetEQBands() {
  // Index 0 is included, so the preamp is centred as well. No mouse release follows these calls,
  // which is why the deck's scrolling is let go here; the audio API's fields are left as they are.
  for (int i = 0; i < kSliders; ++i) EQSliderDblClick(i);
  if (context_.DeckForm) context_.DeckForm->ScrollTextEnabled = 1;
}

// Hiding the control leaves its picture intact; DisplaySurfaces still hands it out as the curve's
// preamp line.
void TEqualizerFormSkinned::HideAllEqualizerFormSkinnedDebuggingControls() { EQDiagramPreAmpLine->hide(); }

// --- Buttons ---

void TEqualizerFormSkinned::EQCloseWindowButtonClick() {
  hide();
  // EQSaveControlsPositions does not store the visibility, so it is recorded here, after hide()
  // has taken effect.
  if (context_.DeckForm) context_.DeckForm->SavedEQVisible = isVisible();
}

void TEqualizerFormSkinned::EQOnButtonClick() {
  QuillmarkAudioApi& audio = context_.audio;
  audio.EQEnabled = audio.EQEnabled ? 0 : 1;
  if (audio.EQEnabled == 1)
    audio.APIEnableEQ();
  else
    audio.APIDisableEQ();
  CopyEQSliderValuesToAudioAPI();
  audio.APIApplyEQ();
}

void TEqualizerFormSkinned::EQAutoButtonClick() {
  // Only the deck's flag changes, which EQSaveControlsPositions later stores; no slider or sound
  // follows it.
  if (context_.DeckForm) context_.DeckForm->EQAuto = context_.DeckForm->EQAuto ? 0 : 1;
  context_.notifier.ShowMessage("Not Implemented Yet", "Message", MessageIcon::None, MessageButtons::Ok);
}

void TEqualizerFormSkinned::EQPresetsButtonClick() {
  if (!context_.EqualizerPresetsForm) return;
  // If the dialog is already open, show() sends no second show event, so the values kept for
  // Cancel survive; raise() then brings it to the front.
  context_.EqualizerPresetsForm->show();  // not modal
  context_.EqualizerPresetsForm->raise();
}

// --- Title bar, activation, show and hide ---

void TEqualizerFormSkinned::EQTitleBarImageMouseDown(bool left, int x, int y) {
  if (!left) return;
  context_.skin.EQTitleBarDrag.DownX = x;
  context_.skin.EQTitleBarDrag.DownY = y;
}

void TEqualizerFormSkinned::EQTitleBarImageMouseMove(bool left, int x, int y) {
  if (!left) return;
  const SliderRecord& drag = context_.skin.EQTitleBarDrag;
  MoveFormByMouse(*this, drag.DownX, drag.DownY, x, y);
  // During the drag only this window's docking is checked; the other windows follow on release, in
  // CheckAllDocking.
  CheckIfEQFormIsSnappedToOtherForm();
}

void TEqualizerFormSkinned::EQTitleBarImageMouseUp() { CheckAllDocking(); }

void TEqualizerFormSkinned::FormActivate() { SetImageFromImageList(*EQTitleBarImage, EQTitleBarImageList, 0); }
void TEqualizerFormSkinned::FormDeactivate() { SetImageFromImageList(*EQTitleBarImage, EQTitleBarImageList, 1); }

void TEqualizerFormSkinned::FormShow() {
  WakeDisplay();
  context_.skin.EQButtonState = 2;
  if (TDeckForm* deck = context_.DeckForm) SetImageFromImageList(*deck->EqualizerButton, deck->EQPLButtonImageList, 2);
  // The timer draws only the animated modes, so a still picture has to be drawn here. In an
  // animated mode this call makes the next tick draw afresh instead.
  EQDiagramImageCanvasPaint();
  EQVolLevelCanvasPaint();
  CheckAllDocking();
}

void TEqualizerFormSkinned::FormHide() {
  context_.skin.EQButtonState = 0;
  TDeckForm* deck = context_.DeckForm;
  if (deck) SetImageFromImageList(*deck->EqualizerButton, deck->EQPLButtonImageList, 0);
  // While the player closes the windows go one by one: their places are no news.
  if (deck == nullptr || deck->DeckClosing != 1) CheckAllDocking();
}

void TEqualizerFormSkinned::CheckAllDocking() {
  CheckIfEQFormIsSnappedToOtherForm();
  if (context_.PlayListEditorForm) context_.PlayListEditorForm->CheckIfPLFormIsSnappedToOtherForm();
  if (context_.SoniqueVisPluginRenderingForm)
    context_.SoniqueVisPluginRenderingForm->CheckIfVisExFormIsSnappedToOtherForm();
}

void TEqualizerFormSkinned::CheckIfEQFormIsSnappedToOtherForm() {
  // The visuals window first, then the playlist, the deck last.
  CheckWindowDocking(*this, soSnappedToEQ, context_.SoniqueVisPluginRenderingForm, soSnappedToVisEx,
                     context_.PlayListEditorForm, soSnappedToPL, context_.DeckForm, context_.skin.SnapDistance);
}

// --- Settings ---

void TEqualizerFormSkinned::EQSaveControlsPositions() {
  TDeckForm* deck = context_.DeckForm;
  if (deck == nullptr) return;
  const SkinState& skin = context_.skin;
  deck->SavedEQLeft = x();
  deck->SavedEQTop = y();
  deck->SavedEQOn = context_.audio.EQEnabled != 0;
  deck->SavedEQAuto = deck->EQAuto != 0;
  deck->SavedEQPreAmp = static_cast<std::int16_t>(skin.EQPreAmpSlider.Value);
  for (int i = 0; i < kBands; ++i) deck->SavedEQBands[i] = static_cast<std::int16_t>(skin.EQBandSliders[i].Value);
  deck->SavedEQVisualMode = skin.EQVisualMode;
  deck->SavedEQMeterOn = skin.EQMeterOn != 0;
}

void TEqualizerFormSkinned::EQLoadControlsPositions() {
  TDeckForm* deck = context_.DeckForm;
  if (deck == nullptr) return;
  SkinState& skin = context_.skin;
  // Showing the window runs FormShow at once, while the skin state still holds the old mode and
  // slider values; hence the redraw at the end of this function.
  setVisible(deck->SavedEQVisible);
  move(deck->SavedEQLeft, deck->SavedEQTop);
  context_.audio.EQEnabled = deck->SavedEQOn ? 1 : 0;
  deck->EQAuto = deck->SavedEQAuto ? 1 : 0;
  // Saved values are brought into 0 to 100: 130 becomes 100 and -5 becomes 0. Only values and
  // flags are set here; nothing is sent to the audio API.
  skin.EQPreAmpSlider.Value = SliderRange(deck->SavedEQPreAmp);
  for (int i = 0; i < kBands; ++i) skin.EQBandSliders[i].Value = SliderRange(deck->SavedEQBands[i]);
  skin.EQVisualMode = deck->SavedEQVisualMode;
  skin.EQMeterOn = deck->SavedEQMeterOn ? 1 : 0;
  // The picture of the loaded mode and sliders, not the one drawn before them.
  DrawEQDiagramImage();
}

void TEqualizerFormSkinned::HandOverSettings() {
  // The shut-down has stopped the timer: a resting one stays stopped too.
  displayResting_ = false;
  EQSaveControlsPositions();
  LogLifecycle("hand-over", "EqualizerFormSkinned");
}

// --- The display ---

EQDisplaySurfaces TEqualizerFormSkinned::DisplaySurfaces() {
  // The canvases, lists and line picture are held by reference, so the struct is built for each
  // call and not stored.
  return {EQDiagramImageCanvas->Canvas(), EQVolLevelCanvas->Canvas(), EQDiagramImageList,
          EQVisualEffectsImageList,       EQVisualEffectsVolLevelImageList, EQDiagramPreAmpLine->Picture()};
}

void TEqualizerFormSkinned::DrawEQDiagramImage() {
  // Whatever drew before (a skin load changing the pictures, a mode step) makes the next tick draw afresh.
  displayMemo_.Forget();
  DrawEQDiagramPicture(DisplaySurfaces(), context_.skin);
  EQDiagramImageCanvas->Invalidate();
  // Comes last because waking may run a tick at once. With the memo not yet forgotten, that tick
  // could take its input for unchanged and leave the old picture standing.
  WakeDisplay();
}

void TEqualizerFormSkinned::EQDiagramImageCanvasClick() {
  const EQModeStep step = NextEQVisualMode(context_.skin.EQVisualMode);
  // Stored before the paint call, which reads the mode from the skin state.
  context_.skin.EQVisualMode = step.mode;
  EQDiagramImageCanvasPaint();
  TPreferencesDialogForm* preferences = context_.PreferencesDialogForm;
  if (preferences == nullptr) return;
  // Going from 2 to 3 starts the plug-in; every other step, such as 3 to 4 or 4 to 0, runs the
  // stop button's handler.
  if (step.startPlugin)
    preferences->Button1Click();
  else
    preferences->Button2Click();
}

void TEqualizerFormSkinned::EQDiagramImageCanvasPaint() { DrawEQDiagramImage(); }

void TEqualizerFormSkinned::EQVolLevelCanvasClick() {
  context_.skin.EQMeterOn = context_.skin.EQMeterOn ? 0 : 1;
  // Nothing is drawn here; the next tick reads the new EQMeterOn, and a resting timer would never
  // get to it.
  WakeDisplay();
}

void TEqualizerFormSkinned::EQVolLevelCanvasPaint() {
  // Forgets the diagram's input along with the meter's, so the next tick draws both afresh. Until
  // then the meter shows frame 0 on both sides.
  displayMemo_.Forget();
  DrawEQMeterFrames(EQVolLevelCanvas->Canvas(), EQVisualEffectsVolLevelImageList, EQMeterFrames{});
  EQVolLevelCanvas->Invalidate();
  WakeDisplay();
}

void TEqualizerFormSkinned::Timer1Timer() {
  const EQTickResult drawn = EQDisplayTick(DisplaySurfaces(), context_.skin, context_.audio, displayMemo_);
  if (drawn.diagramChanged) EQDiagramImageCanvas->Invalidate();
  if (drawn.meterChanged) EQVolLevelCanvas->Invalidate();
  // A timer stopped from outside (start-up not done, shut-down) is not resting: nothing may wake it.
  if (Timer1.isActive() && EQDisplayMayRest(drawn, isVisible(), context_.audio)) {
    // Stopping and setting the flag belong together: the flag is what allows WakeDisplay to start
    // the timer again.
    Timer1.stop();
    displayResting_ = true;
  }
}

void TEqualizerFormSkinned::WakeDisplay() {
  // Without the flag the timer is either running or was stopped from outside, and both states are
  // left alone.
  if (!displayResting_) return;
  // The flag is cleared and the timer started before the tick, because the tick may decide to rest
  // again. Clearing the flag afterwards would leave a stopped timer that no later call could wake.
  // The direct tick also saves waiting one interval for the first picture.
  displayResting_ = false;
  Timer1.start(kDisplayTimerMs);
  Timer1Timer();
}

}  // namespace vantrel
