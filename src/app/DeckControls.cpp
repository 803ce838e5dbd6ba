// The deck's controls: the push buttons, the four toggles, the position,
// volume and balance sliders with their read-out in the artist window,
// dragging the deck by its title bar with the windows docked to it, the
// title-bar buttons, the active title bar, always-on-top, and files dropped
// on the deck or the playlist.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <string>
#include <vector>

#include "app/Deck.h"
#include "app/DeckDocking.h"
#include "app/DroppedFiles.h"
#include "app/PlayerContext.h"
#include "app/PreferencesDialog.h"
#include "audio/QuillmarkAudioApi.h"
#include "common/SkinButtons.h"
#include "common/SkinImages.h"
#include "common/SkinState.h"
#include "common/SkinText.h"
#include "common/SliderControls.h"
#include "common/WindowDocking.h"
#include "equalizer/EqualizerPresets.h"
#include "equalizer/EqualizerSkinned.h"
#include "platform/skinkit/ImageControl.h"
#include "platform/skinkit/PaintBox.h"
#include "playlist/AddEntries.h"
#include "playlist/PlayListEditor.h"
#include "visplugins/SoniqueVisPluginRendering.h"

namespace vantrel {

namespace {

// A dialog's stay-on-top flag, changed only when it differs: changing it
// recreates the window, which hides it.
void SetDialogStayOnTop(QWidget& dialog, bool on) {
  if (dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
  const bool wasVisible = dialog.isVisible();
  dialog.setWindowFlag(Qt::WindowStaysOnTopHint, on);
  if (wasVisible) dialog.show();
}

DockingWindow DockingRecord(const QWidget& window, std::uint8_t snappedTo, std::uint8_t snappedSide) {
  return DockingWindow{{window.x(), window.y(), window.width(), window.height()},
                       window.isVisible(),
                       snappedTo,
                       snappedSide};
}

void MoveBy(QWidget& window, int dx, int dy) { window.move(window.x() + dx, window.y() + dy); }

// The local files among dropped URLs, in order, as the file system names them.
std::vector<std::string> LocalFilesOf(const QMimeData* mime) {
  std::vector<std::string> paths;
  if (mime == nullptr || !mime->hasUrls()) return paths;
  for (const QUrl& url : mime->urls()) {
    if (!url.isLocalFile()) continue;
    const QString path = url.toLocalFile();
    if (!path.isEmpty()) paths.push_back(QFile::encodeName(path).toStdString());
  }
  return paths;
}

// Whether a drop arrives at the playlist's list: the list itself or its
// viewport (where a list view takes its drops), inside the playlist window.
bool IsPlaylistList(const QObject* watched, const QWidget* playlistWindow) {
  if (playlistWindow == nullptr || watched == nullptr) return false;
  const QString name = QStringLiteral("VisualPlayListListBox");
  const QObject* list = watched->objectName() == name ? watched : watched->parent();
  if (list == nullptr || list->objectName() != name) return false;
  for (const QObject* o = list; o != nullptr; o = o->parent())
    if (o == playlistWindow) return true;
  return false;
}

}  // namespace

void TDeckForm::WireControls() {
  struct Push {
    ImageControl* button;
    const ImageList& frames;
    int up;
    void (TDeckForm::*click)();
  };
  const Push pushButtons[] = {
      {BackwardButton, PlayerMainButtonsImageList, 0, &TDeckForm::BackwardButtonClick},
      {PlayButton, PlayerMainButtonsImageList, 2, &TDeckForm::PlayButtonClick},
      {PauseButton, PlayerMainButtonsImageList, 4, &TDeckForm::PauseButtonClick},
      {StopButton, PlayerMainButtonsImageList, 6, &TDeckForm::StopButtonClick},
      {ForwardButton, PlayerMainButtonsImageList, 8, &TDeckForm::ForwardButtonClick},
      {EjectButton, PlayerMainButtonsImageList, 10, &TDeckForm::EjectButtonClick},
      {MainMenuButton, TitleBarButtonsImageList, 0, &TDeckForm::MainMenuButtonClick},
      {MinimizeWindowButton, TitleBarButtonsImageList, 2, &TDeckForm::MinimizeWindowButtonClick},
      {CloseWindowButton, TitleBarButtonsImageList, 4, &TDeckForm::CloseWindowButtonClick},
  };
  for (const Push& p : pushButtons) WirePushButton(*p.button, p.frames, p.up, p.up + 1, [this, p] { (this->*p.click)(); });

  SkinState& skin = context_.skin;
  WireToggleButton(*RepeatButton, RepeatButtonImageList, skin.RepeatButtonState, 0, RepeatButtonPress,
                   [this] { RepeatButtonClick(); });
  WireToggleButton(*ShuffleButton, ShuffleButtonImageList, skin.ShuffleButtonState, 0, ShuffleButtonPress,
                   [this] { ShuffleButtonClick(); });
  WireToggleButton(*EqualizerButton, EQPLButtonImageList, skin.EQButtonState, 0, EqualizerButtonPress,
                   [this] { EqualizerButtonClick(); });
  // The playlist toggle's frames follow the equalizer toggle's in the shared list.
  WireToggleButton(*PlaylistButton, EQPLButtonImageList, skin.PLButtonState, 4, PlaylistButtonPress,
                   [this] { PlaylistButtonClick(); });

  MouseHandlers& posBar = PosBarButton->Mouse();
  posBar.onMouseDown = [this](MouseButton b, ShiftState s, int x, int y) { PosBarButtonMouseDown(b, s, x, y); };
  posBar.onMouseMove = [this](ShiftState s, int x, int y) { PosBarButtonMouseMove(s, x, y); };
  posBar.onMouseUp = [this](MouseButton, ShiftState, int, int) { PosBarButtonMouseUp(); };

  MouseHandlers& volume = VolumeButton->Mouse();
  volume.onMouseDown = [this](MouseButton b, ShiftState s, int x, int y) { VolumeButtonMouseDown(b, s, x, y); };
  volume.onMouseMove = [this](ShiftState s, int x, int y) { VolumeButtonMouseMove(s, x, y); };
  volume.onMouseUp = [this](MouseButton, ShiftState, int, int) { VolumeButtonMouseUp(); };
  volume.onClick = [this] { VolumeButtonClick(); };

  MouseHandlers& balance = BalanceButton->Mouse();
  balance.onMouseDown = [this](MouseButton b, ShiftState s, int x, int y) { BalanceButtonMouseDown(b, s, x, y); };
  balance.onMouseMove = [this](ShiftState s, int x, int y) { BalanceButtonMouseMove(s, x, y); };
  balance.onMouseUp = [this](MouseButton, ShiftState, int, int) { BalanceButtonMouseUp(); };
  balance.onClick = [this] { BalanceButtonClick(); };
  balance.onDblClick = [this] { BalanceButtonDblClick(); };

  MouseHandlers& titleBar = TitleBarImage->Mouse();
  titleBar.onMouseDown = [this](MouseButton b, ShiftState s, int x, int y) { TitleBarImageMouseDown(b, s, x, y); };
  titleBar.onMouseMove = [this](ShiftState s, int x, int y) { TitleBarImageMouseMove(s, x, y); };
  titleBar.onMouseUp = [this](MouseButton, ShiftState, int, int) { TitleBarImageMouseUp(); };

  onActivate = [this] { FormActivate(); };
  onDeactivate = [this] { FormDeactivate(); };

  // Files dropped on the deck itself; the playlist's list takes them too (AppMessage).
  setAcceptDrops(true);
}

// --- Toggles ---

void TDeckForm::RepeatButtonClick() {
  SkinState& skin = context_.skin;
  skin.RepeatOn = skin.RepeatOn ? 0 : 1;
  SavedRepeat = skin.RepeatOn != 0;
}

void TDeckForm::ShuffleButtonClick() {
  SkinState& skin = context_.skin;
  skin.ShuffleOn = skin.ShuffleOn ? 0 : 1;
  SavedShuffle = skin.ShuffleOn != 0;
}

// Showing or hiding the window sets the toggle's state anew (its show and hide handlers).
void TDeckForm::EqualizerButtonClick() {
  QWidget* equalizer = context_.EqualizerFormSkinned;
  if (equalizer == nullptr) return;
  equalizer->setVisible(!equalizer->isVisible());
  SavedEQVisible = equalizer->isVisible();
}

void TDeckForm::PlaylistButtonClick() {
  QWidget* playlist = context_.PlayListEditorForm;
  if (playlist == nullptr) return;
  playlist->setVisible(!playlist->isVisible());
  SavedPLVisible = playlist->isVisible();
}

// --- Position slider ---

void TDeckForm::PosBarButtonMouseDown(MouseButton button, ShiftState, int x, int y) {
  if (button != MouseButton::Left) return;
  SliderRecord& rec = context_.skin.PosBarSlider;
  rec.DownX = x;
  rec.DownY = y;
  SetImageFromImageList(*PosBarButton, PosBarButtonImageList, 1);
  // The display timer leaves the knob alone while it is held.
  context_.audio.PositionDragging = 1;
}

void TDeckForm::PosBarButtonMouseMove(ShiftState shift, int x, int y) {
  if (!(shift & ssLeft)) return;
  SliderRecord& rec = context_.skin.PosBarSlider;
  rec.MoveX = x;
  rec.MoveY = y;
  HorizontalSliderMouseMove(*PosBarButton, *PosbarImage, PosBarImageList, rec);
  context_.audio.PositionPercent = rec.Value;
}

void TDeckForm::PosBarButtonMouseUp() {
  QuillmarkAudioApi& audio = context_.audio;
  SetImageFromImageList(*PosBarButton, PosBarButtonImageList, 0);
  if (audio.PlayerState != stStopped) {
    audio.APISeek();
    // A seek plays: a paused song stays paused.
    if (audio.PlayerState == stPaused) audio.APIPause();
  }
  audio.PositionDragging = 0;
}

// --- Volume and balance ---

void TDeckForm::DrawSliderReadOut(const char* label, const ImageControl& knob) {
  const SkinState& skin = context_.skin;
  ScrollTextEnabled = 0;
  DrawSkinText(std::string(label) + knob.Hint(), skin.ArtistScrollSettings.VisibleChars, 0, 0, FontSmallImageList,
               *SongArtistWindow, skin.CurrentSkinType);
}

// Volume and balance knobs alike: taken with the left button, the held
// picture (frame 0) and the read-out until the release puts back frame 1
// and lets the scrollers go on.
void TDeckForm::HoldReadOutKnob(MouseButton button, int x, int y, ImageControl& knob, const ImageList& knobImages,
                                SliderRecord& rec, const char* label) {
  if (button != MouseButton::Left) return;
  rec.DownX = x;
  rec.DownY = y;
  SetImageFromImageList(knob, knobImages, 0);
  DrawSliderReadOut(label, knob);
}

void TDeckForm::ReleaseReadOutKnob(ImageControl& knob, const ImageList& knobImages) {
  SetImageFromImageList(knob, knobImages, 1);
  ScrollTextEnabled = 1;
}

void TDeckForm::VolumeButtonMouseDown(MouseButton button, ShiftState, int x, int y) {
  HoldReadOutKnob(button, x, y, *VolumeButton, VolumeButtonImageList, context_.skin.VolumeSlider, "Volume:");
}

void TDeckForm::VolumeButtonMouseMove(ShiftState shift, int x, int y) {
  if (!(shift & ssLeft)) return;
  SkinState& skin = context_.skin;
  SliderRecord& rec = skin.VolumeSlider;
  rec.MoveX = x;
  rec.MoveY = y;
  // The volume lies flat on Winamp skins and stands upright on the own format.
  if (skin.CurrentSkinType == stWinampSkin)
    HorizontalSliderMouseMove(*VolumeButton, *VolumeImage, VolumeImageList, rec);
  else if (skin.CurrentSkinType == stOwnSkin)
    VerticalSliderMouseMove(*VolumeButton, *VolumeImage, VolumeImageList, rec);
  context_.audio.Volume = rec.Value;
  context_.audio.APISetVolume();
  DrawSliderReadOut("Volume:", *VolumeButton);
}

void TDeckForm::VolumeButtonMouseUp() { ReleaseReadOutKnob(*VolumeButton, VolumeButtonImageList); }

void TDeckForm::VolumeButtonClick() {
  SetImageFromImageList(*VolumeImage, VolumeImageList, context_.skin.VolumeSlider.Frame);
}

void TDeckForm::BalanceButtonMouseDown(MouseButton button, ShiftState, int x, int y) {
  HoldReadOutKnob(button, x, y, *BalanceButton, BalanceButtonImageList, context_.skin.BalanceSlider, "Balance:");
}

void TDeckForm::BalanceButtonMouseMove(ShiftState shift, int x, int y) {
  if (!(shift & ssLeft)) return;
  SliderRecord& rec = context_.skin.BalanceSlider;
  rec.MoveX = x;
  rec.MoveY = y;
  BalanceSliderMouseMove(*BalanceButton, *BalanceImage, BalanceImageList, rec);
  context_.audio.Balance = rec.Value;
  context_.audio.APISetBalance();
  DrawSliderReadOut("Balance:", *BalanceButton);
}

void TDeckForm::BalanceButtonMouseUp() { ReleaseReadOutKnob(*BalanceButton, BalanceButtonImageList); }

void TDeckForm::BalanceButtonClick() {
  SetImageFromImageList(*BalanceImage, BalanceImageList, context_.skin.BalanceSlider.Frame);
}

void TDeckForm::BalanceButtonDblClick() {
  BalanceSliderSetValue(*BalanceButton, *BalanceImage, BalanceImageList, 50, context_.skin.BalanceSlider);
  context_.audio.Balance = 50;
  context_.audio.APISetBalance();
  // The release that ends the double click lets the scrollers go on.
  DrawSliderReadOut("Balance:", *BalanceButton);
}

// --- Title bar ---

void TDeckForm::TitleBarImageMouseDown(MouseButton button, ShiftState, int x, int y) {
  if (button != MouseButton::Left) return;
  context_.skin.DeckTitleBarDrag.DownX = x;
  context_.skin.DeckTitleBarDrag.DownY = y;
}

void TDeckForm::TitleBarImageMouseMove(ShiftState shift, int x, int y) {
  if (!(shift & ssLeft)) return;
  const SliderRecord& drag = context_.skin.DeckTitleBarDrag;
  const int oldLeft = this->x();
  const int oldTop = this->y();
  MoveFormByMouse(*this, drag.DownX, drag.DownY, x, y);
  const int dx = this->x() - oldLeft;
  const int dy = this->y() - oldTop;
  if (dx == 0 && dy == 0) return;

  TEqualizerFormSkinned* equalizer = context_.EqualizerFormSkinned;
  TPlayListEditorForm* playlist = context_.PlayListEditorForm;
  TSoniqueVisPluginRenderingForm* visEx = context_.SoniqueVisPluginRenderingForm;
  if (equalizer == nullptr || playlist == nullptr || visEx == nullptr) return;
  const WindowsCarriedByDeck carried = WindowsDockedToDeck(
      DockingRecord(*equalizer, equalizer->SnappedTo, equalizer->SnappedSide),
      DockingRecord(*playlist, playlist->SnappedTo, playlist->SnappedSide),
      DockingRecord(*visEx, visEx->SnappedTo, visEx->SnappedSide));
  if (carried.Equalizer) MoveBy(*equalizer, dx, dy);
  if (carried.Playlist) MoveBy(*playlist, dx, dy);
  if (carried.VisEx) MoveBy(*visEx, dx, dy);
}

void TDeckForm::TitleBarImageMouseUp() {
  // What each window is docked to is recorded anew only at the end of a drag.
  if (context_.EqualizerFormSkinned) context_.EqualizerFormSkinned->CheckIfEQFormIsSnappedToOtherForm();
  if (context_.PlayListEditorForm) context_.PlayListEditorForm->CheckIfPLFormIsSnappedToOtherForm();
  if (context_.SoniqueVisPluginRenderingForm)
    context_.SoniqueVisPluginRenderingForm->CheckIfVisExFormIsSnappedToOtherForm();
}

void TDeckForm::FormActivate() { SetImageFromImageList(*TitleBarImage, TitleBarImageList, 0); }
void TDeckForm::FormDeactivate() { SetImageFromImageList(*TitleBarImage, TitleBarImageList, 1); }

// --- Title-bar buttons ---

void TDeckForm::MainMenuButtonClick() {
  if (QWidget* preferences = context_.PreferencesDialogForm) preferences->show();
}

void TDeckForm::MinimizeWindowButtonClick() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) window->showMinimized();
}

