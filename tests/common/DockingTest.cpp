/*
 * Checks the geometry of docking on plain rectangles. SnapFormToForm gets a fixed target and a
 * movable rectangle, shifts the latter in place when an edge is within reach, and returns the edge
 * it met. On a snap it also writes the given id into the caller's record, so rectangle, side and
 * record have to agree.
 */
#include <gtest/gtest.h>

#include "common/Docking.h"

namespace vantrel {
namespace {

constexpr std::int32_t kSnap = 10;
const Rect kTarget{100, 100, 275, 116};  // right edge 375, bottom edge 216

// Rectangles are left, top, width, height; side names the edge of the target that was met, not the
// edge of the moved window.
struct SnapCase {
  const char* name;
  Rect win;
  Rect after;
  SnapSideEnum side;
};

TEST(Docking, SnapsToTheNearEdgeWithinTheSnapDistanceOnly) {
  // First row: top 222 is 6 below the bottom edge 216, so it becomes 216, and left 105 is 5 from
  // the target's 100, so it is lined up too. The limit is inclusive for both the gap and the
  // lining up: 10 snaps, 11 does not.
  const SnapCase cases[] = {
      {"below, gap 6", {105, 222, 275, 116}, {100, 216, 275, 116}, soSnappedBottom},
      {"below, gap 14", {105, 230, 275, 116}, {105, 230, 275, 116}, soSnappedNoWhere},
      {"below, gap exactly 10", {150, 226, 100, 50}, {150, 216, 100, 50}, soSnappedBottom},
      {"below, gap 11", {150, 227, 100, 50}, {150, 227, 100, 50}, soSnappedNoWhere},
      {"overlapping the bottom by 10", {150, 206, 100, 50}, {150, 216, 100, 50}, soSnappedBottom},
      {"above, gap 10", {150, 40, 100, 50}, {150, 50, 100, 50}, soSnappedTop},
      {"above, gap 11", {150, 39, 100, 50}, {150, 39, 100, 50}, soSnappedNoWhere},
      {"above, lines up with the left edge", {90, 45, 100, 50}, {100, 50, 100, 50}, soSnappedTop},
      {"above, left edge 11 away stays", {89, 45, 100, 50}, {89, 50, 100, 50}, soSnappedTop},
      {"left, gap 10", {-10, 150, 100, 50}, {0, 150, 100, 50}, soSnappedLeft},
      {"left, lines up with the top", {5, 108, 100, 50}, {0, 100, 100, 50}, soSnappedLeft},
      {"right, gap 10", {385, 150, 100, 50}, {375, 150, 100, 50}, soSnappedRight},
      {"right, gap 11", {386, 150, 100, 50}, {386, 150, 100, 50}, soSnappedNoWhere},
      {"right, lines up with the top", {380, 90, 100, 50}, {375, 100, 100, 50}, soSnappedRight},
      // Touching both the bottom and the right edge: the right-edge test runs last.
      {"bottom-right corner", {375, 216, 100, 50}, {375, 216, 100, 50}, soSnappedRight},
      // Overlap is needed across the edge: beside the target, nothing snaps to its bottom.
      {"below but beside", {386, 220, 100, 50}, {386, 220, 100, 50}, soSnappedNoWhere},
      {"far away", {1000, 1000, 100, 50}, {1000, 1000, 100, 50}, soSnappedNoWhere},
      // A wider window covering the target overlaps too.
      {"wider, below", {50, 220, 400, 50}, {50, 216, 400, 50}, soSnappedBottom},
  };
  for (const SnapCase& c : cases) {
    Rect win = c.win;
    std::uint8_t snappedTo = soSnappedToNoneObject;
    const SnapSideEnum side = SnapFormToForm(kTarget, true, win, true, snappedTo, soSnappedToEQ, kSnap);
    EXPECT_EQ(int{side}, int{c.side}) << c.name;
    EXPECT_EQ(win, c.after) << c.name;
    EXPECT_EQ(int{snappedTo}, c.side == soSnappedNoWhere ? int{soSnappedToNoneObject} : int{soSnappedToEQ}) << c.name;
  }
}

TEST(Docking, AHiddenWindowNeverSnaps) {
  for (const auto& [targetVisible, winVisible] : {std::pair{false, true}, {true, false}, {false, false}}) {
    Rect win{105, 222, 275, 116};
    // Starts as a real id, so a refused snap that cleared or replaced the record would show.
    std::uint8_t snappedTo = soSnappedToPL;
    EXPECT_EQ(int{SnapFormToForm(kTarget, targetVisible, win, winVisible, snappedTo, soSnappedToDeck, kSnap)},
              int{soSnappedNoWhere});
    EXPECT_EQ(win, (Rect{105, 222, 275, 116}));
    EXPECT_EQ(int{snappedTo}, int{soSnappedToPL});
  }
}

TEST(Docking, MovingByTheTitleBarBringsTheGrabbedPointUnderThePointer) {
  // Grabbed at (10, 5), pointer at (25, 3): left 200 + 25 - 10 = 215, top 300 + 3 - 5 = 298.
  const Rect moved = MoveFormByMouse(Rect{200, 300, 275, 116}, 10, 5, 25, 3);
  EXPECT_EQ(moved, (Rect{215, 298, 275, 116}));
}

}  // namespace
}  // namespace vantrel
