// The look of the Winamp-format default skin ("skins/WinampDefault"):
// amber lettering and lamps on dark plum glass, a plum-charcoal body with a
// fine horizontal grain, copper title bars and raised buttons whose symbols
// light up amber when pressed. Its own design, drawn with the primitives of
// Art.h in its own palette; the equalizer display's colours are the
// player's defaults for this format (kDefaultVisColors).
#pragma once

#include <QImage>
#include <cstdint>

#include "skingen/Art.h"
#include "skingen/SkinTable.h"

namespace vantrel::skingen {

const Palette& AmberPalette();

// The picture of a piece of the Winamp table at exactly its size; a null
// image for a piece the artwork has no painter for.
QImage PaintWinampDeckPiece(const SkinPiece& piece);
QImage PaintWinampFramePiece(const SkinPiece& piece);

// Shared by both painters: the glass colour under all lettering, and the
// deck's and the equalizer's backgrounds (the sliders' frames copy the part
// beneath them).
QColor WinampGlass();
const QImage& WinampDeckBackground();
// The 275 x 116 body of the deck and of the equalizer: grained, darker
// under the title bar, with the window's edge.
QImage WinampWindowBody(std::uint32_t seed);

}  // namespace vantrel::skingen