void TDeckForm::CloseWindowButtonClick() {
  // The other windows' hide handlers skip their docking checks from here on.
  DeckClosing = 1;
  close();
}

// --- Always on top ---

void TDeckForm::SetAllFormsStayOnTop(bool on) {
  SetStayOnTop(on);
  if (context_.EqualizerFormSkinned) context_.EqualizerFormSkinned->SetStayOnTop(on);
  if (context_.PlayListEditorForm) context_.PlayListEditorForm->SetStayOnTop(on);
  if (context_.EqualizerPresetsForm) SetDialogStayOnTop(*context_.EqualizerPresetsForm, on);
  if (context_.PreferencesDialogForm) SetDialogStayOnTop(*context_.PreferencesDialogForm, on);
}

void TDeckForm::AppDeactivate() {
  // The setting takes effect when the player loses activation. Each flag
  // changes only when it differs, so the windows are not rebuilt (and
  // flicker) at every deactivation.
  SetAllFormsStayOnTop(SavedAlwaysOnTop);
}

// --- Dropped files ---

bool TDeckForm::AppMessage(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
  if (watched != this && !IsPlaylistList(watched, context_.PlayListEditorForm)) return false;

  auto* drop = static_cast<QDropEvent*>(event);
  const std::vector<std::string> paths = LocalFilesOf(drop->mimeData());
  if (paths.empty()) {
    drop->ignore();
    return true;
  }
  drop->acceptProposedAction();
  if (type == QEvent::Drop) DragFunc(paths);
  return true;
}

void TDeckForm::DragFunc(const std::vector<std::string>& paths) {
  TPlayListEditorForm* playlist = context_.PlayListEditorForm;
  if (playlist == nullptr) return;
  AppendDroppedFiles(paths, playlist->Playlist, CDTracksOf(context_), SavedUseFreedb);
  playlist->DrawTotalFilesText();
}

}  // namespace vantrel
