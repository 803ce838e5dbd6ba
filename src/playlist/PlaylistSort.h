// The nine orders of the playlist's "Sort PlayList" menu.
//
// Keyed orders sort (key, entry) pairs with a stable sort: entries with equal
// keys come out ordered by their entry text (path first), and entries equal
// in both keep their order. Texts compare without regard to case (Unicode
// case folding, then code point order, the same in every locale). Sizes and dates are 64-bit numbers read from the file
// system; a file that cannot be found gets -1 and sorts first. Random order is
// a Fisher-Yates shuffle with the program's generator; reverse is reverse.
// Every order is O(n log n) or better. Qt Core only; main thread only.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace vantrel {

class PlaylistModel;

// TPlayListEditorForm.SortMode values, named after their menu items.
enum SortModeEnum : std::uint8_t {
  smFileName = 0,         // "Sort By File Name": the file-name part of the path
  smPathAndFileName = 1,  // "Sort By Path and Filename": the whole entry
  smFileExtension = 2,    // "Sort By File Extension": extension, then file name
  smFileSize = 3,         // "Sort By File Size"
  smFileDate = 4,         // "Sort By File Date": last modification
  smSongArtist = 5,       // "Sort By Song Artist"
  smSongTitle = 6,        // "Sort By Song Title"
  smRandom = 7,           // "Randomize List"
  smReverse = 8,          // "Reverse List"
};

// Reorders entries by mode (modes past 8 leave them as they are).
void SortEntries(std::vector<std::string>& entries, std::uint8_t mode, std::mt19937& random);

// SortPlayList: reorders the playlist by SortMode. The selection is cleared;
// the count and the current index (a position, not an entry) stay.
void SortPlayList(PlaylistModel& playlist, std::uint8_t SortMode, std::mt19937& random);

// Size in bytes and last modification time (nanoseconds since the epoch) of
// the file at path, or -1 when it cannot be found.
std::int64_t FileSizeKey(const std::string& path);
std::int64_t FileDateKey(const std::string& path);

}  // namespace vantrel
