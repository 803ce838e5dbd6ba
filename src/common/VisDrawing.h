// The equalizer display's two small drawing helpers: a spectrum bar made of
// horizontal lines (optionally over a striped background) and a column of
// single pixels coloured from a 33-entry table. Both draw into a canvas
// (a PaintBox canvas or an ImageControl's picture) and clip at its edges;
// the caller shows the result.
#pragma once

#include <span>

#include "platform/skinkit/Bitmap.h"

namespace vantrel {

// Lines from x to x + width (the end point not included), the j-th at
// bottomY - j * step. With withBackground: backLines lines in
// backgroundColour, then every second of them (backLines div 2 lines, at
// j = 0, 2, 4, ...) in dotsColour. Then lines lines (at most 16), the j-th
// in spectrumColours[j]. Counts of 0 or less draw nothing.
void DrawSpectrumBar(Bitmap& canvas, int x, int bottomY, int lines, int backLines, int width, int step,
                     bool withBackground, WinColor backgroundColour, WinColor dotsColour,
                     std::span<const WinColor, 16> spectrumColours);

// Pixels (x, bottomY - i) in colours[i] for i = 0..height, height limited
// to 32; a negative height draws nothing.
void DrawColorColumn(int height, int x, int bottomY, std::span<const WinColor, 33> colours, Bitmap& canvas);

}  // namespace vantrel
