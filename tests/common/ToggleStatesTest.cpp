// A toggle's press from the left button's press to its release: the frames
// it shows on the way and whether the release counts as a click.
#include "common/ToggleStates.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantrel {
namespace {

enum class Ev { LeftDown, RightDown, MoveIn, MoveOut, LeftUpIn, LeftUpOut, RightUpIn };

struct PressCase {
  const char* name;
  std::int32_t base;
  std::int32_t start;
  std::vector<Ev> events;
  std::vector<std::int32_t> frames;  // the state shown after each event
  int clicks;
};

class TogglePressTest : public testing::TestWithParam<PressCase> {};

TEST_P(TogglePressTest, FramesAndClicks) {
  const PressCase& c = GetParam();
  TogglePress press;
  std::int32_t state = c.start;
  std::vector<std::int32_t> frames;
  int clicks = 0;
  for (Ev ev : c.events) {
    bool clicked = false;
    switch (ev) {
      case Ev::LeftDown: state = press.Down(true, state, c.base); break;
      case Ev::RightDown: state = press.Down(false, state, c.base); break;
      case Ev::MoveIn: state = press.Move(true, true, state, c.base); break;
      case Ev::MoveOut: state = press.Move(true, false, state, c.base); break;
      case Ev::LeftUpIn: state = press.Up(true, true, state, clicked, c.base); break;
      case Ev::LeftUpOut: state = press.Up(true, false, state, clicked, c.base); break;
      case Ev::RightUpIn: state = press.Up(false, true, state, clicked, c.base); break;
    }
    clicks += clicked ? 1 : 0;
    frames.push_back(state);
  }
  EXPECT_EQ(frames, c.frames);
  EXPECT_EQ(clicks, c.clicks);
}

using E = Ev;
INSTANTIATE_TEST_SUITE_P(
    Presses, TogglePressTest,
    testing::Values(
        PressCase{"OffToOn", 0, 0, {E::LeftDown, E::LeftUpIn}, {1, 2}, 1},
        PressCase{"OnToOff", 0, 2, {E::LeftDown, E::LeftUpIn}, {3, 0}, 1},
        PressCase{"OffMoveOffAndBack", 0, 0, {E::LeftDown, E::MoveOut, E::MoveIn, E::LeftUpIn}, {1, 0, 1, 2}, 1},
        PressCase{"ReleasedOutsideChangesNothing", 0, 2, {E::LeftDown, E::MoveOut, E::LeftUpOut}, {3, 2, 2}, 0},
        // No move arrived before the release outside: the picture still goes back.
        PressCase{"ReleasedOutsideWithoutMove", 0, 0, {E::LeftDown, E::LeftUpOut}, {1, 0}, 0},
        PressCase{"MovedOffButReleasedInside", 0, 0, {E::LeftDown, E::MoveOut, E::LeftUpIn}, {1, 0, 2}, 1},
        // The second press of a double click counts as a press: two toggles, picture and flag agree.
        PressCase{"FastDoubleClickTogglesTwice", 0, 0, {E::LeftDown, E::LeftUpIn, E::LeftDown, E::LeftUpIn},
                  {1, 2, 3, 0}, 2},
        PressCase{"RightButtonDoesNotPress", 0, 0, {E::RightDown, E::MoveIn, E::RightUpIn}, {0, 0, 0}, 0},
        PressCase{"RightReleaseWhileLeftHeldKeepsThePress", 0, 0, {E::LeftDown, E::RightUpIn, E::LeftUpOut},
                  {1, 1, 0}, 0},
        PressCase{"PlaylistToggleFramesFour", 4, 4, {E::LeftDown, E::MoveOut, E::MoveIn, E::LeftUpIn}, {5, 4, 5, 6},
                  1},
        PressCase{"PlaylistToggleOnToOff", 4, 6, {E::LeftDown, E::LeftUpIn}, {7, 4}, 1}),
    [](const testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST(ToggleStates, InsideIncludesTheEdges) {
  EXPECT_TRUE(InsideButton(0, 0, 55, 16));
  EXPECT_TRUE(InsideButton(55, 16, 55, 16));
  EXPECT_FALSE(InsideButton(-1, 5, 55, 16));
  EXPECT_FALSE(InsideButton(56, 5, 55, 16));
  EXPECT_FALSE(InsideButton(5, 17, 55, 16));
}

}  // namespace
}  // namespace vantrel
