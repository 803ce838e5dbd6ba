// The default skin's piece table: its pieces fit their sheets without
// overlapping, each image list is numbered 0..n-1 without gaps, the lists
// have the frame counts the windows rely on, and every probe colour names
// exactly one piece.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "skingen/SkinTable.h"

namespace vantrel::skingen {
namespace {

// Pieces are compared within one sheet, since each sheet is its own bitmap. Right() and Bottom()
// are taken as the first column and row past a piece, so they may equal the sheet's width and
// height.
TEST(SkinTable, PiecesLieInsideTheirSheetAndDoNotOverlap) {
  const auto& sheets = SkinSheets();
  for (int s = 0; s < int(sheets.size()); ++s) {
    const auto pieces = PiecesOfSheet(s);
    // Without this check a sheet with no pieces would pass, as both loops below would have nothing
    // to test.
    ASSERT_FALSE(pieces.empty()) << sheets[s].file;
    for (const SkinPiece* p : pieces) {
      EXPECT_GT(p->rect.w, 0) << p->target << " " << p->index;
      EXPECT_GT(p->rect.h, 0) << p->target << " " << p->index;
      EXPECT_GE(p->rect.x, 0) << p->target << " " << p->index;
      EXPECT_GE(p->rect.y, 0) << p->target << " " << p->index;
      EXPECT_LE(p->rect.Right(), sheets[s].width) << sheets[s].file << ": " << p->target << " " << p->index;
      EXPECT_LE(p->rect.Bottom(), sheets[s].height) << sheets[s].file << ": " << p->target << " " << p->index;
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      for (std::size_t j = i + 1; j < pieces.size(); ++j) {
        const PieceRect& a = pieces[i]->rect;
        const PieceRect& b = pieces[j]->rect;
        // Rectangles overlap when their spans meet on both axes. The strict comparisons let
        // neighbours touch: if a ends with Right() 9 and b starts at x 9, 9 < 9 is false and there
        // is no overlap.
        const bool overlap = a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
        EXPECT_FALSE(overlap) << sheets[s].file << ": " << pieces[i]->target << " " << pieces[i]->index << " and "
                              << pieces[j]->target << " " << pieces[j]->index;
      }
    }
  }
}

TEST(SkinTable, EveryListIsNumberedWithoutGapsAndHasOneFrameSize) {
  std::map<std::string, std::set<int>> frames;
  std::map<std::string, std::pair<int, int>> sizes;
  std::set<std::string> pictures;
  for (const SkinPiece& p : SkinPieces()) {
    if (p.kind == PieceKind::Picture) {
      EXPECT_TRUE(pictures.insert(p.target).second) << "picture cut twice: " << p.target;
      continue;
    }
    // The set drops a repeated number silently: 0, 1, 1 would become {0, 1} and pass the gap check
    // below, so the repeat has to be caught here.
    EXPECT_TRUE(frames[p.target].insert(p.index).second) << p.target << " " << p.index << " cut twice";
    if (p.kind == PieceKind::Frame) {
      // emplace keeps the size of the first frame met for a target; later frames are held against
      // it. Other kinds of piece may vary in size.
      auto [it, fresh] = sizes.emplace(p.target, std::make_pair(p.rect.w, p.rect.h));
      if (!fresh) {
        EXPECT_EQ(it->second, std::make_pair(p.rect.w, p.rect.h)) << p.target << " " << p.index;
      }
    }
  }
  // Distinct numbers that start at 0 and end at their count less one leave no gap: {0, 1, 3} has
  // three entries but ends at 3, not 2. No set is empty here, as each is created together with its
  // first number.
  for (const auto& [target, numbers] : frames) {
    EXPECT_EQ(*numbers.begin(), 0) << target;
    EXPECT_EQ(*numbers.rbegin(), int(numbers.size()) - 1) << target;
  }
}

TEST(SkinTable, ListsHoldTheFrameCountsTheWindowsShow) {
  const std::map<std::string, int> expected = {
      {"FontSmallImageList", 95},       {"NumbersImageList", 16},
      {"EQBandsImageList", 28},         {"PLMenuButtonsImageList", 32},
      {"EQVisualEffectsImageList", 18}, {"EQVisualEffectsVolLevelImageList", 32},
      {"VolumeImageList", 26},          {"BalanceImageList", 26},
      {"PosBarImageList", 26},          {"EQPLButtonImageList", 8},
      {"MP3MODCDImageList", 12},        {"PlayerMainButtonsImageList", 12},
      {"EQSpectrumColors", 33},         {"EQScopeColors", 33},
  };
  std::map<std::string, int> counts;
  for (const SkinPiece& p : SkinPieces()) ++counts[p.target];
  // A list missing from the table reads as 0 through operator[] and fails by name.
  for (const auto& [target, n] : expected) EXPECT_EQ(counts[target], n) << target;
}

TEST(SkinTable, GlyphOfACharacterIsCutFromItsRowOfTheFontSheet) {
  const int font = SheetIndex("FontSmall.bmp");
  // Glyphs start at the blank, in cells 8 wide and 13 high. '@' is number 32, so x is 32 * 8 =
  // 256; 'A', number 33, opens the second row.
  struct Case { char c; int x, y; };
  for (const Case& c : {Case{' ', 0, 0}, Case{'@', 256, 0}, Case{'A', 0, 13}, Case{'`', 40, 26}, Case{'a', 0, 39},
                        Case{'~', 24, 52}}) {
    const SkinPiece* p = FindPiece(font, "FontSmallImageList", c.c - 32);
    ASSERT_NE(p, nullptr) << c.c;
    EXPECT_EQ(p->rect.x, c.x) << c.c;
    EXPECT_EQ(p->rect.y, c.y) << c.c;
  }
}

TEST(SkinTable, ProbeColoursNameExactlyOnePiece) {
  // Shared by all sheets, so a colour used on two different sheets fails too.
  std::set<std::uint32_t> seen;
  for (int s = 0; s < int(SkinSheets().size()); ++s) {
    const int n = int(PiecesOfSheet(s).size());
    ASSERT_LE(n, 256) << SkinSheets()[s].file;
    for (int i = 0; i < n; ++i) {
      const std::uint32_t c = ProbeColour(s, i);
      EXPECT_TRUE(seen.insert(c).second);
      EXPECT_NE(c, 0u);
      EXPECT_EQ(DecodeProbeColour(c), (ProbeId{s, i}));
    }
  }
  // Colours that are not probe colours: black, white, a wrong check byte,
  // a sheet or piece number past the table.
  const int sheets = int(SkinSheets().size());
  // The last case needs sheet 1 to hold at most 200 pieces; with more, number 200 would be a real
  // piece.
  for (std::uint32_t c : {0x000000u, 0xFFFFFFu, ProbeColour(0, 0) ^ 1u, ProbeColour(sheets, 0), ProbeColour(1, 200)}) {
    EXPECT_FALSE(DecodeProbeColour(c).has_value()) << std::hex << c;
  }
}

}  // namespace
}  // namespace vantrel::skingen
