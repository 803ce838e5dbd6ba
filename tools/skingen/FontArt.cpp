// The two glyph sheets: the small font (95 characters) and the segment
// digits, both lit LCD lettering on the display glass.
#include "skingen/Art.h"
#include "skingen/PieceArt.h"
#include "skingen/PixelFont.h"

namespace vantrel::skingen {

using namespace palette;

namespace {

QImage SmallFontCell(int code) {
  QImage img(8, 13, QImage::Format_RGB32);
  img.fill(kLcdBack);
  Mask(img, 1, 2, SmallGlyph(code), kLcdText);
  return img;
}

QImage DigitCell(int frame) {
  QImage img(8, 13, QImage::Format_RGB32);
  img.fill(kLcdBack);
  const auto& tmpl = DigitSegmentTemplate();
  if (frame == 13) {
    Mask(img, 1, 1, ColonDots(), kLcdText);
    return img;
  }
  const std::string lit = DigitSegments(frame);
  // A digit's unlit segments stay faintly visible, as on real display glass;
  // the blank and the signs are clean, so a sign cell beside text reads as
  // empty rather than as a stray eight.
  const bool digit = frame >= 0 && frame <= 9;
  const QColor ghost = Mix(kLcdBack, kLcdGhost, 0.7);
  for (int y = 0; y < kDigitRows; ++y) {
    for (int x = 0; x < kDigitWidth; ++x) {
      const char seg = tmpl[y][x];
      if (seg == '.') continue;
      if (lit.find(seg) != std::string::npos) {
        Pixel(img, 1 + x, 1 + y, kLcdText);
      } else if (digit) {
        Pixel(img, 1 + x, 1 + y, ghost);
      }
    }
  }
  return img;
}

}  // namespace

QImage PaintFontPiece(const SkinPiece& p) {
  if (p.target == "FontSmallImageList") return SmallFontCell(p.index + 32);
  if (p.target == "NumbersImageList") return DigitCell(p.index);
  return {};
}

}  // namespace vantrel::skingen
