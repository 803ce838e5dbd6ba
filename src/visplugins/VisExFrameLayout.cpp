/*
 * Works out positions and sizes for the visuals window's frame from plain numbers. No state is
 * kept: the caller passes in the current piece sizes and applies the result itself. Both size
 * functions put tile sizes through TileStep before using them and apply the minimum last, so the
 * minimum wins over whole tiles.
 */
#include "visplugins/VisExFrameLayout.h"

#include <algorithm>

#include "common/SkinState.h"

namespace vantrel {
namespace {

std::int32_t TileStep(std::int32_t tile) { return std::max(tile, 1); }

}  // namespace

std::optional<VisExFollowers> PlaceVisExFollowers(std::uint8_t skinType, std::int32_t titleBarRightLeft,
                                                  std::int32_t bottomRightLeft) {
  switch (skinType) {
    case stOwnSkin: return VisExFollowers{titleBarRightLeft + 3, bottomRightLeft};
    case stWinampSkin: return VisExFollowers{titleBarRightLeft + 14, bottomRightLeft + 5};
    default: return std::nullopt;
  }
}

bool InVisExGripCorner(std::int32_t x, std::int32_t y, std::int32_t gripWidth, std::int32_t gripHeight) {
  return x >= gripWidth - kVisExGripCorner && y >= gripHeight - kVisExGripCorner;
}

VisExSize VisExGripStep(VisExSize panel, std::int32_t x, std::int32_t y, std::int32_t gripWidth,
                        std::int32_t gripHeight, std::int32_t tileWidth, std::int32_t tileHeight, VisExSize minimum) {
  const std::int32_t t = TileStep(tileWidth);
  const std::int32_t s = TileStep(tileHeight);
  std::int32_t dw = 0;
  std::int32_t dh = 0;
  // With a grip 40 wide and a tile of 10, x = 41 grows the width, 30 to 40 leaves it and 29
  // shrinks it.
  if (x > gripWidth) dw += t;
  if (x < gripWidth - t) dw -= t;
  if (y > gripHeight) dh += s;
  if (y < 0) dh -= s;
  return {std::max(panel.width + dw, minimum.width), std::max(panel.height + dh, minimum.height)};
}

VisExSize VisExWholeTileSize(VisExSize panel, const VisExTilePieces& pieces, VisExSize minimum) {
  const std::int32_t w = panel.width;
  const std::int32_t h = panel.height;
  // 300 wide with corners 40 and 45 and tile 20: 215 % 20 = 15, giving 285.
  const std::int32_t width = w - (w - pieces.bottomLeftWidth - pieces.bottomRightWidth) % TileStep(pieces.bottomTileWidth);
  const std::int32_t height =
      h - (h - pieces.titleLeftHeight - pieces.bottomLeftHeight) % TileStep(pieces.sideTileHeight);
  return {std::max(width, minimum.width), std::max(height, minimum.height)};
}

}  // namespace vantrel
