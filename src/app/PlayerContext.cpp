#include "app/PlayerContext.h"

#include "cddb/CDService.h"
#include "playlist/AddEntries.h"

namespace vantrel {

ProgramPaths ProgramPaths::ForExecutable(const std::string& exeFile) {
  ProgramPaths paths;
  paths.exeFile = exeFile;
  const std::size_t slash = exeFile.rfind('/');
  paths.exeDir = slash == std::string::npos ? std::string() : exeFile.substr(0, slash + 1);
  // The extension is replaced, or added when the file name has none.
  const std::size_t dot = exeFile.rfind('.');
  // A dot before the last slash belongs to a folder: "/opt/my.app/player" keeps its whole path and
  // gives "/opt/my.app/player.ini".
  const std::string stem =
      (dot == std::string::npos || (slash != std::string::npos && dot < slash)) ? exeFile : exeFile.substr(0, dot);
  paths.settingsFile = stem + ".ini";
  paths.playlistFile = stem + ".pls";
  paths.presetsFile = stem + ".EQP";
  return paths;
}

CDTrackService& CDTracksOf(PlayerContext& context) {
  // Static, so the returned reference stays valid; all contexts without a service share it.
  static NoCDTrackService noCD;
  if (context.cdService != nullptr) return *context.cdService;
  return noCD;
}

}  // namespace vantrel
