// The external visuals window's frame as numbers, apart from its widgets:
// where the close button and the text window follow the right-hand pieces
// for each skin type, the size grip's corner and the size each pointer move
// of the pressed grip gives, and the saved size brought to whole border
// tiles. The frame's tiles themselves are placed by common/FrameTiling.h.
// 32-bit arithmetic with truncating division; a tile a skin makes 0 wide or
// high counts as 1 pixel, so no size ever divides by zero or stops moving.
// Qt-free.
#pragma once

#include <cstdint>
#include <optional>

namespace vantrel {

// The grip is the last 13 columns and rows of the bottom-right piece.
inline constexpr std::int32_t kVisExGripCorner = 13;

struct VisExFollowers {
  std::int32_t closeWindowLeft = 0;  // VisExCloseWindowButton
  std::int32_t textWindowLeft = 0;   // VisExTextWindow
  friend bool operator==(const VisExFollowers&, const VisExFollowers&) = default;
};

// Winamp 2.x skins: the text window 5 pixels into the bottom-right piece,
// the close button 14 into the right title-bar piece; own skins 0 and 3.
// Nothing moves for other skin types.
std::optional<VisExFollowers> PlaceVisExFollowers(std::uint8_t skinType, std::int32_t titleBarRightLeft,
                                                  std::int32_t bottomRightLeft);

// (x, y), in the coordinates of the bottom-right piece (gripWidth x
// gripHeight), lies in its last 13 columns and last 13 rows. Points past
// its right or bottom edge count as in the corner: a pressed grip keeps
// getting the moves of a pointer that has left it.
bool InVisExGripCorner(std::int32_t x, std::int32_t y, std::int32_t gripWidth, std::int32_t gripHeight);

struct VisExSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const VisExSize&, const VisExSize&) = default;
};

// One pointer move of the pressed grip, (x, y) in the grip's coordinates:
// past its right edge the width grows by one bottom tile (tileWidth), left
// of the tile next to that edge it shrinks by one; below the grip the
// height grows by one side tile (tileHeight), above it it shrinks by one.
// The result is never below the minimum.
VisExSize VisExGripStep(VisExSize panel, std::int32_t x, std::int32_t y, std::int32_t gripWidth,
                        std::int32_t gripHeight, std::int32_t tileWidth, std::int32_t tileHeight, VisExSize minimum);

// The pieces whose sizes decide the whole-tile size.
struct VisExTilePieces {
  std::int32_t bottomLeftWidth = 0;    // VisExBottomLeftImage
  std::int32_t bottomRightWidth = 0;   // VisExBottomRightImage
  std::int32_t bottomTileWidth = 0;    // VisExBottomExtraImage1
  std::int32_t titleLeftHeight = 0;    // VisExTitleBarLeftImage
  std::int32_t bottomLeftHeight = 0;   // VisExBottomLeftImage
  std::int32_t sideTileHeight = 0;     // VisExVerticalLeftImage
};

// The saved size as the window takes it: the width less the remainder of
// (width - both bottom corner pieces) mod the bottom tile, the height less
// the remainder of (height - title piece - bottom piece) mod the side tile
// (the remainder takes the dividend's sign), each raised to the minimum. So
// what lies between the corner pieces is a whole number of border tiles.
VisExSize VisExWholeTileSize(VisExSize panel, const VisExTilePieces& pieces, VisExSize minimum);

}  // namespace vantrel
