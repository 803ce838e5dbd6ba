// The saved places and sizes of the docking windows brought onto the
// screens, as a table: each case is the windows as saved (the deck and the
// equalizer keep the skin's size, the playlist and the external visuals
// window are sized from the settings) and where they must end up.
#include "common/WindowPlacement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel {
namespace {

constexpr std::int64_t kMaxInt = 2147483647;

SavedWindowPlace Deck(std::int64_t left, std::int64_t top) { return {left, top, 300, 130, 0, 0, false, 15}; }
SavedWindowPlace Playlist(std::int64_t left, std::int64_t top, std::int64_t width = 300, std::int64_t height = 130) {
  return {left, top, width, height, 300, 130, true, 20};
}

std::string Show(const std::vector<Rect>& rects) {
  std::string text;
  for (const Rect& r : rects) {
    text += "(" + std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width) + "x" +
            std::to_string(r.Height) + ")";
  }
  return text;
}

TEST(WindowPlacement, SavedPlacesAndSizesComeOntoTheScreens) {
  const std::vector<Rect> one = {{0, 0, 800, 600}};
  // A desktop with a panel at the bottom of the first screen, and a second screen to its right.
  const std::vector<Rect> two = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
  struct Case {
    const char* name;
    std::vector<Rect> screens;
    std::vector<SavedWindowPlace> windows;
    std::vector<Rect> placed;
  };
  const Case cases[] = {
      // Sizes: the skin's minimum .. the screen's available area.
      {"size -5000", one, {Playlist(100, 300, -5000, -5000)}, {{100, 300, 300, 130}}},
      {"size 0", one, {Playlist(100, 300, 0, 0)}, {{100, 300, 300, 130}}},
      {"size 100000", one, {Playlist(0, 0, 100000, 100000)}, {{0, 0, 800, 600}}},
      {"size 2147483647", one, {Playlist(0, 0, kMaxInt, kMaxInt)}, {{0, 0, 800, 600}}},
      {"a usable size stays", one, {Playlist(10, 20, 450, 260)}, {{10, 20, 450, 260}}},
      {"never more than 16384", {{0, 0, 20000, 20000}}, {Playlist(0, 0, 100000, 100000)}, {{0, 0, 16384, 16384}}},
      {"the minimum wins over a small screen", {{0, 0, 200, 100}}, {Playlist(0, 0, 5000, 5000)}, {{0, 0, 300, 130}}},
      {"no screen: sizes only", {}, {Playlist(-5000, 7, kMaxInt, 0)}, {{-5000, 7, 16384, 130}}},
      // Places: a title bar out of reach comes onto the nearest screen.
      {"deck at -5000", one, {Deck(-5000, -5000)}, {{0, 0, 300, 130}}},
      {"deck at 0", one, {Deck(0, 0)}, {{0, 0, 300, 130}}},
      {"deck at 100000", one, {Deck(100000, 100000)}, {{500, 470, 300, 130}}},
      {"deck at 2147483647", one, {Deck(kMaxInt, kMaxInt)}, {{500, 470, 300, 130}}},
      {"50 pixels of the title bar are enough", one, {Deck(-250, 100)}, {{-250, 100, 300, 130}}},
      {"20 are not", one, {Deck(-280, 100)}, {{0, 100, 300, 130}}},
      {"title bar below the bottom", one, {Deck(100, 590)}, {{100, 470, 300, 130}}},
      {"title bar above the top", one, {Deck(100, -5)}, {{100, 0, 300, 130}}},
      {"a playlist's size first, then its place", one, {Playlist(kMaxInt, kMaxInt, kMaxInt, kMaxInt)},
       {{0, 0, 800, 600}}},
      // Docked windows move together.
      {"a docked group far away",
       one,
       {Deck(-5000, -5000), Deck(-4700, -5000), Playlist(-5000, -4870)},
       {{0, 0, 300, 130}, {300, 0, 300, 130}, {0, 130, 300, 130}}},
      {"a group partly off the right edge", one, {Deck(700, 100), Deck(1000, 100)},
       {{200, 100, 300, 130}, {500, 100, 300, 130}}},
      {"windows apart move apart", one, {Deck(-5000, 0), Deck(900, 0)}, {{0, 0, 300, 130}, {500, 0, 300, 130}}},
      {"a group taller than the screen: the window left out of reach goes on its own",
       one,
       {Deck(0, 0), Playlist(0, 130, 300, 600), Playlist(0, 730, 300, 600)},
       {{0, 0, 300, 130}, {0, 130, 300, 600}, {0, 0, 300, 600}}},
      // Two screens.
      {"on the second screen it stays", two, {Deck(2000, 100)}, {{2000, 100, 300, 130}}},
      {"right of the second screen", two, {Deck(5000, 100)}, {{2900, 100, 300, 130}}},
      {"below the first screen's panel", two, {Deck(100, 1035)}, {{100, 910, 300, 130}}},
      {"sized by its own screen", two, {Playlist(2000, 0, 100000, 100000)}, {{2000, 0, 1280, 1024}}},
      {"a group across both screens stays", two, {Deck(1620, 100), Deck(1920, 100)},
       {{1620, 100, 300, 130}, {1920, 100, 300, 130}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Show(PlaceWindowsOnScreens(c.windows, c.screens)), Show(c.placed));
  }
}

}  // namespace
}  // namespace vantrel
