// Playlist files: one playlist entry per line, in playing order, every line
// ended by CR LF (an empty playlist is a 0-byte file), the same format
// whatever extension the user picks. Lines travel as bytes, so an entry whose
// path is not UTF-8 survives a load and a save unchanged.
//
// A load reads the file into a new list first: when the file cannot be read,
// the playlist keeps what it had and the user is told why. Saves are atomic
// and a failed save is reported. Qt Core only; the dialogs and message boxes
// are reached through the service interfaces. Main thread only.
#pragma once

#include <string>
#include <vector>

namespace vantrel {

class Notifier;
class FileDialogs;
class PlaylistModel;

// Replaces the playlist by the file's entries. False (playlist untouched,
// user told) when the file cannot be read.
bool LoadPlaylistFile(const std::string& path, PlaylistModel& playlist, Notifier& notifier);
// Writes every entry to path, replacing the file. False (user told) on failure.
bool SavePlaylistFile(const std::string& path, const PlaylistModel& playlist, Notifier& notifier);

// The "Load PlayList" and "Save PlayList" actions of the playlist window:
// the dialog, then the file. False when cancelled or failed.
bool LoadPlayListWithDialog(FileDialogs& dialogs, Notifier& notifier, PlaylistModel& playlist);
bool SavePlayListWithDialog(FileDialogs& dialogs, Notifier& notifier, const PlaylistModel& playlist);

// The default playlist beside the executable.
enum class DefaultPlaylistState {
  Loaded,      // read into the playlist
  Created,     // there was none: the playlist is empty and an empty file was written
  Unreadable,  // it exists but could not be read: the playlist is empty, the user was told,
               // and the file is left alone (never replaced by the empty list)
};
DefaultPlaylistState LoadDefaultPlaylist(const std::string& path, PlaylistModel& playlist, Notifier& notifier);
// The shut-down save. Skipped when the start-up found the file unreadable.
bool SaveDefaultPlaylist(const std::string& path, const PlaylistModel& playlist, Notifier& notifier,
                         DefaultPlaylistState startState);

}  // namespace vantrel
