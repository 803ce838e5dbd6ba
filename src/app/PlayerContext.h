// What the windows of the player share: the desktop services, the audio
// front end with its player state, the skin state, the cursor table, the
// program's file paths, the shuffle generator, and the windows themselves
// (set as the main program creates them, in creation order).
//
// The main program owns every object named here; the windows get a
// reference to the context when they are made. Main thread only.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace vantrel {

class Notifier;
class FileDialogs;
class LinkOpener;
class Clock;
class CursorTable;
struct QuillmarkAudioApi;
class BassBackEnd;
struct SkinState;
class CDService;
class CDTrackService;
class DisplayPulse;

class TDeckForm;
class TEqualizerFormSkinned;
class TPlayListEditorForm;
class TPreferencesDialogForm;
class TFrontEndSkinForm;
class TEqualizerPresetsForm;
class TFreeDBInterfaceForm;
class TfreedbMatchesDialogForm;
class TfreedbSubmitToServerForm;
class TSoniqueVisPluginRenderingForm;
class TTAGDialogForm;
class TWinAmpSkinForm;

// The files beside the executable.
struct ProgramPaths {
  std::string exeFile;       // full, resolved path of the executable
  std::string exeDir;        // its folder, with a trailing '/'
  std::string settingsFile;  // exe path with the extension ".ini"
  std::string playlistFile;  // exe path with the extension ".pls"
  std::string presetsFile;   // exe path with the extension ".EQP"

  // Paths for an executable at exeFile ("/opt/x/vantrel" -> "/opt/x/vantrel.ini" ...).
  static ProgramPaths ForExecutable(const std::string& exeFile);
};

struct PlayerContext {
  Notifier& notifier;
  FileDialogs& fileDialogs;
  LinkOpener& linkOpener;
  Clock& clock;
  QuillmarkAudioApi& audio;
  SkinState& skin;
  CursorTable& cursors;
  ProgramPaths paths;
  // The program's single pseudo-random generator (seeded at start-up; the shuffle draws from it).
  std::mt19937 random{0};
  // The size the visualisation plug-in's next video buffer takes (256 x 256
  // from the program's set-up on; the visuals window's resizes change it).
  std::int32_t VisNextWidth = 0;
  std::int32_t VisNextHeight = 0;
  // Set when the audio back end finds a library it cannot work with: start-up stops and the program ends.
  bool EndProgramRequested = false;

  TDeckForm* DeckForm = nullptr;
  TEqualizerFormSkinned* EqualizerFormSkinned = nullptr;
  TPlayListEditorForm* PlayListEditorForm = nullptr;
  TPreferencesDialogForm* PreferencesDialogForm = nullptr;
  TFrontEndSkinForm* FrontEndSkinForm = nullptr;
  TEqualizerPresetsForm* EqualizerPresetsForm = nullptr;
  TFreeDBInterfaceForm* FreeDBInterfaceForm = nullptr;
  TfreedbMatchesDialogForm* freedbMatchesDialogForm = nullptr;
  TfreedbSubmitToServerForm* freedbSubmitToServerForm = nullptr;
  TSoniqueVisPluginRenderingForm* SoniqueVisPluginRenderingForm = nullptr;
  TTAGDialogForm* TAGDialogForm = nullptr;
  TWinAmpSkinForm* WinAmpSkinForm = nullptr;
  // The audio back end, set when it is registered (none when the program runs without audio).
  BassBackEnd* bassBackEnd = nullptr;
  // The CD service: the CD lookup's state and the CD track entries, set at start-up.
  CDService* cdService = nullptr;
  // The timer grid the animated displays tick on (none: each display's timer keeps its own).
  DisplayPulse* displayPulse = nullptr;
};

// The CD service as the playlist and the deck use it; one that knows no CD
// drive when the context has none (windows made without the program).
CDTrackService& CDTracksOf(PlayerContext& context);

}  // namespace vantrel
