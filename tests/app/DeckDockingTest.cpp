// Which windows a drag of the deck carries, on docking records alone.
#include "app/DeckDocking.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// Checks which of the equalizer, playlist and visuals windows move along when the deck is dragged.
// Each row builds three docking records with DockedTo and hands them to WindowsDockedToDeck, which
// answers with one flag per window. A window is carried when its chain of SnappedTo targets ends
// at the deck, directly or through other windows.
constexpr std::uint8_t kDeck = soSnappedToDeck, kEQ = soSnappedToEQ, kPL = soSnappedToPL, kVX = soSnappedToVisEx,
                       kNone = soSnappedToNoneObject;

// With no target the side is forced to nowhere, so the default side cannot leave a half-set
// record.
DockingWindow DockedTo(std::uint8_t target, std::uint8_t side = soSnappedBottom) {
  DockingWindow w;
  w.Visible = true;
  w.SnappedTo = target;
  w.SnappedSide = target == kNone ? soSnappedNoWhere : side;
  return w;
}

struct CarryCase {
  const char* name;
  DockingWindow eq, pl, vx;
  WindowsCarriedByDeck carried;
};

class DeckCarryTest : public testing::TestWithParam<CarryCase> {};

TEST_P(DeckCarryTest, CarriesWhatHangsOnTheDeck) {
  const CarryCase& c = GetParam();
  EXPECT_EQ(WindowsDockedToDeck(c.eq, c.pl, c.vx), c.carried);
}

// Flags come in the order equalizer, playlist, visuals. In ChainFromVisuals the links run against
// that order: the visuals hang on the deck, the equalizer on them and the playlist on the
// equalizer, so one pass in argument order would miss two windows. Windows docked only to each
// other never reach the deck and stay behind.
INSTANTIATE_TEST_SUITE_P(
    Chains, DeckCarryTest,
    testing::Values(
        CarryCase{"NothingDocked", DockedTo(kNone), DockedTo(kNone), DockedTo(kNone), {false, false, false}},
        CarryCase{"EqualizerOnly", DockedTo(kDeck), DockedTo(kNone), DockedTo(kNone), {true, false, false}},
        CarryCase{"PlaylistUnderEqualizerVisualsOnPlaylist", DockedTo(kDeck), DockedTo(kEQ), DockedTo(kPL),
                  {true, true, true}},
        CarryCase{"PlaylistOnVisualsOnEqualizer", DockedTo(kDeck), DockedTo(kVX), DockedTo(kEQ), {true, true, true}},
        CarryCase{"EqualizerOnPlaylistOnDeck", DockedTo(kPL), DockedTo(kDeck), DockedTo(kNone), {true, true, false}},
        CarryCase{"VisualsOnEqualizerOnPlaylistOnDeck", DockedTo(kPL), DockedTo(kDeck), DockedTo(kEQ),
                  {true, true, true}},
        CarryCase{"ChainFromVisuals", DockedTo(kVX), DockedTo(kEQ), DockedTo(kDeck), {true, true, true}},
        CarryCase{"VisualsOnPlaylistThatHangsNowhere", DockedTo(kDeck), DockedTo(kNone), DockedTo(kPL),
                  {true, false, false}},
        CarryCase{"VisualsAndPlaylistOnlyOnEachOther", DockedTo(kDeck), DockedTo(kVX), DockedTo(kPL), {true, false, false}},
        CarryCase{"TargetWithoutSideIsNoDock", DockedTo(kDeck, soSnappedNoWhere), DockedTo(kEQ), DockedTo(kNone),
                  {false, false, false}},
        CarryCase{"EqualizerAndPlaylistOnlyOnEachOther", DockedTo(kPL), DockedTo(kEQ), DockedTo(kNone), {false, false, false}}),
    [](const testing::TestParamInfo<CarryCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel
