/*
 * Computes tile positions for a window frame from canvas and piece sizes, without drawing.
 * TitleBarLayout and SideTileYs take tile counts such as CalcFrameTileCounts returns and add one
 * to cover the remainder; BottomBarLayout works out its own count.
 */
#include "common/FrameTiling.h"

#include <algorithm>

namespace vantrel {
namespace {

// a div b truncated toward zero; 0 when a skin makes b zero.
std::int32_t Div(std::int32_t a, std::int32_t b) { return b == 0 ? 0 : a / b; }

}  // namespace

FrameTileCounts CalcFrameTileCounts(std::int32_t topCanvasWidth, std::int32_t titleMainWidth,
                                    std::int32_t titleFillWidth, std::int32_t leftCanvasHeight,
                                    std::int32_t sideTileHeight) {
  return {Div(Div(topCanvasWidth - titleMainWidth, titleFillWidth), 2), Div(leftCanvasHeight, sideTileHeight)};
}

TitleBarTiles TitleBarLayout(std::int32_t titleTiles, std::int32_t fillWidth, std::int32_t mainWidth) {
  TitleBarTiles tiles;
  const std::int32_t perSide = std::max(titleTiles + 1, 0);
  tiles.fillX.reserve(static_cast<std::size_t>(perSide) * 2);
  std::int32_t x = 0;
  for (std::int32_t i = 0; i < perSide; ++i, x += fillWidth) tiles.fillX.push_back(x);
  // The main piece overlaps half of the last left tile: with 3 tiles, fill 25 and main 100, x goes
  // from 100 to 88, and the right tiles start at 188.
  x -= fillWidth / 2;
  tiles.mainX = x;
  x += mainWidth;
  for (std::int32_t i = 0; i < perSide; ++i, x += fillWidth) tiles.fillX.push_back(x);
  return tiles;
}

std::vector<std::int32_t> SideTileYs(std::int32_t sideTiles, std::int32_t tileHeight) {
  std::vector<std::int32_t> ys;
  // A zero height would stack every tile at 0.
  if (tileHeight <= 0) return ys;
  const std::int32_t count = std::max(sideTiles + 1, 0);
  ys.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0, y = 0; i < count; ++i, y += tileHeight) ys.push_back(y);
  return ys;
}

BottomBarTiles BottomBarLayout(std::int32_t canvasWidth, std::int32_t fillWidth, std::int32_t wideWidth) {
  BottomBarTiles tiles;
  const std::int32_t w = canvasWidth;
  const std::int32_t e = fillWidth;
  if (e <= 0 || w < e) return tiles;
  if (w < 3 * e) {
    tiles.fillX = {0, e};
  } else if (w < 4 * e) {
    tiles.wideX = 0;
  } else {
    // Whole tiles left of the wide piece: (275 - 125) / 25 = 6, so wideX is 150. A wide piece
    // broader than the canvas gets no fills and starts at 0.
    const std::int32_t k = (w - wideWidth) / e;
    std::int32_t x = 0;
    for (std::int32_t i = 0; i < k; ++i, x += e) tiles.fillX.push_back(x);
    tiles.wideX = x;
  }
  return tiles;
}

}  // namespace vantrel
