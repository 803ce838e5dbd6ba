/*
 * Steps a ScrollingTextRecord and compares the part of Shown that a window would display. Shown
 * and Pos carry the cycle from one step to the next, while Text is the input. Mode 0 runs the text
 * through from right to left, mode 1 moves it back and forth, and mode 2 is refused with false.
 * Most tests go through Windows, which starts a new record on each call; the others keep a record
 * to change it in the middle of a cycle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/ScrollingText.h"

namespace vantrel {
namespace {

// What the window shows after each of steps steps.
std::vector<std::string> Windows(const std::string& text, int visible, std::uint8_t mode, int steps) {
  ScrollingTextRecord rec;
  rec.Text = text;
  const ScrollSettingsRecord settings{visible, mode};
  std::vector<std::string> shown;
  for (int i = 0; i < steps; ++i) {
    EXPECT_TRUE(ScrollTextStep(rec, settings));
    // A negative width becomes 0 here, because converting it straight to size_t would give a huge
    // count.
    const auto n = static_cast<std::size_t>(std::max(visible, 0));
    std::string window = rec.Shown.substr(0, n);
    // Shown may be shorter than the window, so blanks fill the rest and all windows have the same
    // length.
    window.resize(n, ' ');
    shown.push_back(window);
  }
  return shown;
}

using Shown = std::vector<std::string>;

// A first pass takes text length plus window width in steps, down to the blank window: 3 + 4 = 7
// for "abc" in 4, 6 + 3 = 9 for "abcdef" in 3.
TEST(ScrollingText, MarqueeEntersRightLeavesLeftAndRestartsAfterABlankWindow) {
  // The first pass starts one step further on than the passes after it
  // (Pos 0 begins it at 1 and counts on), so those show the blank window twice.
  EXPECT_EQ(Windows("abc", 4, 0, 17), (Shown{"   a", "  ab", " abc", "abc ", "bc  ", "c   ", "    ",          //
                                              "   a", "  ab", " abc", "abc ", "bc  ", "c   ", "    ", "    ",  //
                                              "   a", "  ab"}));
  EXPECT_EQ(Windows("abcdef", 3, 0, 11),
            (Shown{"  a", " ab", "abc", "bcd", "cde", "def", "ef ", "f  ", "   ", "  a", " ab"}));
  EXPECT_EQ(Windows("abcd", 4, 0, 10), (Shown{"   a", "  ab", " abc", "abcd", "bcd ", "cd  ", "d   ", "    ",
                                              "   a", "  ab"}));
  EXPECT_EQ(Windows("", 2, 0, 4), (Shown{"  ", "  ", "  ", "  "}));
}

// Six characters in a window of 4 leave two places to move. The first step already shows place 1,
// then come 2, 1 and 0, so the cycle repeats after 4 steps.
TEST(ScrollingText, BackAndForthOfALongTextShowsItsStartAndEndInTurn) {
  EXPECT_EQ(Windows("123456", 4, 1, 8), (Shown{"2345", "3456", "2345", "1234", "2345", "3456", "2345", "1234"}));
  EXPECT_EQ(Windows("12345", 4, 1, 6), (Shown{"2345", "1234", "2345", "1234", "2345", "1234"}));
}

// Here the first step shows the text at the left edge. "ab" in 4 has two blanks to cross, giving
// indents 0, 1, 2, 1 and then 0 again.
TEST(ScrollingText, BackAndForthOfAShortTextTravelsBetweenTheEdges) {
  EXPECT_EQ(Windows("ab", 4, 1, 9), (Shown{"ab  ", " ab ", "  ab", " ab ", "ab  ", " ab ", "  ab", " ab ", "ab  "}));
  EXPECT_EQ(Windows("abc", 4, 1, 5), (Shown{"abc ", " abc", "abc ", " abc", "abc "}));
}

TEST(ScrollingText, BackAndForthOfAFittingTextStandsStill) {
  EXPECT_EQ(Windows("abcd", 4, 1, 4), (Shown{"abcd", "abcd", "abcd", "abcd"}));
}

TEST(ScrollingText, ANewTextStartsANewCycle) {
  ScrollingTextRecord rec;
  rec.Text = "abc";
  const ScrollSettingsRecord marquee{4, 0};
  for (int i = 0; i < 5; ++i) ScrollTextStep(rec, marquee);
  rec.Text = "xy";
  // Setting Pos to 0 is what begins the new cycle; Shown still holds the old text until the next
  // step.
  rec.Pos = 0;
  ScrollTextStep(rec, marquee);
  EXPECT_EQ(rec.Shown.substr(0, 4), "   x");
}

TEST(ScrollingText, OtherModesChangeNothing) {
  ScrollingTextRecord rec;
  rec.Text = "abc";
  rec.Shown = "bc";
  rec.Pos = 3;
  EXPECT_FALSE(ScrollTextStep(rec, ScrollSettingsRecord{4, 2}));
  EXPECT_EQ(rec.Shown, "bc");
  EXPECT_EQ(rec.Pos, 3);
}

TEST(ScrollingText, AWindowThatChangesMidCycleKeepsTheShownTextBounded) {
  // Left over from a wider window or the other mode: the cycle recovers
  // instead of growing or reading outside the text.
  ScrollingTextRecord rec;
  rec.Text = "ab";
  const ScrollSettingsRecord wide{8, 1};
  // Six steps in a window of 8 carry "ab" well to the right, past the one blank that a window of 3
  // leaves.
  for (int i = 0; i < 6; ++i) ScrollTextStep(rec, wide);
  const ScrollSettingsRecord narrow{3, 1};
  for (int i = 0; i < 20; ++i) {
    ScrollTextStep(rec, narrow);
    EXPECT_LE(rec.Shown.size(), 8u);
  }

  ScrollingTextRecord fromMarquee;
  fromMarquee.Text = "123456";
  for (int i = 0; i < 3; ++i) ScrollTextStep(fromMarquee, ScrollSettingsRecord{4, 0});
  for (int i = 0; i < 20; ++i) {
    ScrollTextStep(fromMarquee, ScrollSettingsRecord{4, 1});
    // The bound is the six characters of text plus the window of 4.
    EXPECT_LE(fromMarquee.Shown.size(), 10u);
  }
  EXPECT_EQ(Windows("ab", -2, 0, 3), (Shown{"", "", ""}));
}

}  // namespace
}  // namespace vantrel
