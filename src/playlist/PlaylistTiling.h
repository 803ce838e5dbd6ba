// The playlist window's frame as numbers: how many title-bar and side tiles
// its size takes, which buttons follow the right-hand pieces, where the menu
// panels stand, how the list area follows a resize, and the size the grip
// gives for each pointer move; where each skin piece is drawn on the
// canvases is the frame rule of common/FrameTiling.h, which the visuals
// window shares. The window (PlayListEditor) reads its controls' sizes,
// calls these, and each canvas paints its own part from the result. 32-bit
// arithmetic with truncating division, as the skins' numbers are made for;
// a piece of zero size draws nothing instead of dividing by zero. Qt-free.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/FrameTiling.h"

namespace vantrel {

// PLHorizontalMultiplier: title-bar fill tiles on each side of the middle
// piece, minus one; PLVerticalMultiplier: side tiles, minus one.
struct PLMultipliers {
  std::int32_t Horizontal = 0;
  std::int32_t Vertical = 0;
};

// CalculatePLMultipliers: ((top canvas width - middle piece width) div fill
// width) div 2, and left canvas height div side tile height.
PLMultipliers CalculatePLMultipliers(std::int32_t topCanvasWidth, std::int32_t titleMainWidth,
                                     std::int32_t titleFillWidth, std::int32_t leftCanvasHeight,
                                     std::int32_t sideTileHeight);

// The buttons that follow the right-hand pieces, by skin type; nothing moves
// for other skin types.
struct RightPieceFollowers {
  std::int32_t closeWindowLeft = 0;   // PLCloseWindowButton
  std::int32_t toggleWindowLeft = 0;  // PLToggleWindowButton
  std::int32_t toggleMenu5Left = 0;   // ToggleMenu5Button
  std::int32_t textWindowLeft = 0;    // PLTextWindow
  friend bool operator==(const RightPieceFollowers&, const RightPieceFollowers&) = default;
};
std::optional<RightPieceFollowers> PlaceRightPieceFollowers(std::uint8_t skinType, std::int32_t titleBarRightLeft,
                                                            std::int32_t bottomRightLeft);

// A menu panel placed by its toggle button: 3 pixels left of it, its bottom
// edge on the toggle's bottom edge, rising above it.
struct PanelPlace {
  std::int32_t left = 0;
  std::int32_t top = 0;
};
PanelPlace PlaceMenuPanel(std::int32_t panel1Height, std::int32_t bottomLeftHeight, std::int32_t toggleLeft,
                          std::int32_t toggleTop, std::int32_t toggleHeight, std::int32_t panelHeight);

// Panel1Resize: the scroll track takes the right panel's height; the list
// area (Panel2) is the bottom bar's width less 32 by the left panel's height;
// the list is 16 pixels wider than its area, so that its own scroll bar lies
// outside what shows.
struct ListAreaLayout {
  std::int32_t scrollTrackHeight = 0;
  std::int32_t areaWidth = 0;
  std::int32_t areaHeight = 0;
  std::int32_t listWidth = 0;
  std::int32_t listHeight = 0;
};
ListAreaLayout Panel1ResizeLayout(std::int32_t bottomPanelWidth, std::int32_t leftPanelHeight,
                                  std::int32_t rightPanelHeight);

// The grip's corner: x > w - 22 and y > h - 22 of the grip picture (w x h).
bool InGripCorner(std::int32_t x, std::int32_t y, std::int32_t gripWidth, std::int32_t gripHeight);

// One pointer move of the pressed grip, (x, y) in the grip's coordinates:
// past its right edge the width grows by one tile, left of the tile next to
// the right edge it shrinks by one; below it the height grows by one tile,
// above it it shrinks by one. A size that changed is kept at or above the
// minimum; one that did not change stays as it was, also below the minimum.
struct GripResize {
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool heightChanged = false;  // the caller then brings a scroll knob that fell off its track back up
};
GripResize GripResizeStep(std::int32_t panelWidth, std::int32_t panelHeight, std::int32_t x, std::int32_t y,
                          std::int32_t gripWidth, std::int32_t gripHeight, std::int32_t tileWidth,
                          std::int32_t tileHeight, std::int32_t minWidth, std::int32_t minHeight);

}  // namespace vantrel
