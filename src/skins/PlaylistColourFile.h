// The playlist colour file of both skin formats ("Playlist.txt" in the own
// format, "pledit.txt" in Winamp 2.x skins): lines that may name the list's
// text and background colours, the playing row's text colour, the selected
// rows' background and the list's font.
//
// Syntax: a key ("NORMAL=", "CURRENT=", "NORMALBG=", "SELECTEDBG=", "FONT=";
// Winamp skins also carry "MBBG=" and "MBFG=", which set nothing the player
// draws) may stand anywhere in a line, in any case. A colour is
// the six hexadecimal digits RRGGBB after the first '#' of the line (or the
// line's first characters when it has no '#'); the font name is the text
// after the first '=' of the line, upper-cased, up to 20 characters. A
// line whose colour is not six hexadecimal digits sets nothing, and every
// other line still counts; what no valid line names keeps the value it had.
// Qt-free; no state.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/skinkit/Colour.h"

namespace vantrel {

// What a colour file sets; an empty field leaves its target as it is.
struct PlaylistTextSettings {
  std::optional<WinColor> NormalTextColor;          // font colour of VisualPlayListListBox
  std::optional<WinColor> CurrentTextColor;         // PLCurrentTextColor
  std::optional<WinColor> NormalBackColor;          // background colour of VisualPlayListListBox
  std::optional<WinColor> SelectedBackColor;        // PLSelectedBackColor
  std::optional<std::string> FontName;              // font name of VisualPlayListListBox, never empty
  bool operator==(const PlaylistTextSettings&) const = default;
};

enum class SkinKeyState : std::uint8_t {
  Absent,     // the line does not contain the key
  Malformed,  // it does, but its value is not a colour
  Present,
};

struct SkinColorKey {
  SkinKeyState state = SkinKeyState::Absent;
  WinColor value = 0;  // red + green * 256 + blue * 65536 when Present
};

SkinColorKey ReadSkinColorKey(std::string_view line, std::string_view key);

// The text after the first '=' of the upper-cased line, when the line
// contains key; nothing otherwise. The text may be empty.
std::optional<std::string> ReadSkinStringKey(std::string_view line, std::string_view key);

// Applies the keys of one line, in the order NORMAL=, CURRENT=, NORMALBG=,
// SELECTEDBG=, FONT=.
void ApplyPlaylistTextLine(std::string_view line, PlaylistTextSettings& settings);

// Every line in file order; a later line overrides what an earlier one set.
PlaylistTextSettings ReadPlaylistTextLines(const std::vector<std::string>& lines);

}  // namespace vantrel
