// What a playlist row says, and the display choices of the "Misc Options"
// menu. A row is numbered from 1 unless the counter is hidden, and shows its
// entry's full path, its file name, or artist and title. Qt-free.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/DisplayOptions.h"

namespace vantrel {

// The texts DrawListBoxItemByIndex draws for row index (0-based) of entry, in
// drawing order, each at the same place: one for each display member present
// in options (full path, file name, artist and title, in this order), each
// starting with the counter ("10. " for row 9) unless doHideCounter is in
// options.
std::vector<std::string> RowTexts(const std::string& entry, std::int32_t index, DisplayOptionsSet options);

// The items of the display menu (PLMenu4Button3PopupMenu), in menu order.
enum class DisplayMenuItem : std::uint8_t {
  ShowArtistTitle,    // "Show Artist and Title"
  ShowFullFileNames,  // "Show Full File Names"
  ShowOnlyFileNames,  // "Show Only File Names"
  ShowCounter,        // "Show Counter"
  HideCounter,        // "Hide Counter"
};
inline constexpr DisplayMenuItem kDisplayMenuItems[] = {
    DisplayMenuItem::ShowArtistTitle, DisplayMenuItem::ShowFullFileNames, DisplayMenuItem::ShowOnlyFileNames,
    DisplayMenuItem::ShowCounter, DisplayMenuItem::HideCounter};
const char* DisplayMenuCaption(DisplayMenuItem item);

// The options after choosing item: a display choice replaces the other two
// and keeps the counter as it was; a counter choice keeps the display member.
DisplayOptionsSet ApplyDisplayMenuItem(DisplayOptionsSet options, DisplayMenuItem item);

// "Total Files:" followed by the count, no blank between, when that fits in
// visibleCells; otherwise "Files:" and the count, or the count alone. The
// count itself is never shortened.
std::string TotalFilesText(std::int32_t count, std::int32_t visibleCells);

}  // namespace vantrel
