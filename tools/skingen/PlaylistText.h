// The playlist colour file of the default skin: the colours and the font the
// playlist's list takes, and the file's text in the format's syntax
// ("Key=#RRGGBB" lines under a section heading). Qt-free.
#pragma once

#include <string>

#include "platform/skinkit/Colour.h"

namespace vantrel::skingen {

struct PlaylistColours {
  WinColor normal;      // text of ordinary rows
  WinColor current;     // text of the row being played
  WinColor normalBack;  // list background
  WinColor selectedBack;
  std::string font;
};

const PlaylistColours& DefaultPlaylistColours();
std::string PlaylistColourFileText(const PlaylistColours& colours);

}  // namespace vantrel::skingen
