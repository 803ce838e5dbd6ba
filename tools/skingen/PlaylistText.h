// The colour files of the default skins: the colours and the font the
// playlist's list takes, and the file's text in the formats' syntax
// ("Key=#RRGGBB" lines under a section heading); and the Winamp format's
// visualisation colour file (one "red,green,blue," line a colour). Qt-free.
#pragma once

#include <string>

#include "platform/skinkit/Colour.h"
#include "skins/VisColourFile.h"

namespace vantrel::skingen {

struct PlaylistColours {
  WinColor normal;      // text of ordinary rows
  WinColor current;     // text of the row being played
  WinColor normalBack;  // list background
  WinColor selectedBack;
  std::string font;
};

const PlaylistColours& DefaultPlaylistColours();
const PlaylistColours& WinampPlaylistColours();
std::string PlaylistColourFileText(const PlaylistColours& colours);

// The 23 lines of a visualisation colour file for colors, each with a comment
// naming its colour.
std::string VisColorFileText(const VisColors& colors);

}  // namespace vantrel::skingen
