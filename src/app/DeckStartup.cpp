// The start-up procedure of the deck: from a set of freshly created,
// unskinned windows to a running player. Also the settings file's read at
// start-up and write at shut-down (the lines themselves are DeckSettings.cpp).
#include <QGuiApplication>
#include <QStandardPaths>
#include <string>

#include "app/Deck.h"
#include "app/DeckDisplayCore.h"
#include "app/Lifecycle.h"
#include "app/PlayerContext.h"
#include "app/PreferencesDialog.h"
#include "audio/QuillmarkAudioApi.h"
#include "common/AtomicFile.h"
#include "common/SkinState.h"
#include "common/VersionInfo.h"
#include "equalizer/EqualizerPresets.h"
#include "equalizer/EqualizerSkinned.h"
#include "platform/skinkit/PaintBox.h"
#include "platform/skinkit/Services.h"
#include "playlist/LineFile.h"
#include "playlist/PlayListEditor.h"
#include "visplugins/SoniqueVisPluginRendering.h"

namespace vantrel {

namespace {

constexpr char kSettingsCaption[] = "Settings";

// For a program named "Name" at version "1.0" this gives "Name v1.0". The window title and the
// welcome text in the artist scroller both come from here, so they agree.
std::string ProgramTitleWithVersion() { return std::string(ProgramName) + " v" + std::string(ProgramVersion); }

}  // namespace

// Runs the start-up steps in a fixed order, each one logged once it is done. Every window it
// reaches through context_ must already exist. It returns early when EndProgramRequested is set,
// after the skin or after the audio back end; the timers have not been started at either point, so
// no tick runs on a half-prepared deck.
void TDeckForm::InitializePlayer() {
  SkinState& skin = context_.skin;

  QGuiApplication::setApplicationDisplayName(QString::fromStdString(ProgramTitleWithVersion()));
  LogLifecycle("InitializePlayer 1", "application title := " + ProgramTitleWithVersion());

  context_.audio.ExeFileName = context_.paths.exeFile;
  LogLifecycle("InitializePlayer 2", "ExeFileName := " + context_.paths.exeFile);

  // exeDir ends with '/', so the names are simply appended: "/opt/x/" gives
  // "/opt/x/skins/Default".
  skin.DefaultSkinDir = context_.paths.exeDir + "skins/Default";
  skin.DefaultWinampSkinDir = context_.paths.exeDir + "skins/WinampDefault";
  LogLifecycle("InitializePlayer 3", "DefaultSkinDir, DefaultWinampSkinDir");

  InitializeVariablesForAllSkins();
  LogLifecycle("InitializePlayer 4", "InitializeVariablesForAllSkins");

  // The user's music folder stands in for "C:\Songs". The add-files dialog
  // reads SongsFolder each time it opens, so that is its initial folder too.
  SongsFolder = QStandardPaths::writableLocation(QStandardPaths::MusicLocation).toStdString();
  LogLifecycle("InitializePlayer 5", "SongsFolder := " + SongsFolder);

  // Only a starting value, set before the settings are read. Step 18 starts the plug-in for mode
  // 3, so that happens only when a step in between has changed the mode.
  skin.EQVisualMode = 4;
  FileTypeEffectStep = 0;
  LogLifecycle("InitializePlayer 6", "EQVisualMode := 4, FileTypeEffectStep := 0");

  // The same clock value gives the same shuffle sequence, since this seed is the generator's only
  // source of variation here.
  context_.random.seed(static_cast<std::mt19937::result_type>(context_.clock.MsSinceMidnight()));
  LogLifecycle("InitializePlayer 7", "random generator seeded");

  // Comes before ReadSettingsFile, which may itself write the settings file, so the leftovers are
  // gone before this run's first write.
  RemoveStaleTemporaryFiles();
  ReadSettingsFile();
  LogLifecycle("InitializePlayer 8", "settings file read");

  // Needs the settings lines that ReadSettingsFile has just left, from the file or from the
  // defaults. The Saved fields copied below are taken after this call.
  GetSavedSettingsINIStrings();
  LogLifecycle("InitializePlayer 9", "GetSavedSettingsINIStrings");

  // The skin folder and name have to be in place before SelectSkin below. SongsFolder was set to
  // the music folder in step 5; the saved value now replaces it.
  skin.SkinsDir = SavedSkinsDir;
  skin.SkinName = SavedSkinName;
  SongsFolder = SavedSongsFolder;
  LogLifecycle("InitializePlayer 10", "SkinsDir, SkinName, SongsFolder from the saved settings");

  SelectSkin();
  LogLifecycle("InitializePlayer 11", "SelectSkin");
  // The default skin could not be loaded: the user has been told why.
  if (context_.EndProgramRequested) return;

  // Follows the skin selection because it measures the title and artist windows and the small font
  // to work out how many characters fit.
  InitializeDeckDisplay();
  LogLifecycle("InitializePlayer 12", "InitializeDeckDisplay");

  HideAllFormsDebuggingControls();
  LogLifecycle("InitializePlayer 13", "HideAllFormsDebuggingControls");

  LoadAudioAPI();
  LogLifecycle("InitializePlayer 14", "LoadAudioAPI");
  // The back end's load step can ask for the program to end. A missing back end does not:
  // LoadAudioAPI only shows a message then, and start-up goes on without sound.
  if (context_.EndProgramRequested) return;

  LoadFromAllFormsControlsPositions();
  SetControlsToNewPositions();
  LogLifecycle("InitializePlayer 15", "LoadFromAllFormsControlsPositions, SetControlsToNewPositions");

  TEqualizerPresetsForm& presets = *context_.EqualizerPresetsForm;
  presets.InitEQPresets();
  LoadEQPresetsFile(context_);
  // The list box is filled last, after both the initial presets and those of the presets file are
  // in.
  presets.FillEQPresetsListBox();
  LogLifecycle("InitializePlayer 16", "InitEQPresets, LoadEQPresetsFile, FillEQPresetsListBox");

  // Timer2's tick asks the audio front end about the end of the song and may request the next one
  // from the playlist, so the timers start only after audio and playlist are ready.
  Timer1.start();
  Timer2.start();
  context_.EqualizerFormSkinned->Timer1.start();
  LogLifecycle("InitializePlayer 17", "deck Timer1, deck Timer2, equalizer Timer1 enabled");

  // Goes through the preferences dialog's button handler, so a plug-in started here takes the same
  // path as one started by a click.
  if (skin.EQVisualMode == 3) {
    context_.PreferencesDialogForm->Button1Click();
    LogLifecycle("InitializePlayer 18", "visualisation plug-in started");
  } else {
    LogLifecycle("InitializePlayer 18", "no visualisation plug-in (EQVisualMode " +
                                            std::to_string(static_cast<int>(skin.EQVisualMode)) + ")");
  }

  // Done last, when SetControlsToNewPositions has run and SnapDistance has its value from
  // InitializeDeckDisplay.
  context_.EqualizerFormSkinned->CheckIfEQFormIsSnappedToOtherForm();
  context_.PlayListEditorForm->CheckIfPLFormIsSnappedToOtherForm();
  context_.SoniqueVisPluginRenderingForm->CheckIfVisExFormIsSnappedToOtherForm();
  LogLifecycle("InitializePlayer 19", "docking checks: equalizer, playlist, external visuals");
}

void TDeckForm::InitializeDeckDisplay() {
  SkinState& skin = context_.skin;
  TPlayListEditorForm& playlist = *context_.PlayListEditorForm;

  context_.EqualizerFormSkinned->ResetEQBands();
  LogLifecycle("InitializeDeckDisplay 1", "ResetEQBands");

  playlist.PLResizing = 0;
  LogLifecycle("InitializeDeckDisplay 2", "PLResizing := 0");

  // Loaded before DrawTotalFilesText, so the total drawn below counts these entries.
  playlist.LoadDefaultPlaylist();
  LogLifecycle("InitializeDeckDisplay 3", "default playlist: " + std::to_string(playlist.PlaylistEntryCount()) +
                                              " entries");

  playlist.DrawTotalFilesText();
  LogLifecycle("InitializeDeckDisplay 4", "Total Files:" + std::to_string(playlist.PlaylistEntryCount()));

  skin.SnapDistance = 10;
  context_.audio.PositionPercent = 0;
  LogLifecycle("InitializeDeckDisplay 5", "SnapDistance := 10, PositionPercent := 0");

  // Assigning a fresh record also resets the scroll position and the other fields, not just the
  // text set next.
  ArtistScroller = ScrollingTextRecord{};
  ArtistScroller.Text = "Welcome to " + ProgramTitleWithVersion();
  ArtistScroller.Spare = 1;
  // Depends on the window's width and the font's cell width, both of which can differ between
  // skins.
  skin.ArtistScrollSettings.VisibleChars = VisibleCharsOf(SongArtistWindow->width(), FontSmallImageList.Width());
  LogLifecycle("InitializeDeckDisplay 6", "artist scroller: " + ArtistScroller.Text);

  TitleScroller = ScrollingTextRecord{};
  TitleScroller.Text = std::string(ProgramCopyright);
  TitleScroller.Spare = 1;
  skin.TitleScrollSettings.VisibleChars = VisibleCharsOf(SongTitleWindow->width(), FontSmallImageList.Width());
  LogLifecycle("InitializeDeckDisplay 7", "title scroller: " + TitleScroller.Text);

  ScrollTextEnabled = 1;
  LogLifecycle("InitializeDeckDisplay 8", "ScrollTextEnabled := 1");

  // PausePressed at 0 makes the first click on Pause a pause; at 1 the click would be taken as a
  // resume.
  TimeDisplayMode = 0;
  PausePressed = 0;
  PauseBlinkPhase = 0;
  context_.audio.NewFileLoaded = 0;
  LogLifecycle("InitializeDeckDisplay 9", "TimeDisplayMode, PausePressed, PauseBlinkPhase, NewFileLoaded := 0");
}

void TDeckForm::HideAllFormsDebuggingControls() {
  HideAllDeckDebuggingControls();
  context_.EqualizerFormSkinned->HideAllEqualizerFormSkinnedDebuggingControls();
  context_.PlayListEditorForm->HideAllPlayListEditorDebuggingControls();
  context_.SoniqueVisPluginRenderingForm->HideAllVisExDebuggingControls();
}

// The deck has no tiling sources of its own.
void TDeckForm::HideAllDeckDebuggingControls() {}

// Selects back end 1 and runs its load step if it has one. Failure is not returned to the caller:
// no back end means a message to the user, while a load step that must stop the program does so
// through EndProgramRequested, which InitializePlayer checks next.
void TDeckForm::LoadAudioAPI() {
  QuillmarkAudioApi& audio = context_.audio;
  if (audio.SelectAudioAPI(1)) {
    LogLifecycle("LoadAudioAPI", "back end " + audio.CurrentAudioAPI.APIName + " selected");
    if (audio.CurrentAudioAPI.LoadProc) audio.CurrentAudioAPI.LoadProc();
    return;
  }
  LogLifecycle("LoadAudioAPI", "no back end");
  context_.notifier.ShowMessage("Error Loading Audio API", "Audio API Message", MessageIcon::None,
                                MessageButtons::Ok);
}

// A kill or a crash between writing and renaming leaves the temporary file
// of the program's own files behind (a big playlist's is megabytes); nothing
// else in the folder is touched.
void TDeckForm::RemoveStaleTemporaryFiles() {
  const ProgramPaths& paths = context_.paths;
  // The list holds pointers because a braced list of strings would copy each path.
  for (const std::string* file : {&paths.settingsFile, &paths.playlistFile, &paths.presetsFile}) {
    for (const std::string& removed : RemoveStaleTemporaries(*file)) {
      LogLifecycle("stale temporary file", "removed " + removed);
    }
  }
}

// Leaves SettingsLines usable whatever the outcome. A readable file supplies the lines; a missing
// one is created from the defaults; an unreadable one gives the defaults for this run and is not
// overwritten.
void TDeckForm::ReadSettingsFile() {
  const std::string& path = context_.paths.settingsFile;
  LineFileReadResult read = ReadLineFile(path);
  if (read.status == LineFileStatus::Ok) {
    *SettingsLines = std::move(read.lines);
    LogLifecycle("settings file", "read " + path);
    return;
  }
  if (read.status == LineFileStatus::Unreadable) {
    // The user's file is kept: the defaults are used, and nothing is written over it.
    SettingsFileUnreadable = true;
    LogLifecycle("settings file", "unreadable " + path);
    context_.notifier.ShowMessage("The settings file \"" + path + "\" cannot be read: " + read.error +
                                      ".\nThe player starts with its default settings and leaves that file as it is.",
                                  kSettingsCaption, MessageIcon::Warning);
  }
  // Reached for a missing and for an unreadable file. The order matters: the defaults are set
  // first, then turned into settings lines, then written. For an unreadable file the flag set
  // above makes WriteSettingsFile return without writing.
  ResetSomeGeneralPurposeVariables();
  SetSavedSettingsINIStrings();
  WriteSettingsFile();
}

// Writes SettingsLines as they stand, so they must be brought up to date first. Once
// ReadSettingsFile has set SettingsFileUnreadable, the write at shut-down is skipped too, which
// keeps the user's file. A failed write is reported to the user but not to the caller.
void TDeckForm::WriteSettingsFile() {
  const std::string& path = context_.paths.settingsFile;
  if (SettingsFileUnreadable) {
    LogLifecycle("settings file", "left as it is " + path);
    return;
  }
  std::string error;
  if (WriteLineFile(path, *SettingsLines, error)) {
    LogLifecycle("settings file", "written " + path);
    return;
  }
  LogLifecycle("settings file", "not written " + path);
  context_.notifier.ShowMessage(
      "The settings file \"" + path + "\" cannot be written: " + error + ".\nThe file was left as it was.",
      kSettingsCaption, MessageIcon::Warning);
}

}  // namespace vantrel
