// TDeckForm: the deck, the player's main window. It is created first and
// destroyed last; it runs the start-up procedure (InitializePlayer and its
// helpers, DeckStartup.cpp), holds the persisted settings between start-up
// and shut-down, and writes its files in FormDestroy.
//
// The deck's behaviour is split by concern: creation and destruction here;
// start-up in DeckStartup.cpp; the settings file's fields in DeckSettings.cpp;
// skin selection in DeckSkinSelection.cpp; the timers' displays in
// DeckDisplays.cpp; transport and end of song in DeckTransport.cpp; buttons,
// application hooks and dropped files in DeckControls.cpp. Main thread only.
#pragma once

#include <QTimer>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/DeckComponents.h"
#include "app/SettingsFile.h"
#include "common/SliderRecord.h"
#include "common/ScrollingText.h"
#include "platform/skinkit/ImageList.h"
#include "platform/skinkit/PulseTimer.h"
#include "platform/skinkit/SkinWindow.h"

class QEvent;

namespace vantrel {

struct PlayerContext;
class PaintBox;
class DeckTransport;
class PlaySongRequester;

using StringList = std::vector<std::string>;

// The saved-settings fields (SavedSkinsDir .. SavedVisPluginFile) are the
// deck's own, from SavedSettings.
class TDeckForm : public SkinWindow, public SavedSettings, public DeckComponents {
  Q_OBJECT
 public:
  // Design size, before a skin sets it.
  static constexpr int kDesignWidth = 300;
  static constexpr int kDesignHeight = 130;

  // Runs FormCreate.
  explicit TDeckForm(PlayerContext& context);
  ~TDeckForm() override;

  // --- Start-up (DeckStartup.cpp) ---
  void InitializePlayer();

  // --- Shut-down: the deck's destruction steps, run by the program after
  // the other windows have handed over their settings and before any window
  // is deleted.
  void FormDestroy();

  // --- Displays (DeckDisplays.cpp) ---
  // The time windows (and the status on own-format skins) for time mode Mode.
  void DrawSongTimeText(std::uint8_t Mode);
  // The data of a newly opened file: mono/stereo lights, kbps, kHz, status.
  void UpdateTextWindows();
  // One step of the file-type lights' animation while stopped.
  void DisplayFileTypeEffect();
  // The deck's text, time and visualisation windows show the skin's
  // background beneath them wherever nothing is drawn: a Winamp skin's
  // background holds the time display's colon and the glass of every window.
  void ShowSkinBackgroundInDisplays();
  void ShowSkinBackgroundIn(PaintBox& window);

  // --- Controls (DeckControls.cpp) ---
  // The Close button: DeckClosing := 1 and the main window closes, which ends
  // the message loop.
  void CloseWindowButtonClick();
  void MainMenuButtonClick();
  void MinimizeWindowButtonClick();
  // Stay-on-top for the deck, the equalizer, the playlist, the presets and
  // the preferences dialog; a window's flag changes only when it differs.
  void SetAllFormsStayOnTop(bool on);
  // Files dropped on the deck or the playlist, in order: appended to the playlist.
  void DragFunc(const std::vector<std::string>& paths);

  // --- Settings file fields (DeckSettings.cpp) ---
  void ResetSomeGeneralPurposeVariables();
  void SetSavedSettingsINIStrings();
  void GetSavedSettingsINIStrings();
  void LoadFromAllFormsControlsPositions();
  // The deck's, the equalizer's, the playlist's and the visuals window's parts into the fields.
  void SaveFromAllFormsControlsPositions();
  void SetControlsToNewPositions();
  void SaveControlsPositions();
  // The equalizer's knobs from their slider records, and the values to the back end.
  void UpdateEQSlidersFromValues();

  // --- Transport and end of song (DeckTransport.cpp) ---
  void BackwardButtonClick();
  void PlayButtonClick();
  void PauseButtonClick();
  void StopButtonClick();
  void ForwardButtonClick();
  void EjectButtonClick();
  void CheckIfPlayingWasStartedCorrectly();
  void DisplayFileType();
  // The play requests of the playlist (PlayPlayListSong), made on first use.
  PlaySongRequester& PlayListSongRequests();

  // --- Skin selection (DeckSkinSelection.cpp) ---
  void InitializeVariablesForAllSkins();
  void SelectSkin();

  // --- Fields ---
  std::uint8_t SnapID = 0;       // soSnappedToDeck
  std::uint8_t DeckClosing = 0;  // 1 once the Close button ran: windows hiding now skip their docking checks

