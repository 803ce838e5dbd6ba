// A picture of the four windows as the player shows them in a skin: the
// deck, the equalizer, the playlist editor (with one menu open) and the
// external visuals window, composed from the skin's files at the places the
// own format gives, with the frames tiled the way the windows tile them,
// plus a strip of the states the windows show only on use (pressed buttons,
// toggles, lamps, inactive title bars) and the two glyph sheets.
#pragma once

#include <QString>

namespace vantrel::skingen {

bool WritePreview(const QString& skinFolder, const QString& pngPath, QString* error);

}  // namespace vantrel::skingen
