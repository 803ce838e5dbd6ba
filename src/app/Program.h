// Program: the player's life from its first line to its last. It owns every
// object the windows share (services, audio front end, filter bank, skin
// state, cursor table) and the twelve windows, and runs, in order:
//   Start():    the modules' set-up (done here explicitly, in a fixed order,
//               because C++ leaves the order of static initialisation across
//               files open), the application title, the twelve windows in
//               creation order, and the deck's InitializePlayer;
//   Run():      Start(), the message loop until the deck closes, Shutdown();
//   Shutdown(): the timers stopped, then the hand-overs of the visuals,
//               playlist and equalizer windows and the deck's FormDestroy,
//               all while every window still exists.
// The windows are deleted by the destructor, in reverse creation order, the
// deck last. Each step is logged in the category "vantrel.lifecycle".
//
// Tests construct it with fake services and an executable path in a
// temporary folder, and call Start() and Shutdown() without a message loop.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "app/PlayerContext.h"
#include "audio/BASSApi.h"
#include "audio/EQFilters.h"
#include "audio/QuillmarkAudioApi.h"
#include "common/SkinState.h"
#include "platform/skinkit/CursorTable.h"
#include "platform/skinkit/PulseTimer.h"
#include "platform/skinkit/Services.h"

namespace vantrel {

class CDService;

// Which audio back ends the program registers: the audio library on the
// sound device (the player), on its pull-mode output (tests that play
// without a device), or none (tests of the player without sound).
enum class AudioSetup { Device, PullOutput, None };

class Program {
 public:
  // exeFile: the executable's full, resolved path; the program's files live beside it.
  Program(Services services, const std::string& exeFile, AudioSetup audioSetup = AudioSetup::Device);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  void Start();
  // Returns the message loop's exit code.
  int Run();
  // Runs once; later calls do nothing.
  void Shutdown();

  // The deck's Close button, as a desktop session's logout asks for it:
  // ends the message loop, so that the shut-down saves the settings. Before
  // the loop runs, the request waits for it.
  void CloseDeck();

  PlayerContext& Context() { return context_; }

 private:
  void StaticInitialisation();
  // How the machine's CD drives are reached, for the start-up log.
  std::string LoadCDInterface();
  void CreateCDTrackEntries();
  void RegisterAudioBackEnds();
  void CreateWindows();
  void DeleteWindows();

  Services services_;
  QuillmarkAudioApi audio_;
  EQFilterBank filterBank_;
  AudioSetup audioSetup_;
  // Bound into the operation slots; kept until the windows are gone.
  std::unique_ptr<BassBackEnd> bassBackEnd_;
  // The CD lookup's state and track entries; the windows use it until they are gone.
  std::unique_ptr<CDService> cdService_;
  SkinState skin_;
  CursorTable cursors_;
  // The windows' display timers tick on it; it outlives them.
  DisplayPulse displayPulse_;
  PlayerContext context_;

  // In creation order.
  std::unique_ptr<TDeckForm> deck_;
  std::unique_ptr<TEqualizerFormSkinned> equalizer_;
  std::unique_ptr<TPlayListEditorForm> playlist_;
  std::unique_ptr<TPreferencesDialogForm> preferences_;
  std::unique_ptr<TFrontEndSkinForm> frontEndSkin_;
  std::unique_ptr<TEqualizerPresetsForm> presets_;
  std::unique_ptr<TFreeDBInterfaceForm> freeDB_;
  std::unique_ptr<TfreedbMatchesDialogForm> freedbMatches_;
  std::unique_ptr<TfreedbSubmitToServerForm> freedbSubmit_;
  std::unique_ptr<TSoniqueVisPluginRenderingForm> visuals_;
  std::unique_ptr<TTAGDialogForm> tagDialog_;
  std::unique_ptr<TWinAmpSkinForm> winAmpSkin_;

  bool started_ = false;
  bool loopRunning_ = false;
  bool closeRequested_ = false;
  bool shutDown_ = false;
};

}  // namespace vantrel
