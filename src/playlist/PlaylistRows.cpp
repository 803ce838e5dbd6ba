/*
 * Builds the texts the playlist window shows: row texts, display menu captions and the file count.
 * The functions keep no state; ApplyDisplayMenuItem returns the option set that RowTexts later
 * reads.
 */
#include "playlist/PlaylistRows.h"

#include "common/Paths.h"
#include "common/PlaylistEntry.h"

namespace vantrel {

std::vector<std::string> RowTexts(const std::string& entry, std::int32_t index, DisplayOptionsSet options) {
  const std::string prefix =
      (options & doHideCounter) ? std::string() : std::to_string(std::int64_t{index} + 1) + ". ";
  std::vector<std::string> texts;
  // The three options are tested separately, so a set with several gives several texts in this
  // order, and a set with none gives an empty vector.
  if (options & doFullSongFileName) texts.push_back(prefix + GetSongPathFromPLEntry(entry));
  if (options & doOnlySongFileName) texts.push_back(prefix + FileNamePart(GetSongPathFromPLEntry(entry)));
  if (options & doSongArtistTitle) {
    texts.push_back(prefix + GetSongArtistFromPLEntry(entry) + " - " + GetSongTitleFromPLEntry(entry));
  }
  return texts;
}

const char* DisplayMenuCaption(DisplayMenuItem item) {
  switch (item) {
    case DisplayMenuItem::ShowArtistTitle: return "Show Artist and Title";
    case DisplayMenuItem::ShowFullFileNames: return "Show Full File Names";
    case DisplayMenuItem::ShowOnlyFileNames: return "Show Only File Names";
    case DisplayMenuItem::ShowCounter: return "Show Counter";
    case DisplayMenuItem::HideCounter: return "Hide Counter";
  }
  return "";
}

DisplayOptionsSet ApplyDisplayMenuItem(DisplayOptionsSet options, DisplayMenuItem item) {
  constexpr DisplayOptionsSet kDisplayMembers = doFullSongFileName | doOnlySongFileName | doSongArtistTitle;
  const auto choose = [&](DisplayOptionsSet member) {
    // Clears all three text options before adding one, so the menu leaves exactly one of them set;
    // the counter option is untouched.
    return static_cast<DisplayOptionsSet>((options & ~kDisplayMembers) | member);
  };
  switch (item) {
    case DisplayMenuItem::ShowArtistTitle: return choose(doSongArtistTitle);
    case DisplayMenuItem::ShowFullFileNames: return choose(doFullSongFileName);
    case DisplayMenuItem::ShowOnlyFileNames: return choose(doOnlySongFileName);
    case DisplayMenuItem::ShowCounter: return static_cast<DisplayOptionsSet>(options & ~doHideCounter);
    case DisplayMenuItem::HideCounter: return static_cast<DisplayOptionsSet>(options | doHideCounter);
  }
  return options;
}

std::string TotalFilesText(std::int32_t count, std::int32_t visibleCells) {
  const std::string number = std::to_string(count);
  const auto fits = [visibleCells](const std::string& text) {
    return static_cast<std::int64_t>(text.size()) <= std::int64_t{visibleCells};
  };
  // Tries the longest label first. For 250 files, "Total Files:250" needs 15 cells and "Files:250"
  // needs 9, so 14 cells give the second and 8 cells the bare number, which is returned even if it
  // does not fit.
  for (const char* label : {"Total Files:", "Files:"}) {
    std::string text = label + number;
    if (fits(text)) return text;
  }
  return number;
}

}  // namespace vantrel
