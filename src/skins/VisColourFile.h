// The visualisation colour file of Winamp 2.x skins ("viscolor.txt"): one
// colour a line, as three decimal numbers red, green and blue, for the
// equalizer display's background and dots, its sixteen spectrum colours and
// its nine oscilloscope colours.
//
// Lines 0 to 22 count; later lines are ignored:
//   line 0        background            line 1       dots
//   lines 2..17   spectrum entries 15..0 (line 2 is the top colour)
//   lines 18..22  oscilloscope, mirrored: line 18 + k is entries 4 - k and 4 + k
//
// A line is split into its numbers by the first separator that the rest of
// the line holds: a comma anywhere wins over a TAB, a TAB over a blank, a
// blank over a slash; the text of a number ends at its first blank. A number
// above 255 loses its last digit once ("2550" is 255); then every number is
// kept within 0..255. A line that ends before its third number has 0 for the
// missing ones. A line whose number text is not an integer (an empty one, or
// one that a blank right after a comma leaves empty) sets nothing, and the
// colours it names keep their defaults, as do the lines a short file lacks.
//
// Qt-free; no state.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/skinkit/Colour.h"

namespace vantrel {

struct VisColors {
  WinColor Background = 0;
  WinColor Dots = 0;
  std::array<WinColor, 16> Spectrum{};  // entry 0 is drawn lowest in a spectrum bar
  std::array<WinColor, 9> Scope{};      // entry 4 is the middle line
  bool operator==(const VisColors&) const = default;
};

inline constexpr std::size_t kVisColorLineCount = 23;

// The colours a line that the file lacks, or that cannot be read, keeps:
// those of the player's own Winamp-format default skin (amber on a dark
// plum glass).
inline constexpr VisColors kDefaultVisColors{
    MakeWinColor(14, 10, 16),
    MakeWinColor(46, 34, 40),
    {MakeWinColor(150, 48, 20), MakeWinColor(168, 58, 22), MakeWinColor(186, 70, 24), MakeWinColor(202, 84, 26),
     MakeWinColor(216, 98, 28), MakeWinColor(228, 114, 30), MakeWinColor(238, 130, 34), MakeWinColor(246, 146, 40),
     MakeWinColor(252, 162, 48), MakeWinColor(255, 176, 58), MakeWinColor(255, 190, 72), MakeWinColor(255, 202, 90),
     MakeWinColor(255, 214, 112), MakeWinColor(255, 226, 138), MakeWinColor(255, 236, 168), MakeWinColor(255, 246, 204)},
    {MakeWinColor(150, 60, 30), MakeWinColor(196, 92, 36), MakeWinColor(232, 132, 44), MakeWinColor(252, 176, 66),
     MakeWinColor(255, 220, 130), MakeWinColor(252, 176, 66), MakeWinColor(232, 132, 44), MakeWinColor(196, 92, 36),
     MakeWinColor(150, 60, 30)},
};

// One number of a line: the text of piece before its first separator, cut
// at its first blank, as a decimal integer (an optional sign and digits);
// above 255 the text without its last character, once. Nothing when the text
// is not such an integer.
std::optional<std::int32_t> ReadVisColorComponent(std::string_view piece, char separator);

// The colour of one line (red + green * 256 + blue * 65536, each within
// 0..255); nothing when one of its numbers cannot be read.
std::optional<WinColor> ParseVisColorLine(std::string_view line);

// The colours of a file's lines, each line in its place over kDefaultVisColors.
VisColors ReadVisColorLines(const std::vector<std::string>& lines);

}  // namespace vantrel
