// Text and time digits drawn with a skin's bitmap font into a paint box's
// canvas, and the deck's scrolling text windows. Every cell is as wide as
// the font's frames (nothing is measured from the text); a glyph the font
// does not hold is skipped. Each call shows what it drew (Invalidate) when
// that changed the picture. Text
// is UTF-8 bytes, one character per byte (see Glyphs.h). Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/ScrollingText.h"
#include "platform/skinkit/ImageList.h"
#include "platform/skinkit/PaintBox.h"

namespace vantrel {

// count cells of text at (x, y), blanks past its end; skinType chooses the
// glyph mapping (1 Winamp 2.x, else the own format).
void DrawSkinText(std::string_view text, std::int32_t count, std::int32_t x, std::int32_t y, const ImageList& font,
                  PaintBox& target, std::uint8_t skinType);

// One step of a scrolling window (ScrollTextStep), then its first
// settings.VisibleChars characters drawn at (x, y).
void ScrollTextWindow(ScrollingTextRecord& rec, std::int32_t x, std::int32_t y, const ImageList& font,
                      PaintBox& target, const ScrollSettingsRecord& settings, std::uint8_t skinType);

// Time digits right-aligned to count characters (Glyphs.h: WinampNumberCells,
// SkinNumberCells), with gap pixels after each drawn digit.
void DrawWinampNumbers(std::string_view text, std::int32_t count, std::int32_t gap, std::int32_t x, std::int32_t y,
                       const ImageList& digits, PaintBox& target, bool showBlank);
void DrawSkinNumbers(std::string_view text, std::int32_t count, std::int32_t gap, std::int32_t x, std::int32_t y,
                     const ImageList& digits, PaintBox& target, bool showBlank);

}  // namespace vantrel
