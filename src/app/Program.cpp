#include "app/Program.h"

#include <QApplication>
#include <QTimer>

#include "app/Deck.h"
#include "app/Lifecycle.h"
#include "app/PreferencesDialog.h"
#include "platform/bass/bass.h"
#include "platform/cdrom/CdRom.h"
#include "cddb/CDService.h"
#include "cddb/FreeDBInterface.h"
#include "cddb/freedbMatchesDialog.h"
#include "cddb/freedbSubmitToServer.h"
#include "common/VersionInfo.h"
#include "equalizer/EqualizerPresets.h"
#include "equalizer/EqualizerSkinned.h"
#include "playlist/PlayListEditor.h"
#include "skins/FrontEndSkin.h"
#include "skins/WinAmpSkin.h"
#include "tags/ID3v1.h"
#include "tags/TAGDialog.h"
#include "visplugins/SoniqueVisPluginRendering.h"

namespace vantrel {

namespace {

// Makes one window, publishes it in the context and logs it.
template <class Window>
void CreateWindow(PlayerContext& context, std::unique_ptr<Window>& owner, Window*& published) {
  owner = std::make_unique<Window>(context);
  published = owner.get();
  LogLifecycle("window created", owner->objectName().toStdString());
}

template <class Window>
void DeleteWindow(std::unique_ptr<Window>& owner, Window*& published) {
  if (!owner) return;
  const std::string name = owner->objectName().toStdString();
  published = nullptr;
  owner.reset();
  LogLifecycle("window deleted", name);
}

}  // namespace

Program::Program(Services services, const std::string& exeFile, AudioSetup audioSetup)
    : services_(std::move(services)),
      audioSetup_(audioSetup),
      context_{*services_.notifier, *services_.fileDialogs, *services_.linkOpener, *services_.clock,
               audio_,              skin_,                  cursors_,             ProgramPaths::ForExecutable(exeFile)} {
  context_.displayPulse = &displayPulse_;
}

Program::~Program() {
  Shutdown();
  DeleteWindows();
}

void Program::Start() {
  if (started_) return;
  started_ = true;
  StaticInitialisation();

  QGuiApplication::setApplicationDisplayName(QString::fromUtf8(ProgramName));
  LogLifecycle("application title", std::string(ProgramName));

  CreateWindows();
  deck_->InitializePlayer();
}

int Program::Run() {
  Start();
  if (context_.EndProgramRequested) {
    // The back end or the skin selection has told the user why. Nothing
    // was restored yet, so nothing is saved: the user's files stay as they are.
    LogLifecycle("message loop", "not run: start-up ends the program");
    shutDown_ = true;
    audio_.APIFreeAudio();
    return 1;
  }
  // Logged from inside the loop, once it takes events.
  QTimer::singleShot(0, [this] {
    loopRunning_ = true;
    LogLifecycle("message loop", "running");
    if (closeRequested_) CloseDeck();
  });
  const int code = QApplication::exec();
  loopRunning_ = false;
  LogLifecycle("message loop", "ended");
  Shutdown();
  return code;
}

void Program::CloseDeck() {
  // Asked for during the start-up (a message box's own loop delivers the
  // signal): the deck closes as soon as the message loop runs.
  if (!loopRunning_) {
    if (!shutDown_) closeRequested_ = true;
    return;
  }
  if (deck_) deck_->CloseWindowButtonClick();
}

void Program::StaticInitialisation() {
  // A new front end has an empty registry and no current back end.
  LogLifecycle("static", "audio registry empty (" + std::to_string(audio_.AudioAPICount) + " back ends, current " +
                             std::to_string(audio_.CurrentAudioAPIIndex) + ")");
  LogLifecycle("static", "CD interface: " + LoadCDInterface());
  CreateCDTrackEntries();
  LogLifecycle("static", "CD track entries");
  context_.VisNextWidth = 256;
  context_.VisNextHeight = 256;
  LogLifecycle("static", "plug-in render size 256 x 256");
  ID3v1GenreNames();
  LogLifecycle("static", "ID3v1 genre table");
  InitEQFilterBank(filterBank_);
  LogLifecycle("static", "equalizer filter bank");
  RegisterAudioBackEnds();
  LogLifecycle("static", "audio back ends registered (" + std::to_string(audio_.AudioAPICount) + ")");
}

std::string Program::LoadCDInterface() {
  // The drive layer is part of the program (libcdio): there is no library to
  // load, and drives and images are opened only when a disc is read.
  return IsCDInterfaceAvailable() ? "drives and images readable" : "none";
}

void Program::CreateCDTrackEntries() {
  cdService_ = std::make_unique<CDService>();
  context_.cdService = cdService_.get();
}

void Program::RegisterAudioBackEnds() {
  if (audioSetup_ == AudioSetup::None) return;
  if (audioSetup_ == AudioSetup::PullOutput) BASS_SetOutput("pull");
  bassBackEnd_ = RegisterBassApi(audio_, *services_.notifier, *services_.clock, filterBank_);
  bassBackEnd_->SetProgramEndHandler([this] { context_.EndProgramRequested = true; });
  context_.bassBackEnd = bassBackEnd_.get();
}

void Program::CreateWindows() {
  CreateWindow(context_, deck_, context_.DeckForm);
  CreateWindow(context_, equalizer_, context_.EqualizerFormSkinned);
  CreateWindow(context_, playlist_, context_.PlayListEditorForm);
  CreateWindow(context_, preferences_, context_.PreferencesDialogForm);
  CreateWindow(context_, frontEndSkin_, context_.FrontEndSkinForm);
  CreateWindow(context_, presets_, context_.EqualizerPresetsForm);
  CreateWindow(context_, freeDB_, context_.FreeDBInterfaceForm);
  CreateWindow(context_, freedbMatches_, context_.freedbMatchesDialogForm);
  CreateWindow(context_, freedbSubmit_, context_.freedbSubmitToServerForm);
  CreateWindow(context_, visuals_, context_.SoniqueVisPluginRenderingForm);
  CreateWindow(context_, tagDialog_, context_.TAGDialogForm);
  CreateWindow(context_, winAmpSkin_, context_.WinAmpSkinForm);

  // The docking windows stack and minimise with the deck.
  equalizer_->SetOwner(deck_.get());
  playlist_->SetOwner(deck_.get());
  visuals_->SetOwner(deck_.get());
}

void Program::Shutdown() {
  if (!started_ || shutDown_ || !winAmpSkin_) return;  // nothing to hand over before every window exists
  shutDown_ = true;
  // A message box during the shut-down runs a nested loop: no timer may
  // play the next song or draw into a window that has handed over.
  deck_->Timer1.stop();
  deck_->Timer2.stop();
  equalizer_->Timer1.stop();
  LogLifecycle("shut-down", "timers stopped");

  visuals_->HandOverSettings();
  playlist_->HandOverSettings();
  equalizer_->HandOverSettings();
  deck_->FormDestroy();
  LogLifecycle("shut-down", "done");
}

void Program::DeleteWindows() {
  DeleteWindow(winAmpSkin_, context_.WinAmpSkinForm);
  DeleteWindow(tagDialog_, context_.TAGDialogForm);
  DeleteWindow(visuals_, context_.SoniqueVisPluginRenderingForm);
  DeleteWindow(freedbSubmit_, context_.freedbSubmitToServerForm);
  DeleteWindow(freedbMatches_, context_.freedbMatchesDialogForm);
  DeleteWindow(freeDB_, context_.FreeDBInterfaceForm);
  DeleteWindow(presets_, context_.EqualizerPresetsForm);
  DeleteWindow(frontEndSkin_, context_.FrontEndSkinForm);
  DeleteWindow(preferences_, context_.PreferencesDialogForm);
  DeleteWindow(playlist_, context_.PlayListEditorForm);
  DeleteWindow(equalizer_, context_.EqualizerFormSkinned);
  DeleteWindow(deck_, context_.DeckForm);
}

}  // namespace vantrel
