/*
 * Draws spectrum bars and colour columns on small canvases and compares every pixel with a table.
 * The canvas is first filled with a colour that no drawing uses, so a pixel drawn outside the
 * expected area shows up as well as a missing one. Each line of a bar has its own colour, which
 * reveals the order of the lines and which of them was drawn last.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "common/VisDrawing.h"

namespace vantrel {
namespace {

constexpr WinColor kUntouched = MakeWinColor(9, 9, 9);
constexpr WinColor kBack = MakeWinColor(1, 1, 100);
constexpr WinColor kDots = MakeWinColor(2, 2, 200);

std::array<WinColor, 16> SpectrumColours() {
  std::array<WinColor, 16> colours{};
  for (int i = 0; i < 16; ++i) colours[i] = MakeWinColor(static_cast<std::uint8_t>(100 + i), 0, 0);
  return colours;
}

Bitmap Canvas(int w, int h) {
  Bitmap canvas(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) canvas.SetPixel(x, y, kUntouched);
  }
  return canvas;
}

// Bars are drawn at x = 2 on a 10 x 40 canvas; rows map to the colour their
// pixels x = first..last must have, every other pixel stays untouched.
TEST(DrawSpectrumBar, RowsAndColours) {
  const std::array<WinColor, 16> s = SpectrumColours();
  struct Case {
    const char* name;
    int bottomY, lines, backLines, width, step;
    bool background;
    int first, last;  // columns drawn
    std::map<int, WinColor> rows;
  };
  // Line i lies at bottomY - i * step. With step 0 all three lines fall on row 30 and the last
  // colour, s[2], remains. From row 2 with step 2 the lines fall on 2, 0 and -2, so the third is
  // lost, and a width of 20 from x = 2 ends at the canvas edge, column 9. With five background
  // lines, rows 30 and 26 are dots, but row 22 is plain background.
  const Case cases[] = {
      {"three lines, step 2", 30, 3, 0, 4, 2, false, 2, 5, {{30, s[0]}, {28, s[1]}, {26, s[2]}}},
      {"background 5 lines, dots on every second",
       30, 0, 5, 4, 2, true, 2, 5,
       {{30, kDots}, {28, kBack}, {26, kDots}, {24, kBack}, {22, kBack}}},
      {"spectrum over the background", 30, 2, 3, 4, 2, true, 2, 5, {{30, s[0]}, {28, s[1]}, {26, kBack}}},
      {"background ignored without the flag", 30, 1, 5, 4, 2, false, 2, 5, {{30, s[0]}}},
      {"at most 16 lines", 39, 20, 0, 1, 1, false, 2, 2,
       {{39, s[0]}, {38, s[1]}, {37, s[2]}, {36, s[3]}, {35, s[4]}, {34, s[5]}, {33, s[6]}, {32, s[7]},
        {31, s[8]}, {30, s[9]}, {29, s[10]}, {28, s[11]}, {27, s[12]}, {26, s[13]}, {25, s[14]}, {24, s[15]}}},
      {"zero and negative counts draw nothing", 30, 0, -4, 4, 2, true, 2, 5, {}},
      {"negative lines", 30, -1, 0, 4, 2, false, 2, 5, {}},
      {"zero width", 30, 3, 0, 0, 2, false, 2, 5, {}},
      {"negative width runs left from x", 30, 1, 0, -2, 2, false, 1, 2, {{30, s[0]}}},
      {"step 0 keeps the last line", 30, 3, 0, 4, 0, false, 2, 5, {{30, s[2]}}},
      {"lines above the top are cut off", 2, 3, 1000000, 20, 2, true, 2, 9, {{2, s[0]}, {0, s[1]}}},
      {"negative step draws downwards", 37, 3, 0, 4, -2, false, 2, 5, {{37, s[0]}, {39, s[1]}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap canvas = Canvas(10, 40);
    DrawSpectrumBar(canvas, 2, c.bottomY, c.lines, c.backLines, c.width, c.step, c.background, kBack, kDots, s);
    for (int y = 0; y < 40; ++y) {
      const auto row = c.rows.find(y);
      for (int x = 0; x < 10; ++x) {
        // A row missing from the map must be untouched over its whole width.
        const bool drawn = row != c.rows.end() && x >= c.first && x <= c.last;
        EXPECT_EQ(canvas.Pixel(x, y), drawn ? row->second : kUntouched) << x << "," << y;
      }
    }
  }
}

// The count is height + 1, limited to the 33 colours: 5 gives 6 pixels, 32 and 40 both give 33,
// and -1 gives none. From row 4 just the rows 4 to 0 exist, which leaves 5.
TEST(DrawColorColumn, HeightPlusOnePixelsUpwardAtMost33) {
  std::array<WinColor, 33> colours{};
  for (int i = 0; i < 33; ++i) colours[i] = MakeWinColor(static_cast<std::uint8_t>(i + 1), 50, 0);
  struct Case {
    int height;
    int bottomY;
    int pixels;  // rows bottomY .. bottomY - pixels + 1 that get colours[0 ..]
  };
  for (const Case& c : {Case{40, 38, 33}, Case{32, 38, 33}, Case{0, 38, 1}, Case{5, 38, 6}, Case{-1, 38, 0},
                        Case{32, 4, 5} /* cut off at the top */}) {
    SCOPED_TRACE(c.height);
    Bitmap canvas = Canvas(3, 40);
    DrawColorColumn(c.height, 1, c.bottomY, colours, canvas);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 3; ++x) {
        const int i = c.bottomY - y;
        // This also protects the lookup below: colours[i] is read just when i lies within the
        // expected pixels, at most 32.
        const bool drawn = x == 1 && i >= 0 && i < c.pixels;
        EXPECT_EQ(canvas.Pixel(x, y), drawn ? colours[i] : kUntouched) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace vantrel
