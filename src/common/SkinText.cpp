/*
 * Turns text and digits into glyph cells and draws them all through DrawCells, which asks for a
 * repaint only when pixels changed. A scrolling window first advances its record, then takes the
 * plain text path.
 */
#include "common/SkinText.h"

#include <QImage>
#include <QRect>

#include "common/Glyphs.h"

namespace vantrel {
namespace {

void DrawCells(const std::vector<GlyphCell>& cells, std::int32_t x, std::int32_t y, const ImageList& font,
               PaintBox& target) {
  Bitmap& canvas = target.Canvas();
  // The timers draw the same texts tick after tick: only a picture that changed is repainted.
  QRect area;
  // The union of the cells: X of 0, 5 and 10 with a 5 x 6 font give an area 15 wide and 6 high.
  for (const GlyphCell& cell : cells) area |= QRect(x + cell.X, y, font.Width(), font.Height());
  // When no cell touches the canvas the area is null, and QImage::copy then takes the whole image;
  // nothing is drawn, so the copies still match.
  area &= canvas.Image().rect();
  // A deep copy, so the drawing below cannot alter it.
  const QImage before = canvas.Image().copy(area);
  for (const GlyphCell& cell : cells) font.Draw(canvas, x + cell.X, y, cell.Glyph);  // out of range: skipped
  if (canvas.Image().copy(area) != before) target.Invalidate();
}

}  // namespace

void DrawSkinText(std::string_view text, std::int32_t count, std::int32_t x, std::int32_t y, const ImageList& font,
                  PaintBox& target, std::uint8_t skinType) {
  if (count <= 0) return;
  DrawCells(SkinTextCells(text, count, skinType, font.Width()), x, y, font, target);
}

void ScrollTextWindow(ScrollingTextRecord& rec, std::int32_t x, std::int32_t y, const ImageList& font,
                      PaintBox& target, const ScrollSettingsRecord& settings, std::uint8_t skinType) {
  // Between steps that report a change, the earlier drawing stays on the canvas.
  if (ScrollTextStep(rec, settings)) DrawSkinText(rec.Shown, settings.VisibleChars, x, y, font, target, skinType);
}

void DrawWinampNumbers(std::string_view text, std::int32_t count, std::int32_t gap, std::int32_t x, std::int32_t y,
                       const ImageList& digits, PaintBox& target, bool showBlank) {
  DrawCells(WinampNumberCells(text, count, gap, digits.Width(), showBlank), x, y, digits, target);
}

void DrawSkinNumbers(std::string_view text, std::int32_t count, std::int32_t gap, std::int32_t x, std::int32_t y,
                     const ImageList& digits, PaintBox& target, bool showBlank) {
  DrawCells(SkinNumberCells(text, count, gap, digits.Width(), showBlank), x, y, digits, target);
}

}  // namespace vantrel
