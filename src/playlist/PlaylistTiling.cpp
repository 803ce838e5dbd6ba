/*
 * Computes the playlist window's layout from plain numbers: the caller passes in control sizes and
 * pointer positions and applies the results itself. Tile counts come from the shared frame
 * calculation, while button, menu panel and list offsets are fixed pixel distances. Nothing is
 * remembered between calls, so each grip move must be given the current panel size.
 */
#include "playlist/PlaylistTiling.h"

#include <algorithm>

#include "common/SkinState.h"

namespace vantrel {

PLMultipliers CalculatePLMultipliers(std::int32_t topCanvasWidth, std::int32_t titleMainWidth,
                                     std::int32_t titleFillWidth, std::int32_t leftCanvasHeight,
                                     std::int32_t sideTileHeight) {
  const FrameTileCounts counts =
      CalcFrameTileCounts(topCanvasWidth, titleMainWidth, titleFillWidth, leftCanvasHeight, sideTileHeight);
  return {counts.Title, counts.Side};
}

std::optional<RightPieceFollowers> PlaceRightPieceFollowers(std::uint8_t skinType, std::int32_t titleBarRightLeft,
                                                            std::int32_t bottomRightLeft) {
  // The toggle-window button stands 4 pixels into the right title-bar piece
  // with both formats, left of the close button.
  switch (skinType) {
    case stOwnSkin:
      return RightPieceFollowers{titleBarRightLeft + 13, titleBarRightLeft + 4, bottomRightLeft + 121, bottomRightLeft};
    case stWinampSkin:
      return RightPieceFollowers{titleBarRightLeft + 14, titleBarRightLeft + 4, bottomRightLeft + 106,
                                 bottomRightLeft + 6};
    default:
      return std::nullopt;
  }
}

PanelPlace PlaceMenuPanel(std::int32_t panel1Height, std::int32_t bottomLeftHeight, std::int32_t toggleLeft,
                          std::int32_t toggleTop, std::int32_t toggleHeight, std::int32_t panelHeight) {
  // The toggle's top counts from the bottom bar, which starts at panel1Height - bottomLeftHeight.
  // With heights 300 and 38, a toggle at 10 that is 18 high ends at 290, so a 60-pixel panel gets
  // top 230.
  return {toggleLeft - 3, panel1Height - bottomLeftHeight + toggleTop + toggleHeight - panelHeight};
}

ListAreaLayout Panel1ResizeLayout(std::int32_t bottomPanelWidth, std::int32_t leftPanelHeight,
                                  std::int32_t rightPanelHeight) {
  ListAreaLayout layout;
  layout.scrollTrackHeight = rightPanelHeight;
  layout.areaWidth = std::max(bottomPanelWidth - 32, 0);
  layout.areaHeight = std::max(leftPanelHeight, 0);
  // Built from the clamped area width, so a bottom bar narrower than 32 still gives a 16-pixel
  // list over an area of width 0.
  layout.listWidth = layout.areaWidth + 16;
  layout.listHeight = layout.areaHeight;
  return layout;
}

bool InGripCorner(std::int32_t x, std::int32_t y, std::int32_t gripWidth, std::int32_t gripHeight) {
  return x > gripWidth - 22 && y > gripHeight - 22;
}

GripResize GripResizeStep(std::int32_t panelWidth, std::int32_t panelHeight, std::int32_t x, std::int32_t y,
                          std::int32_t gripWidth, std::int32_t gripHeight, std::int32_t tileWidth,
                          std::int32_t tileHeight, std::int32_t minWidth, std::int32_t minHeight) {
  GripResize result{panelWidth, panelHeight, false};
  bool widthChanged = false;
  if (x > gripWidth) {
    result.width += tileWidth;
    widthChanged = true;
  }
  // Between gripWidth - tileWidth and gripWidth, both included, the width stays put. With a
  // 20-pixel grip and 25-pixel tiles, shrinking starts only below x = -5.
  if (x < gripWidth - tileWidth) {
    result.width -= tileWidth;
    widthChanged = true;
  }
  if (widthChanged) result.width = std::max(result.width, minWidth);

  if (y > gripHeight) {
    result.height += tileHeight;
    result.heightChanged = true;
  }
  if (y < 0) {
    result.height -= tileHeight;
    result.heightChanged = true;
  }
  // heightChanged stays true even when the minimum cancels the step: at a minimum of 116,
  // shrinking from 116 by 29 gives 87, then 116 again.
  if (result.heightChanged) result.height = std::max(result.height, minHeight);
  return result;
}

}  // namespace vantrel
