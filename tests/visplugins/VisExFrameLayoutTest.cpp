// The external visuals window's numbers apart from its widgets: the pieces
// that follow the right-hand end pieces, the grip's corner and steps, and
// the saved size brought to whole tiles.
#include <gtest/gtest.h>

#include <optional>

#include "common/SkinState.h"
#include "visplugins/VisExFrameLayout.h"

namespace vantrel {
namespace {

TEST(VisExFrameLayout, TheCloseButtonAndTheTextWindowFollowTheRightPiecesBySkinType) {
  // The right title-bar piece at 270, the bottom-right piece at 135.
  EXPECT_EQ(PlaceVisExFollowers(stOwnSkin, 270, 135), (VisExFollowers{273, 135}));
  EXPECT_EQ(PlaceVisExFollowers(stWinampSkin, 270, 135), (VisExFollowers{284, 140}));
  EXPECT_EQ(PlaceVisExFollowers(stUnknownSkin, 270, 135), std::nullopt);
}

TEST(VisExFrameLayout, TheGripIsTheLastThirteenColumnsAndRows) {
  // A 165 x 25 piece: columns 152..164, rows 12..24; past its edges while pressed.
  struct Case {
    int x, y;
    bool corner;
  };
  const Case cases[] = {{152, 12, true}, {164, 24, true}, {151, 24, false}, {164, 11, false},
                        {0, 0, false},   {200, 40, true}, {-3, 20, false}};
  for (const Case& c : cases) EXPECT_EQ(InVisExGripCorner(c.x, c.y, 165, 25), c.corner) << c.x << ", " << c.y;
}

TEST(VisExFrameLayout, GripStepsAreWholeTilesAndStopAtTheMinimum) {
  // A 165 x 25 grip, bottom tile 15, side tile 15, Panel1 400 x 200, minimum 300 x 130.
  struct Case {
    const char* name;
    VisExSize panel;
    int x, y;
    VisExSize size;
  };
  const Case cases[] = {
      {"inside the corner", {400, 200}, 160, 20, {400, 200}},
      {"past the right edge", {400, 200}, 166, 20, {415, 200}},
      {"on the right edge", {400, 200}, 165, 20, {400, 200}},
      {"left of the last tile", {400, 200}, 149, 20, {385, 200}},
      {"on the last tile's left edge", {400, 200}, 150, 20, {400, 200}},
      {"below", {400, 200}, 160, 26, {400, 215}},
      {"above", {400, 200}, 160, -1, {400, 185}},
      {"both ways at once", {400, 200}, 170, -4, {415, 185}},
      {"at the minimum", {300, 130}, 10, -10, {300, 130}},
      {"a step that would pass the minimum", {310, 140}, 10, -10, {300, 130}},
      {"a size below the minimum is raised", {250, 100}, 160, 20, {300, 130}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VisExGripStep(c.panel, c.x, c.y, 165, 25, 15, 15, {300, 130}), c.size) << c.name;
  }
  // A skin whose tiles are 0 wide and high still resizes, a pixel at a time.
  EXPECT_EQ(VisExGripStep({400, 200}, 166, 26, 165, 25, 0, 0, {300, 130}), (VisExSize{401, 201}));
  EXPECT_EQ(VisExGripStep({400, 200}, 163, -1, 165, 25, 0, -5, {300, 130}), (VisExSize{399, 199}));
}

TEST(VisExFrameLayout, TheSavedSizeTakesWholeTilesBetweenTheCornerPieces) {
  const VisExTilePieces own{30, 165, 15, 15, 25, 15};
  const VisExTilePieces winamp{125, 125, 25, 20, 38, 29};
  struct Case {
    const char* name;
    const VisExTilePieces& pieces;
    VisExSize saved, minimum, size;
  };
  const Case cases[] = {
      {"own, already whole", own, {300, 130}, {300, 130}, {300, 130}},
      {"own, rounded down", own, {333, 222}, {300, 130}, {330, 220}},
      {"own, below the minimum", own, {200, 100}, {300, 130}, {300, 130}},
      {"winamp, already whole", winamp, {275, 116}, {275, 116}, {275, 116}},
      {"winamp, rounded down", winamp, {333, 222}, {275, 116}, {325, 203}},
      // Narrower than both corner pieces: the remainder takes the dividend's sign, so the size grows.
      {"own, negative remainder", own, {100, 30}, {0, 0}, {105, 40}},
  };
  for (const Case& c : cases) EXPECT_EQ(VisExWholeTileSize(c.saved, c.pieces, c.minimum), c.size) << c.name;
  // Zero-sized tiles leave the size as it is.
  EXPECT_EQ(VisExWholeTileSize({333, 222}, {30, 165, 0, 15, 25, 0}, {300, 130}), (VisExSize{333, 222}));
}

}  // namespace
}  // namespace vantrel