  // Scratch and settings line lists; created in FormCreate, freed in FormDestroy.
  std::unique_ptr<StringList> VisColorLines;
  std::unique_ptr<StringList> SkinTextLines;
  std::unique_ptr<StringList> SettingsLines;
  std::unique_ptr<StringList> EQPresetsLines;

  std::string SongsFolder;
  std::uint8_t ScrollTextEnabled = 0;
  ScrollingTextRecord ArtistScroller;
  ScrollingTextRecord TitleScroller;
  std::uint8_t TimeDisplayMode = 0;
  std::uint8_t PausePressed = 0;
  std::uint8_t PauseBlinkPhase = 0;
  std::int32_t FileTypeEffectStep = 0;
  std::string StatusText;  // "Playing", "Paused" or "Stopped"
  std::string KbpsText, KhzText;
  std::uint8_t EQAuto = 0;  // the equalizer's Auto button

  // The settings file existed but could not be read at start-up: it is left
  // as it is at shut-down.
  bool SettingsFileUnreadable = false;

  // --- Timers (the components are DeckComponents') ---
  // Both tick on the program's display pulse, in wake-ups the animated displays make anyway.
  PulseTimer Timer1;             // display timer, 400 ms
  PulseTimer Timer2;             // end-of-song timer, 400 ms

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();

  // Start-up steps (DeckStartup.cpp).
  void RemoveStaleTemporaryFiles();
  void ReadSettingsFile();
  void WriteSettingsFile();
  void InitializeDeckDisplay();
  void LoadAudioAPI();
  void HideAllFormsDebuggingControls();
  void HideAllDeckDebuggingControls();

  // Skin selection (DeckSkinSelection.cpp).
  void HideSkinnedForms();
  void ShowSkinnedForms();

  // Timer handlers (DeckDisplays.cpp, DeckTransport.cpp).
  void Timer1Timer();
  void Timer2Timer();

  // Mouse handlers of the components (DeckDisplays.cpp, DeckControls.cpp).
  void WireDisplays();
  void WireControls();
  void SongArtistWindowClick();
  void SongTitleWindowClick();
  void SongCurrectPlayingTimeWindowClick();
  void RepeatButtonClick();
  void ShuffleButtonClick();
  void EqualizerButtonClick();
  void PlaylistButtonClick();
  void PosBarButtonMouseDown(MouseButton button, ShiftState shift, int x, int y);
  void PosBarButtonMouseMove(ShiftState shift, int x, int y);
  void PosBarButtonMouseUp();
  void VolumeButtonMouseDown(MouseButton button, ShiftState shift, int x, int y);
  void VolumeButtonMouseMove(ShiftState shift, int x, int y);
  void VolumeButtonMouseUp();
  void VolumeButtonClick();
  void BalanceButtonMouseDown(MouseButton button, ShiftState shift, int x, int y);
  void BalanceButtonMouseMove(ShiftState shift, int x, int y);
  void BalanceButtonMouseUp();
  void BalanceButtonClick();
  void BalanceButtonDblClick();
  // "Volume:" or "Balance:" and the knob's value in the artist window, the scrollers held.
  void DrawSliderReadOut(const char* label, const ImageControl& knob);
  void HoldReadOutKnob(MouseButton button, int x, int y, ImageControl& knob, const ImageList& knobImages,
                       SliderRecord& rec, const char* label);
  void ReleaseReadOutKnob(ImageControl& knob, const ImageList& knobImages);
  void TitleBarImageMouseDown(MouseButton button, ShiftState shift, int x, int y);
  void TitleBarImageMouseMove(ShiftState shift, int x, int y);
  void TitleBarImageMouseUp();
  void FormActivate();
  void FormDeactivate();

  // Settings (DeckSettings.cpp).
  void LoadControlsPositions();

  // Transport (DeckTransport.cpp): the transport, the play requests and
  // their views, made on first use, once every window exists.
  struct TransportParts;
  struct TransportPartsDeleter {
    void operator()(TransportParts* parts) const;
  };
  TransportParts& Parts();
  DeckTransport& Transport();
  std::unique_ptr<TransportParts, TransportPartsDeleter> transportParts_;

  // Application hooks (DeckControls.cpp).
  void AppDeactivate();
  bool AppMessage(QObject* watched, QEvent* event);
  class AppMessageFilter;
  std::unique_ptr<AppMessageFilter> appMessageFilter_;

  PlayerContext& context_;
};

}  // namespace vantrel
