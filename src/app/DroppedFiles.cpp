#include "app/DroppedFiles.h"

#include "common/PlaylistEntry.h"
#include "playlist/AddEntries.h"
#include "playlist/PlaylistModel.h"

namespace vantrel {

std::int32_t AppendDroppedFiles(const std::vector<std::string>& paths, PlaylistModel& playlist, CDTrackService& cd,
                                bool useFreedb) {
  std::vector<std::string> list;
  list.reserve(paths.size());
  for (const std::string& path : paths) {
    // A CD device or .cue image stands for the drive's folder: its audio tracks come in its place.
    if (cd.ReadCDTrackCount(path)) {
      AddCDTracksToList(path, "*.cda", list, cd);
      continue;
    }
    std::string entry;
    if (MakePLEntry(path, entry)) list.push_back(std::move(entry));
  }
  CheckPlaylistForCDTracksAndGetCDInfo(list, cd, useFreedb);
  const auto appended = static_cast<std::int32_t>(list.size());
  // One insert, however many files came.
  playlist.Append(std::move(list));
  return appended;
}

}  // namespace vantrel
