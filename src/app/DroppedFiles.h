// Files dropped from the desktop onto the deck or the playlist: appended to
// the playlist in the order they were dropped, each path taken whole, with
// artist and title guessed from the file name (the tags are not read) and
// CD track entries named by the CD pass. A dropped CD device or .cue image
// gives its audio tracks ("<drive>/TrackNN.cda"), as "Add Dir" does.
// Qt Core only; main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel {

class CDTrackService;
class PlaylistModel;

// Appends one entry per path; a path holding a line break is refused (it
// would split the playlist file). Returns the number of entries appended.
std::int32_t AppendDroppedFiles(const std::vector<std::string>& paths, PlaylistModel& playlist, CDTrackService& cd,
                                bool useFreedb);

}  // namespace vantrel
