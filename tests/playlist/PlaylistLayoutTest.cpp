// The playlist window's numbers: frame tiling, grip steps, scroll knob rows,
// row texts, display choices and menu popup places.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/PlaylistEntry.h"
#include "playlist/PlaylistMenuTable.h"
#include "playlist/PlaylistRows.h"
#include "playlist/PlaylistScrollKnob.h"
#include "playlist/PlaylistTiling.h"

namespace vantrel {
namespace {

using Ints = std::vector<std::int32_t>;

TEST(PlaylistTiling, TitleBarAndSidesFromTheFrameSize) {
  // Top canvas 250 wide, middle piece 100, fill 25; left canvas 138 high, tiles 29.
  const PLMultipliers m = CalculatePLMultipliers(250, 100, 25, 138, 29);
  EXPECT_EQ(m.Horizontal, 3);
  EXPECT_EQ(m.Vertical, 4);

  const TitleBarTiles title = TitleBarLayout(m.Horizontal, 25, 100);
  EXPECT_EQ(title.fillX, (Ints{0, 25, 50, 75, 188, 213, 238, 263}));
  EXPECT_EQ(title.mainX, 88);

  EXPECT_EQ(SideTileYs(m.Vertical, 29), (Ints{0, 29, 58, 87, 116}));
}

TEST(PlaylistTiling, NarrowTitleBarHasNoFillTiles) {
  // (50 - 100) div 25 = -2, div 2 = -1: no fill, the middle piece half a tile left of 0.
  const PLMultipliers m = CalculatePLMultipliers(50, 100, 25, 10, 29);
  EXPECT_EQ(m.Horizontal, -1);
  EXPECT_EQ(m.Vertical, 0);
  const TitleBarTiles title = TitleBarLayout(m.Horizontal, 25, 100);
  EXPECT_TRUE(title.fillX.empty());
  EXPECT_EQ(title.mainX, -12);
  EXPECT_EQ(SideTileYs(m.Vertical, 29), (Ints{0}));
}

TEST(PlaylistTiling, PiecesOfZeroSizeDrawNothingInsteadOfDividingByZero) {
  const PLMultipliers m = CalculatePLMultipliers(250, 100, 0, 138, 0);
  EXPECT_EQ(m.Horizontal, 0);
  EXPECT_EQ(m.Vertical, 0);
  EXPECT_TRUE(SideTileYs(4, 0).empty());
  const BottomBarTiles bottom = BottomBarLayout(150, 0, 75);
  EXPECT_TRUE(bottom.fillX.empty());
  EXPECT_FALSE(bottom.wideX.has_value());
}

TEST(PlaylistTiling, BottomBarByWidth) {
  struct Case {
    std::int32_t width;
    Ints fills;
    std::optional<std::int32_t> wide;
  };
  const Case cases[] = {
      {20, {}, std::nullopt},        // narrower than one fill piece: nothing
      {25, {0, 25}, std::nullopt},   // two fill pieces
      {74, {0, 25}, std::nullopt},
      {75, {}, 0},                   // the wider piece alone
      {80, {}, 0},
      {100, {0}, 25},                // (100 - 75) div 25 = 1 fill, then the wider piece
      {150, {0, 25, 50}, 75},
  };
  for (const Case& c : cases) {
    const BottomBarTiles tiles = BottomBarLayout(c.width, 25, 75);
    EXPECT_EQ(tiles.fillX, c.fills) << "width " << c.width;
    EXPECT_EQ(tiles.wideX, c.wide) << "width " << c.width;
  }
}

TEST(PlaylistTiling, ButtonsFollowTheRightHandPiecesBySkinType) {
  // The right title-bar piece at 250, the grip picture at 150.
  struct Case {
    std::uint8_t skinType;
    std::optional<RightPieceFollowers> places;  // close, toggle window, toggle menu 5, text window
  };
  const Case cases[] = {
      {0, RightPieceFollowers{263, 254, 271, 150}},
      {1, RightPieceFollowers{264, 254, 256, 156}},
      {2, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlaceRightPieceFollowers(c.skinType, 250, 150), c.places) << static_cast<int>(c.skinType);
  }
}

TEST(PlaylistTiling, MenuPanelsRiseFromTheirToggleButtons) {
  // Panel1 225 high, bottom bar 38; toggle at (14, 8), 18 high; panel 54 high.
  const PanelPlace place = PlaceMenuPanel(225, 38, 14, 8, 18, 54);
  EXPECT_EQ(place.left, 11);
  EXPECT_EQ(place.top, 159);
  EXPECT_EQ(place.top + 54, 225 - 38 + 8 + 18);  // bottom edges meet
}

TEST(PlaylistTiling, ListAreaFollowsPanel1) {
  const ListAreaLayout layout = Panel1ResizeLayout(300, 167, 167);
  EXPECT_EQ(layout.scrollTrackHeight, 167);
  EXPECT_EQ(layout.areaWidth, 268);
  EXPECT_EQ(layout.areaHeight, 167);
  EXPECT_EQ(layout.listWidth, 284);
  EXPECT_EQ(layout.listHeight, 167);
}

TEST(PlaylistTiling, GripCornerStartsTwentyOnePixelsFromTheEdges) {
  // The grip picture 150 x 38: the corner is x > 128 and y > 16.
  EXPECT_FALSE(InGripCorner(128, 30, 150, 38));
  EXPECT_TRUE(InGripCorner(129, 17, 150, 38));
  EXPECT_FALSE(InGripCorner(140, 16, 150, 38));
  EXPECT_TRUE(InGripCorner(149, 37, 150, 38));
}

TEST(PlaylistTiling, GripStepsOneTileAtATimeDownToTheMinimum) {
  // Pointer left of the tile next to the grip's right edge and above it, step by step.
  struct Size {
    std::int32_t w, h;
  };
  Size size{400, 300};
  const std::vector<Size> expected = {{375, 262}, {350, 224}, {325, 186}, {300, 148}, {300, 130}, {300, 130}};
  for (const Size& want : expected) {
    const GripResize step = GripResizeStep(size.w, size.h, 124, -1, 150, 38, 25, 38, 300, 130);
    EXPECT_TRUE(step.heightChanged);
    EXPECT_EQ(step.width, want.w);
    EXPECT_EQ(step.height, want.h);
    size = {step.width, step.height};
  }
}

TEST(PlaylistTiling, GripStepCases) {
  struct Case {
    const char* name;
    std::int32_t w, h, x, y;
    std::int32_t wantW, wantH;
    bool heightChanged;
  };
  const Case cases[] = {
      {"one pixel past the right edge widens by one tile", 300, 225, 151, 20, 325, 225, false},
      {"one pixel below the bottom edge heightens by one tile", 300, 225, 140, 39, 300, 263, true},
      {"on the right edge and the bottom edge: no change", 300, 225, 150, 38, 300, 225, false},
      {"inside the last tile: no change", 300, 225, 125, 0, 300, 225, false},
      {"left of the last tile narrows", 400, 225, 124, 0, 375, 225, false},
      {"both at once", 300, 225, 151, 39, 325, 263, true},
      // A window smaller than the minimum (after a change of skin format)
      // stays so until the grip moves that edge.
      {"small window, pointer inside: stays small", 275, 116, 140, 20, 275, 116, false},
      {"small window, growing wider jumps to the minimum width only", 275, 116, 151, 20, 300, 116, false},
      {"small window, shrinking height goes to the minimum", 275, 116, 140, -1, 275, 130, true},
  };
  for (const Case& c : cases) {
    const GripResize step = GripResizeStep(c.w, c.h, c.x, c.y, 150, 38, 25, 38, 300, 130);
    EXPECT_EQ(step.width, c.wantW) << c.name;
    EXPECT_EQ(step.height, c.wantH) << c.name;
    EXPECT_EQ(step.heightChanged, c.heightChanged) << c.name;
  }
}

Rect KnobAt(std::int32_t offset, const Rect& track) { return {track.Left, track.Top + offset, 8, 18}; }

TEST(PlaylistScrollKnob, ThirtyEntriesInTheDefaultWindow) {
  // 30 rows, list 150 high, track 167 high: 4 pages of 41 pixels.
  const Rect track{10, 0, 8, 167};
  EXPECT_EQ(ScrollKnobRow(KnobAt(0, track), track, 30, 150), 0);
  EXPECT_EQ(ScrollKnobRow(KnobAt(40, track), track, 30, 150), 0);
  EXPECT_EQ(ScrollKnobRow(KnobAt(41, track), track, 30, 150), 19);  // page 1: (2 x 150) div 15 - 1
  EXPECT_EQ(ScrollKnobRow(KnobAt(90, track), track, 30, 150), 29);  // page 2: (3 x 150) div 15 - 1
  EXPECT_EQ(ScrollKnobRow(KnobAt(123, track), track, 30, 150), 29); // page 3, the last
  EXPECT_EQ(ScrollKnobRow(KnobAt(149, track), track, 30, 150), 29); // the bottom of the track
}

TEST(PlaylistScrollKnob, EveryKnobPlaceGivesARowOfTheListAndTheEndsGiveTheEnds) {
  // 346 rows is where the default window first has more pages than track pixels.
  const Rect track{10, 20, 8, 167};
  for (std::int32_t count : {1, 2, 30, 345, 346, 347, 10000, 100000}) {
    std::int32_t previous = 0;
    for (std::int32_t offset = 0; offset <= 167 - 18; ++offset) {
      const std::int32_t row = ScrollKnobRow(KnobAt(offset, track), track, count, 167);
      ASSERT_GE(row, 0) << count << " rows, offset " << offset;
      ASSERT_LT(row, count) << count << " rows, offset " << offset;
      ASSERT_GE(row, previous) << "the row never goes back as the knob goes down";
      previous = row;
    }
    EXPECT_EQ(ScrollKnobRow(KnobAt(0, track), track, count, 167), 0) << count;
    EXPECT_EQ(ScrollKnobRow(KnobAt(167 - 18, track), track, count, 167), count - 1) << count;
  }
}

TEST(PlaylistScrollKnob, EmptyListAndDegenerateSizes) {
  const Rect track{10, 0, 8, 167};
  EXPECT_EQ(ScrollKnobRow(KnobAt(50, track), track, 0, 150), -1);
  EXPECT_EQ(ScrollKnobRow(KnobAt(50, track), track, 40, 0), 2);    // a list of no height counts as 1 pixel
  const Rect flat{10, 0, 8, 0};                                     // a track of no height
  EXPECT_EQ(ScrollKnobRow(KnobAt(0, flat), flat, 40, 150), 39);
}

TEST(PlaylistScrollKnob, ResetPutsTheKnobAtTheTopOfItsTrack) {
  const Rect track{10, 6, 8, 167};
  Rect knob{3, 120, 8, 18};
  SliderRecord rec;
  rec.DownY = 77;
  rec.MoveX = 5;
  rec.MoveY = 9;
  ResetScrollKnob(knob, track, rec);
  EXPECT_EQ(knob, (Rect{10, 6, 8, 18}));
  EXPECT_EQ(rec.DownY, 6);
  EXPECT_EQ(rec.MoveX, 0);
  EXPECT_EQ(rec.MoveY, 0);
}

TEST(PlaylistRows, TextByDisplayOptions) {
  std::string entry;
  ASSERT_TRUE(MakePLEntry("/music/pop/abba - waterloo.mp3", entry));
  struct Case {
    DisplayOptionsSet options;
    std::int32_t row;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {doSongArtistTitle, 9, {"10. Abba - Waterloo"}},
      {doSongArtistTitle | doHideCounter, 9, {"Abba - Waterloo"}},
      {doFullSongFileName, 0, {"1. /music/pop/abba - waterloo.mp3"}},
      {doOnlySongFileName | doHideCounter, 0, {"abba - waterloo.mp3"}},
      // A set holding two display members draws both, in member order, at one place.
      {doFullSongFileName | doSongArtistTitle, 2, {"3. /music/pop/abba - waterloo.mp3", "3. Abba - Waterloo"}},
      {doHideCounter, 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RowTexts(entry, c.row, c.options), c.texts) << static_cast<int>(c.options);
  }
}

TEST(PlaylistRows, DisplayMenuKeepsTheOtherHalfOfTheSet) {
  struct Case {
    DisplayOptionsSet before;
    DisplayMenuItem item;
    DisplayOptionsSet after;
  };
  const Case cases[] = {
      {doFullSongFileName, DisplayMenuItem::ShowArtistTitle, doSongArtistTitle},
      {doOnlySongFileName | doHideCounter, DisplayMenuItem::ShowArtistTitle, doSongArtistTitle | doHideCounter},
      {doSongArtistTitle | doHideCounter, DisplayMenuItem::ShowFullFileNames, doFullSongFileName | doHideCounter},
      {doSongArtistTitle, DisplayMenuItem::ShowOnlyFileNames, doOnlySongFileName},
      {doOnlySongFileName | doHideCounter, DisplayMenuItem::ShowCounter, doOnlySongFileName},
      {doSongArtistTitle, DisplayMenuItem::ShowCounter, doSongArtistTitle},
      {doFullSongFileName, DisplayMenuItem::HideCounter, doFullSongFileName | doHideCounter},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ApplyDisplayMenuItem(c.before, c.item), c.after) << DisplayMenuCaption(c.item);
  }
}

TEST(PlaylistMenus, TableCarriesEveryButtonOnceWithItsFrames) {
  std::vector<int> frameUsed(kPLMenuButtonFrames, 0);
  int buttons = 0;
  for (const PLMenuInfo& menu : kPLMenus) {
    for (int k = 0; k < menu.buttonCount; ++k) {
      const PLMenuButtonInfo& b = menu.buttons[static_cast<std::size_t>(k)];
      ASSERT_GE(b.upFrame, 0);
      ASSERT_LT(b.upFrame + 1, kPLMenuButtonFrames);
      ++frameUsed[static_cast<std::size_t>(b.upFrame)];
      ++frameUsed[static_cast<std::size_t>(b.upFrame + 1)];
      ++buttons;
    }
  }
  EXPECT_EQ(buttons, 16);
  for (int f = 0; f < kPLMenuButtonFrames; ++f) EXPECT_EQ(frameUsed[static_cast<std::size_t>(f)], 1) << f;
  // "Remove Tools" shows four buttons, "Miscellaneous" on top.
  EXPECT_EQ(kPLMenus[1].buttonCount, 4);
  EXPECT_STREQ(kPLMenus[1].buttons[0].label, "Miscellaneous");
}

TEST(PlaylistMenus, PopupPlaces) {
  // Window at (100, 300), 130 high; ToggleMenu4Button at left 101, 18 high.
  const ScreenPoint sort = MenuPopupPlace(100, 300, 130, 101, 18, kSortMenuHeightsUp);
  const ScreenPoint display = MenuPopupPlace(100, 300, 130, 101, 18, kDisplayMenuHeightsUp);
  EXPECT_EQ(sort.x, 221);
  EXPECT_EQ(sort.y, 376);
  EXPECT_EQ(display.x, 221);
  EXPECT_EQ(display.y, 412);
}

}  // namespace
}  // namespace vantrel
