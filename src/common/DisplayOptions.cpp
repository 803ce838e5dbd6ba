/*
 * Converts the option set to bracketed names and back, with both directions reading the same
 * table.
 */
#include "common/DisplayOptions.h"

#include <array>
#include <utility>

namespace vantrel {
namespace {

// Order matters: on reading, a later display choice overrides an earlier one, and doHideCounter
// must stay at index 3.
constexpr std::array<std::pair<DisplayOptionsEnum, std::string_view>, 4> kNames{{
    {doFullSongFileName, "[doFullSongFileName]"},
    {doOnlySongFileName, "[doOnlySongFileName]"},
    {doSongArtistTitle, "[doSongArtistTitle]"},
    {doHideCounter, "[doHideCounter]"},
}};

bool Contains(std::string_view text, std::string_view name) { return text.find(name) != std::string_view::npos; }

}  // namespace

std::string DisplayOptionsToString(DisplayOptionsSet options) {
  std::string text;
  for (const auto& [member, name] : kNames) {
    if (options & member) text += name;
  }
  return text;
}

DisplayOptionsSet StringToDisplayOptions(std::string_view text) {
  DisplayOptionsSet choice = doFullSongFileName;
  for (const auto& [member, name] : kNames) {
    if (member != doHideCounter && Contains(text, name)) choice = member;
  }
  // Added after the choice is settled: "[doSongArtistTitle][doHideCounter]" gives 4, then 4 | 8 =
  // 12.
  if (Contains(text, kNames[3].second)) choice |= doHideCounter;
  return choice;
}

}  // namespace vantrel
