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

const PlaylistColours& WinampPlaylistColours() {
  static const PlaylistColours colours{
      MakeWinColor(0xE6, 0xC0, 0x8C),  // warm sand rows
      MakeWinColor(0xFF, 0xE6, 0xA0),  // the playing row brighter
      MakeWinColor(0x0E, 0x0A, 0x10),  // the plum glass
      MakeWinColor(0x5A, 0x2E, 0x1C),  // a copper shade behind selected rows
      "DejaVu Sans",
  };
  return colours;
}

std::string VisColorFileText(const VisColors& colors) {
  std::string text;
  const auto line = [&text](WinColor c, const std::string& name) {
    text += std::to_string(RedOf(c)) + "," + std::to_string(GreenOf(c)) + "," + std::to_string(BlueOf(c)) +
            ",  // " + name + "\r\n";
  };
  line(colors.Background, "background");
  line(colors.Dots, "dots");
  // The spectrum from its top colour down, the oscilloscope from its middle out.
  for (int k = 15; k >= 0; --k) line(colors.Spectrum[static_cast<std::size_t>(k)], "spectrum " + std::to_string(k));
  for (int k = 4; k >= 0; --k) line(colors.Scope[static_cast<std::size_t>(k)], "oscilloscope " + std::to_string(4 - k));
  return text;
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
