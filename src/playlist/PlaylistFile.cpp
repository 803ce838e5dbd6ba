/*
 * Moves playlists between files and the model, with ReadLineFile and WriteLineFile doing the disk
 * work and Notifier telling the user about failures. The dialog functions only obtain a path and
 * hand it to the plain load and save. The default playlist has its own pair: the state returned by
 * LoadDefaultPlaylist must be kept and passed to SaveDefaultPlaylist, which decides by it whether
 * to write.
 */
#include "playlist/PlaylistFile.h"

#include "common/VersionInfo.h"
#include "platform/skinkit/Services.h"
#include "playlist/LineFile.h"
#include "playlist/PlaylistModel.h"

namespace vantrel {

namespace {

const std::vector<FileFilter>& PlaylistFilters() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<FileFilter> filters = {{"PLS PlayList", {"*.pls"}}, {"M3U PlayList", {"*.m3u"}}};
  return filters;
}

void ReportLoadFailure(Notifier& notifier, const std::string& path, const std::string& reason) {
  notifier.ShowMessage("The playlist \"" + path + "\" cannot be loaded: " + reason +
                           ".\nThe playlist is left as it was.",
                       "Load PlayList", MessageIcon::Error);
}

}  // namespace

bool LoadPlaylistFile(const std::string& path, PlaylistModel& playlist, Notifier& notifier) {
  LineFileReadResult read = ReadLineFile(path);
  if (read.status == LineFileStatus::Missing) {
    ReportLoadFailure(notifier, path, "there is no such file");
    return false;
  }
  if (read.status == LineFileStatus::Unreadable) {
    ReportLoadFailure(notifier, path, read.error);
    return false;
  }
  // Reached only after both failure states have returned, so a failed read cannot disturb the
  // model. The lines are moved out, and read.lines must not be used afterwards.
  playlist.Assign(std::move(read.lines));
  return true;
}

bool SavePlaylistFile(const std::string& path, const PlaylistModel& playlist, Notifier& notifier) {
  std::string error;
  if (WriteLineFile(path, playlist.Entries(), error)) return true;
  notifier.ShowMessage("The playlist \"" + path + "\" cannot be saved: " + error +
                           ".\nThe file was not changed.",
                       "Save PlayList", MessageIcon::Error);
  return false;
}

bool LoadPlayListWithDialog(FileDialogs& dialogs, Notifier& notifier, PlaylistModel& playlist) {
  const std::vector<std::string> chosen = dialogs.OpenFiles("Load PlayList", "", PlaylistFilters(), false);
  // An empty result means the user cancelled, which is not reported as an error; it also guards
  // front() below.
  if (chosen.empty()) return false;
  return LoadPlaylistFile(chosen.front(), playlist, notifier);
}

bool SavePlayListWithDialog(FileDialogs& dialogs, Notifier& notifier, const PlaylistModel& playlist) {
  // The name is taken exactly as typed: no extension is added.
  const std::string path = dialogs.SaveFile("Save PlayList", "", PlaylistFilters(), "");
  if (path.empty()) return false;
  return SavePlaylistFile(path, playlist, notifier);
}

DefaultPlaylistState LoadDefaultPlaylist(const std::string& path, PlaylistModel& playlist, Notifier& notifier) {
  LineFileReadResult read = ReadLineFile(path);
  if (read.status == LineFileStatus::Ok) {
    playlist.Assign(std::move(read.lines));
    return DefaultPlaylistState::Loaded;
  }
  // Both remaining states, missing and unreadable, start with an empty list, whatever the model
  // held before.
  playlist.Clear();
  if (read.status == LineFileStatus::Unreadable) {
    notifier.ShowMessage("The default playlist \"" + path + "\" cannot be read: " + read.error +
                             ".\nThe player starts with an empty playlist and leaves that file as it is.",
                         ProgramName, MessageIcon::Warning);
    return DefaultPlaylistState::Unreadable;
  }
  std::string error;
  if (!WriteLineFile(path, {}, error)) {
    notifier.ShowMessage("The default playlist \"" + path + "\" cannot be created: " + error + ".", ProgramName,
                         MessageIcon::Warning);
  }
  // Also returned when the empty file could not be written; the shut-down save then still tries to
  // write the list.
  return DefaultPlaylistState::Created;
}

bool SaveDefaultPlaylist(const std::string& path, const PlaylistModel& playlist, Notifier& notifier,
                         DefaultPlaylistState startState) {
  // Writing here would replace a file whose contents were never loaded. The false comes without a
  // message, since the user was told at start-up.
  if (startState == DefaultPlaylistState::Unreadable) return false;
  return SavePlaylistFile(path, playlist, notifier);
}

}  // namespace vantrel
