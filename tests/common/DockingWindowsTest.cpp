// A docking window's check on plain rectangles, as the equalizer runs it
// (visuals window first, then the playlist, then the deck): which window it
// docks to, where the snap puts it, and which windows docked to it are let go.
#include "common/DockingWindows.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

constexpr std::int32_t kSnap = 10;
constexpr std::uint8_t kDeck = soSnappedToDeck, kEQ = soSnappedToEQ, kPL = soSnappedToPL, kVX = soSnappedToVisEx,
                       kNone = soSnappedToNoneObject;

DockingWindow At(std::int32_t left, std::int32_t top, bool visible = true, std::uint8_t snappedTo = kNone,
                 std::uint8_t side = soSnappedNoWhere) {
  return DockingWindow{{left, top, 300, 130}, visible, snappedTo, side};
}

struct EQDockCase {
  const char* name;
  DockingWindow eq, visEx, playlist, deck;
  Rect eqPlace;  // where the equalizer ends
  std::uint8_t eqTo, eqSide;
  std::uint8_t visExTo, playlistTo;  // the others' records afterwards
};

class EqualizerSnappingTest : public testing::TestWithParam<EQDockCase> {};

TEST_P(EqualizerSnappingTest, DocksAndLetsGo) {
  EQDockCase c = GetParam();
  CheckWindowSnapping(c.eq, kEQ, c.visEx, kVX, c.playlist, kPL, c.deck, kSnap);
  EXPECT_EQ(c.eq.Place, c.eqPlace);
  EXPECT_EQ(c.eq.SnappedTo, c.eqTo);
  EXPECT_EQ(c.eq.SnappedSide, c.eqSide);
  EXPECT_EQ(c.visEx.SnappedTo, c.visExTo);
  EXPECT_EQ(c.playlist.SnappedTo, c.playlistTo);
}

const DockingWindow kFar = At(2000, 2000);

INSTANTIATE_TEST_SUITE_P(
    Windows, EqualizerSnappingTest,
    testing::Values(
        // Right of the deck, 6 px off and 2 px low: pulled flush and lined up with its top.
        EQDockCase{"RightOfDeck", At(406, 172), kFar, kFar, At(100, 170), {400, 170, 300, 130}, kDeck, soSnappedRight,
                   kNone, kNone},
        EQDockCase{"TooFarFromDeck", At(411, 172), kFar, kFar, At(100, 170), {411, 172, 300, 130}, kNone,
                   soSnappedNoWhere, kNone, kNone},
        EQDockCase{"BelowPlaylist", At(104, 435), kFar, At(100, 300), At(900, 900), {100, 430, 300, 130}, kPL,
                   soSnappedBottom, kNone, kNone},
        EQDockCase{"AboveVisuals", At(100, 0), At(95, 135), kFar, At(900, 900), {95, 5, 300, 130}, kVX, soSnappedTop,
                   kNone, kNone},
        // In reach of the playlist and the deck at once: the deck is tried last and wins.
        EQDockCase{"DeckWinsOverPlaylist", At(405, 295), kFar, At(100, 300), At(100, 170), {400, 300, 300, 130},
                   kDeck, soSnappedRight, kNone, kNone},
        EQDockCase{"DeckWinsOverVisuals", At(405, 165), At(705, 170), kFar, At(100, 170), {400, 170, 300, 130}, kDeck,
                   soSnappedRight, kNone, kNone},
        EQDockCase{"HiddenEqualizerDocksNowhere", At(402, 170, false, kDeck, soSnappedRight), kFar, kFar,
                   At(100, 170), {402, 170, 300, 130}, kNone, soSnappedNoWhere, kNone, kNone},
        EQDockCase{"HiddenDeckIsNoTarget", At(404, 170), kFar, kFar, At(100, 170, false), {404, 170, 300, 130}, kNone,
                   soSnappedNoWhere, kNone, kNone},
        EQDockCase{"PlaylistThatHungOnEqualizerIsLetGo", At(100, 100), kFar, At(700, 700, true, kEQ, soSnappedBottom),
                   At(900, 900), {100, 100, 300, 130}, kNone, soSnappedNoWhere, kNone, kNone},
        EQDockCase{"VisualsThatHungOnEqualizerIsLetGo", At(100, 100), At(700, 700, true, kEQ, soSnappedRight), kFar,
                   At(900, 900), {100, 100, 300, 130}, kNone, soSnappedNoWhere, kNone, kNone},
        EQDockCase{"PlaylistStillInReachStaysDocked", At(100, 100), kFar, At(100, 235, true, kEQ, soSnappedBottom),
                   At(900, 900), {100, 105, 300, 130}, kPL, soSnappedTop, kNone, kEQ},
        // On visuals that hang on the deck, the playlist is not tried: it keeps its record.
        EQDockCase{"VisualsOnDeckSkipsPlaylist", At(0, 305), At(0, 170, true, kDeck, soSnappedRight),
                   At(305, 300, true, kEQ, soSnappedRight), At(900, 900), {0, 300, 300, 130}, kVX, soSnappedBottom,
                   kDeck, kEQ},
        EQDockCase{"VisualsOffDeckPlaylistTried", At(0, 305), At(0, 170, true, kNone),
                   At(305, 300, true, kEQ, soSnappedRight), At(900, 900), {5, 300, 300, 130}, kPL, soSnappedLeft,
                   kNone, kEQ}),
    [](const testing::TestParamInfo<EQDockCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel
