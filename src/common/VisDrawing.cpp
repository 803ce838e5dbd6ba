#include "common/VisDrawing.h"

#include <algorithm>
#include <cstdint>

namespace vantrel {
namespace {

constexpr int kMaxSpectrumLines = 16;
constexpr int kMaxColumnHeight = 32;

// A pen line from x to x + width, the end point not included (so a negative
// width runs leftwards from x).
void HorizontalLine(Bitmap& canvas, std::int64_t x, std::int64_t width, std::int64_t y, WinColor colour) {
  if (y < 0 || y >= canvas.Height() || width == 0) return;
  const std::int64_t first = width > 0 ? x : x + width + 1;
  const std::int64_t last = width > 0 ? x + width - 1 : x;
  const std::int64_t from = std::max<std::int64_t>(first, 0);
  const std::int64_t to = std::min<std::int64_t>(last, std::int64_t{canvas.Width()} - 1);
  for (std::int64_t px = from; px <= to; ++px) canvas.SetPixel(static_cast<int>(px), static_cast<int>(y), colour);
}

// count lines at bottomY, bottomY - spacing, ...; colourOf(j) gives line j's
// colour.
template <typename ColourOf>
void LineSeries(Bitmap& canvas, int x, int bottomY, int count, int width, std::int64_t spacing, ColourOf colourOf) {
  if (count <= 0 || width == 0) return;
  if (spacing == 0) {  // every line on the same row: the last one is what stays
    HorizontalLine(canvas, x, width, bottomY, colourOf(count - 1));
    return;
  }
  for (int j = 0; j < count; ++j) {
    const std::int64_t y = std::int64_t{bottomY} - j * spacing;
    if (spacing > 0 ? y < 0 : y >= canvas.Height()) return;  // the rest lie further outside
    HorizontalLine(canvas, x, width, y, colourOf(j));
  }
}

}  // namespace

void DrawSpectrumBar(Bitmap& canvas, int x, int bottomY, int lines, int backLines, int width, int step,
                     bool withBackground, WinColor backgroundColour, WinColor dotsColour,
                     std::span<const WinColor, 16> spectrumColours) {
  if (withBackground) {
    LineSeries(canvas, x, bottomY, backLines, width, step, [&](int) { return backgroundColour; });
    LineSeries(canvas, x, bottomY, backLines / 2, width, std::int64_t{2} * step, [&](int) { return dotsColour; });
  }
  LineSeries(canvas, x, bottomY, std::min(lines, kMaxSpectrumLines), width, step,
             [&](int j) { return spectrumColours[static_cast<std::size_t>(j)]; });
}

void DrawColorColumn(int height, int x, int bottomY, std::span<const WinColor, 33> colours, Bitmap& canvas) {
  height = std::min(height, kMaxColumnHeight);
  for (int i = 0; i <= height; ++i) canvas.SetPixel(x, bottomY - i, colours[static_cast<std::size_t>(i)]);
}

}  // namespace vantrel
