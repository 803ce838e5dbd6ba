/*
 * Checks how characters become glyph numbers and how strings become rows of glyph cells with x
 * positions. Two mappings run side by side: the own font counts on from the blank at code 32,
 * while the Winamp sheet has its own order, modelled here by a string whose index is the glyph
 * number. The cell tests build on these mappings for text; numbers use a separate numbering that
 * starts at '0'.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Glyphs.h"

namespace vantrel {
namespace {

// The Winamp font sheet, glyph by glyph, row after row (31 glyphs a row);
// '\x01' marks a glyph no character maps to, the blank is glyph 30.
const std::string kWinampSheet = std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ\"@\x01\x01 ") +
                                 "0123456789\x01.:()-'!\x01+\\/[]^&%,=$#" + "\x01\x01\x01\x01*";

// Lower case is folded first, as the sheet has capitals only. Code 1 has to be kept from the
// search, or it would find the filler at 28 instead of giving the blank.
int ExpectedWinampGlyph(int code) {
  if (code >= 'a' && code <= 'z') code = code - 'a' + 'A';
  const std::size_t at = code == 1 ? std::string::npos : kWinampSheet.find(static_cast<char>(code));
  return at == std::string::npos ? 30 : static_cast<int>(at);
}

TEST(Glyphs, EveryByteMapsIntoTheOwnFontOrToItsBlank) {
  for (int code = 0; code < 256; ++code) {
    const int expected = (code >= 32 && code <= 126) ? code - 32 : 0;
    EXPECT_EQ(SkinCharToGlyph(static_cast<char>(code)), expected) << code;
  }
  EXPECT_EQ(SkinCharToGlyph(' '), kOwnBlankGlyph);
}

TEST(Glyphs, EveryByteMapsIntoTheWinampSheetOrToItsBlank) {
  // Guards the model itself: two full rows of 31 plus four fillers put '*' at 66. A miscounted
  // filler would shift the expected glyphs after it.
  ASSERT_EQ(kWinampSheet.find('*'), 66u);
  ASSERT_EQ(kWinampSheet.find('0'), 31u);
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(WinampCharToGlyph(static_cast<char>(code)), ExpectedWinampGlyph(code)) << code;
  }
  for (char c : std::string("_;<>?`{|}~\x7f\x80\xff\t")) EXPECT_EQ(WinampCharToGlyph(c), kWinampBlankGlyph) << int(c);
  EXPECT_EQ(WinampCharToGlyph('a'), WinampCharToGlyph('A'));
  EXPECT_EQ(WinampCharToGlyph('@'), 27);
}

std::vector<std::pair<int, int>> Pairs(const std::vector<GlyphCell>& cells) {
  std::vector<std::pair<int, int>> out;
  for (const GlyphCell& c : cells) out.emplace_back(c.Glyph, c.X);
  return out;
}

using Cells = std::vector<std::pair<int, int>>;  // (glyph, x)

TEST(Glyphs, TextCellsAreCountCellsOfOneFrameWidthEach) {
  struct Case {
    const char* text;
    int count;
    std::uint8_t skinType;
    Cells cells;
  };
  // Count limits characters, not cells. With the Winamp mapping '@' takes the two glyphs 27 and
  // 28, so "a@b" at count 3 gives four cells and b lands at 15 instead of 10. Short text is filled
  // up with blanks, and each byte of a UTF-8 letter takes its own cell.
  const Case cases[] = {
      {"AB", 5, 0, {{33, 0}, {34, 5}, {0, 10}, {0, 15}, {0, 20}}},
      {"ABCDEF", 3, 0, {{33, 0}, {34, 5}, {35, 10}}},
      {"a@b", 3, 1, {{0, 0}, {27, 5}, {28, 10}, {1, 15}}},
      {"a@b", 2, 1, {{0, 0}, {27, 5}, {28, 10}}},
      {"@", 2, 0, {{32, 0}, {0, 5}}},
      {"x1", 3, 1, {{23, 0}, {32, 5}, {30, 10}}},
      {"\xc3\xa9", 2, 0, {{0, 0}, {0, 5}}},
      {"\xc3\xa9", 2, 1, {{30, 0}, {30, 5}}},
      {"AB", 0, 0, {}},
      {"AB", -3, 1, {}},
      {"", 1, 1, {{30, 0}}},
      {"A", 1, 2, {{33, 0}}},  // a skin of no known type draws with the own mapping
  };
  for (const Case& c : cases) EXPECT_EQ(Pairs(SkinTextCells(c.text, c.count, c.skinType, 5)), c.cells) << c.text;
}

TEST(Glyphs, NumberCellsRightAlignAndSkipWhatIsNotDrawn) {
  struct Case {
    bool winamp;
    const char* text;
    int count;
    int gap;
    bool showBlank;
    Cells cells;
  };
  // With frames 9 wide, "3:05" in 5 places starts one frame in, at 9. The gap counts between two
  // neighbours that are both drawn: in "-1:23" with gap 3 the 1 is at 12, but the 2 follows the
  // undrawn colon at 30, two plain frames on. Text longer than count is not cut.
  const Case cases[] = {
      {false, "3:05", 5, 0, false, {{3, 9}, {13, 18}, {0, 27}, {5, 36}}},
      {false, "3:05", 5, 0, true, {{10, 0}, {3, 9}, {13, 18}, {0, 27}, {5, 36}}},
      {true, "-1:23", 5, 3, false, {{11, 0}, {1, 12}, {2, 30}, {3, 42}}},
      {true, "3:05", 5, 0, false, {{3, 9}, {0, 27}, {5, 36}}},
      {false, "+7", 2, 2, false, {{10, 0}, {7, 11}}},
      {false, "?1", 2, 1, true, {{1, 9}}},
      {true, "?1", 2, 1, true, {{15, 0}, {1, 10}}},  // no such frame in a Winamp font: drawing skips it
      {false, "12345", 3, 0, false, {{1, 0}, {2, 9}, {3, 18}, {4, 27}, {5, 36}}},
      {false, "", 2, 0, true, {{10, 0}, {10, 9}}},
      {false, "", 2, 0, false, {}},
      {false, "42", -1, 0, false, {{4, 0}, {2, 9}}},
      {true, "\xff.", 2, 0, false, {{255 - 48, 0}, {-2, 9}}},
  };
  for (const Case& c : cases) {
    const auto cells = c.winamp ? WinampNumberCells(c.text, c.count, c.gap, 9, c.showBlank)
                                : SkinNumberCells(c.text, c.count, c.gap, 9, c.showBlank);
    EXPECT_EQ(Pairs(cells), c.cells) << (c.winamp ? "winamp " : "own ") << c.text;
  }
}

}  // namespace
}  // namespace vantrel
