// The resizable windows' frames as numbers (the playlist window and the
// external visuals window are tiled by the same rules): how many title-bar
// and side tiles a frame's canvases take, and where each skin piece is
// drawn on the title bar, the sides and the bottom bar. 32-bit arithmetic
// with truncating division, as the skins' numbers are made for; a piece of
// zero size draws nothing instead of dividing by zero. Qt-free.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace vantrel {

// Title: fill tiles on each side of the middle piece, minus one,
// ((top canvas width - middle piece width) div fill width) div 2.
// Side: side tiles, minus one, left canvas height div side tile height.
struct FrameTileCounts {
  std::int32_t Title = 0;
  std::int32_t Side = 0;
};
FrameTileCounts CalcFrameTileCounts(std::int32_t topCanvasWidth, std::int32_t titleMainWidth,
                                    std::int32_t titleFillWidth, std::int32_t leftCanvasHeight,
                                    std::int32_t sideTileHeight);

// The title bar: count + 1 fill tiles from x 0, the middle piece half a
// fill tile back from where they end, then count + 1 fill tiles more. A
// negative count draws no fill tiles. Tiles past the canvas are kept: the
// canvas clips them.
struct TitleBarTiles {
  std::vector<std::int32_t> fillX;  // left edges of the fill tiles, in drawing order
  std::int32_t mainX = 0;           // left edge of the middle piece
};
TitleBarTiles TitleBarLayout(std::int32_t titleTiles, std::int32_t fillWidth, std::int32_t mainWidth);

// The sides: count + 1 tiles from y 0 down.
std::vector<std::int32_t> SideTileYs(std::int32_t sideTiles, std::int32_t tileHeight);

// The bottom bar between its end pieces, of width canvasWidth, from the fill
// piece (fillWidth) and the wider piece (wideWidth): two fill pieces below
// three fill widths, the wider piece alone below four, else as many fill
// pieces as leave room for the wider piece, then the wider piece.
struct BottomBarTiles {
  std::vector<std::int32_t> fillX;    // left edges of the fill pieces
  std::optional<std::int32_t> wideX;  // left edge of the wider piece, when it is drawn
};
BottomBarTiles BottomBarLayout(std::int32_t canvasWidth, std::int32_t fillWidth, std::int32_t wideWidth);

}  // namespace vantrel
