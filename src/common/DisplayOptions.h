// The playlist's display options: how a row shows its entry (full path, file
// name only, or artist and title) and whether row numbers are hidden. A set
// held in one byte; its text form is settings-file line 43. Qt-free.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

// The members are the set's bits.
enum DisplayOptionsEnum : std::uint8_t {
  doFullSongFileName = 1,
  doOnlySongFileName = 2,
  doSongArtistTitle = 4,
  doHideCounter = 8,
};
using DisplayOptionsSet = std::uint8_t;

// The bracketed names of the members present, in enumeration order, with no
// separator, e.g. "[doSongArtistTitle][doHideCounter]".
std::string DisplayOptionsToString(DisplayOptionsSet options);

// Exactly one of the three display choices (the last of full name, file
// name, artist and title whose bracketed name the text contains; full name
// when none), plus doHideCounter when the text contains "[doHideCounter]".
// Names are matched case-sensitively anywhere in the text.
DisplayOptionsSet StringToDisplayOptions(std::string_view text);

}  // namespace vantrel
