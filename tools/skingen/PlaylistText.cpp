#include "skingen/PlaylistText.h"

#include <cstdio>

namespace vantrel::skingen {
namespace {

std::string Hex(WinColor c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", RedOf(c), GreenOf(c), BlueOf(c));
  return buf;
}

}  // namespace

const PlaylistColours& DefaultPlaylistColours() {
  static const PlaylistColours colours{
      MakeWinColor(0xA8, 0xC4, 0xCE),  // soft grey-cyan rows
      MakeWinColor(0x5E, 0xDC, 0xFF),  // the playing row in the accent
      MakeWinColor(0x07, 0x0E, 0x11),  // the display glass
      MakeWinColor(0x1B, 0x46, 0x56),  // a deep accent behind selected rows
      "DejaVu Sans",
  };
  return colours;
}

std::string PlaylistColourFileText(const PlaylistColours& c) {
  // The message-box keys are read and dropped by the player; they are kept
  // so the file documents every key the format knows.
  return "[Text]\n"
         "Normal=" + Hex(c.normal) + "\n" +
         "Current=" + Hex(c.current) + "\n" +
         "NormalBG=" + Hex(c.normalBack) + "\n" +
         "SelectedBG=" + Hex(c.selectedBack) + "\n" +
         "Font=" + c.font + "\n" +
         "MbBG=" + Hex(c.normalBack) + "\n" +
         "MbFG=" + Hex(c.current) + "\n";
}

}  // namespace vantrel::skingen
