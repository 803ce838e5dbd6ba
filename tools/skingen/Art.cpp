/*
 * Paints the building blocks of skin artwork straight into a QImage: flat fills, bevels,
 * gradients, metal grain, buttons, lamps and small lettering. Larger shapes are built from lines,
 * and lines from single clipped pixels, so a shape may hang over the image's edge and only the
 * part inside is drawn. Later strokes overwrite earlier ones, which makes the order of calls
 * within a shape matter. Nothing is kept between calls except the constant palette, so equal
 * arguments on equal images give equal pixels.
 */
#include "skingen/Art.h"

#include <QPainter>
#include <algorithm>

#include "skingen/PixelFont.h"

namespace vantrel::skingen {
namespace {

int Clamp255(int v) { return std::clamp(v, 0, 255); }

// A reproducible hash in [-1, 1]: the skin looks the same on every build.
double Noise(std::uint32_t a, std::uint32_t b, std::uint32_t seed) {
  // Unsigned arithmetic wraps by definition, which the mixing relies on. The offset on b keeps a
  // zero b from dropping out of the hash.
  std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ seed * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // The low 16 bits run from 0 to 65535, so the result runs from exactly -1 to exactly 1.
  return double(h & 0xFFFF) / 32767.5 - 1.0;
}

}  // namespace

const Palette& GraphitePalette() {
  using namespace palette;
  // The values are matched by position, so their order must follow the members of Palette.
  static const Palette p{kAccent,      kAccentBright, kAccentDim, kLcdBack,   kLcdGhost, kLcdText,
                         kMetal,       kMetalDark,    kBevelLight, kBevelDark, kOutline,  kFaceTop,
                         kFaceBottom,  kRecess,       kLabel,      kLabelBright, kLabelDim, kShadow,
                         QColor(0x40, 0x47, 0x4F), QColor(0x22, 0x26, 0x2A), QColor(0x2E, 0x32, 0x37),
                         QColor(0x21, 0x24, 0x28), QColor(0x5E, 0x67, 0x71), QColor(0x14, 0x17, 0x1A),
                         QColor(0x3C, 0x42, 0x49), QColor(0x1A, 0x1D, 0x20), QColor(0x3A, 0x40, 0x46),
                         QColor(0x6E, 0x76, 0x7F)};
  return p;
}

QColor Mix(const QColor& a, const QColor& b, double t) {
  // Adding 0.5 before the cut to int rounds to nearest: 10 to 20 at t = 0.25 gives 12.5, stored as
  // 13.
  auto ch = [t](int x, int y) { return Clamp255(int(x + (y - x) * t + 0.5)); };
  return QColor(ch(a.red(), b.red()), ch(a.green(), b.green()), ch(a.blue(), b.blue()));
}

QColor Shade(const QColor& c, int delta) {
  return QColor(Clamp255(c.red() + delta), Clamp255(c.green() + delta), Clamp255(c.blue() + delta));
}

void Fill(QImage& img, const QRect& r, const QColor& c) {
  QPainter p(&img);
  p.fillRect(r, c);
}

void Pixel(QImage& img, int x, int y, const QColor& c) {
  if (img.rect().contains(x, y)) img.setPixel(x, y, c.rgb());
}

// Both ends are painted, and they may come in either order.
void HLine(QImage& img, int x0, int x1, int y, const QColor& c) {
  for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) Pixel(img, x, y, c);
}

void VLine(QImage& img, int x, int y0, int y1, const QColor& c) {
  for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) Pixel(img, x, y, c);
}

// The top-right and bottom-left corners take the topLeft colour, because the other two strokes
// start one pixel later.
void Edge(QImage& img, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
  HLine(img, r.left(), r.right(), r.top(), topLeft);
  VLine(img, r.left(), r.top(), r.bottom(), topLeft);
  HLine(img, r.left() + 1, r.right(), r.bottom(), bottomRight);
  VLine(img, r.right(), r.top() + 1, r.bottom(), bottomRight);
}

void Outline(QImage& img, const QRect& r, const QColor& c) { Edge(img, r, c, c); }

void VGradient(QImage& img, const QRect& r, const QColor& top, const QColor& bottom) {
  // Dividing by the height less one lets the last row reach the bottom colour exactly; the minimum
  // of 1 avoids 0 / 0 for a single row.
  const int h = std::max(1, r.height() - 1);
  for (int y = r.top(); y <= r.bottom(); ++y) {
    HLine(img, r.left(), r.right(), y, Mix(top, bottom, double(y - r.top()) / h));
  }
}

// Columns one period apart are identical, so a strip cut to that width repeats without a seam. The
// shade moves by at most 9 levels: 4 from the row's streak and 5.5 from the grain, truncated.
void BrushedMetal(QImage& img, const QRect& r, const QColor& base, int period, std::uint32_t seed) {
  period = std::max(period, 1);
  for (int y = r.top(); y <= r.bottom(); ++y) {
    const double streak = Noise(std::uint32_t(y - r.top()), 0, seed) * 4.0;
    for (int x = r.left(); x <= r.right(); ++x) {
      const int gx = (x - r.left()) % period;
      // Grain averaged over a few neighbours, wrapping at the period.
      double grain = 0;
      for (int k = -2; k <= 2; ++k) {
        // Adding four periods keeps the dividend from going negative: with period 8, column 0 and
        // k = -2, 30 % 8 picks column 6.
        grain += Noise(std::uint32_t((gx + k + period * 4) % period), std::uint32_t(y - r.top()), seed + 1);
      }
      const int d = int(streak + grain * 1.1);
      Pixel(img, x, y, Shade(base, d));
    }
  }
}

void SunkenWell(QImage& img, const QRect& r, const QColor& fill, const Palette& p) {
  Fill(img, r.adjusted(1, 1, -1, -1), fill);
  Edge(img, r, p.bevelDark, p.bevelLight);
}

void LcdPanel(QImage& img, const QRect& r, const Palette& p) {
  SunkenWell(img, r, p.lcdBack, p);
  // A faint inner shade along the top makes the glass read as recessed.
  HLine(img, r.left() + 1, r.right() - 1, r.top() + 1, Mix(p.lcdBack, p.outline, 0.6));
}

// Returns 1 for a pressed face and 0 for a raised one. The bevel must follow the gradient, which
// covers the same border pixels.
int ButtonFace(QImage& img, const QRect& r, bool pressed, const Palette& p) {
  Outline(img, r, p.outline);
  const QRect inner = r.adjusted(1, 1, -1, -1);
  if (!pressed) {
    VGradient(img, inner, p.faceTop, p.faceBottom);
    Edge(img, inner, p.bevelLight, Shade(p.faceBottom, -18));
    return 0;
  }
  VGradient(img, inner, Shade(p.faceBottom, -10), Shade(p.faceBottom, -2));
  Edge(img, inner, p.shadow, Shade(p.faceTop, -8));
  return 1;
}

void Mask(QImage& img, int x, int y, const std::vector<std::string>& rows, const QColor& c) {
  for (int r = 0; r < int(rows.size()); ++r) {
    for (int k = 0; k < int(rows[r].size()); ++k) {
      if (rows[r][k] == '#') Pixel(img, x + k, y + r, c);
    }
  }
}

int Tiny(QImage& img, int x, int y, const std::string& text, const QColor& c) {
  int cx = x;
  for (char ch : text) {
    const auto glyph = TinyGlyph(ch);
    Mask(img, cx, y, glyph, c);
    // The pen moves by the glyph's first row plus one blank column, so each glyph needs at least
    // one row.
    cx += int(glyph[0].size()) + 1;
  }
  return TinyTextWidth(text);
}

void TinyCentered(QImage& img, const QRect& r, const std::string& text, const QColor& c) {
  const int w = TinyTextWidth(text);
  Tiny(img, r.left() + (r.width() - w) / 2, r.top() + (r.height() - kTinyRows) / 2, text, c);
}

void TinyEngraved(QImage& img, int x, int y, const std::string& text, const QColor& c, const Palette& p) {
  // The shadow goes first so that the lettering covers it where they overlap.
  Tiny(img, x + 1, y + 1, text, p.shadow);
  Tiny(img, x, y, text, c);
}

void TriangleRight(QImage& img, int x, int y, int height, const QColor& c) {
  const int k = height / 2;
  // Each column loses a pixel at both ends: height 7 gives columns of 7, 5, 3 and 1.
  for (int i = 0; i <= k; ++i) VLine(img, x + i, y + i, y + height - 1 - i, c);
}

void TriangleLeft(QImage& img, int x, int y, int height, const QColor& c) {
  const int k = height / 2;
  for (int i = 0; i <= k; ++i) VLine(img, x + k - i, y + i, y + height - 1 - i, c);
}

void TriangleUp(QImage& img, int x, int y, int width, const QColor& c) {
  const int k = width / 2;
  for (int i = 0; i <= k; ++i) HLine(img, x + i, x + width - 1 - i, y + k - i, c);
}

void Led(QImage& img, const QRect& r, bool on, const Palette& p) {
  Outline(img, r, p.outline);
  const QRect lens = r.adjusted(1, 1, -1, -1);
  if (on) {
    VGradient(img, lens, p.accentBright, p.accent);
  } else {
    VGradient(img, lens, Shade(p.accentDim, -28), Shade(p.accentDim, -40));
  }
}

void Ridges(QImage& img, int x0, int x1, int y, int count, const QColor& light, const QColor& dark) {
  // HLine would swap reversed ends and draw anyway, so an empty span has to stop here.
  if (x1 < x0) return;
  for (int i = 0; i < count; ++i) {
    // Ridges repeat every three rows: dark, light, then one left untouched.
    HLine(img, x0, x1, y + 3 * i, dark);
    HLine(img, x0, x1, y + 3 * i + 1, light);
  }
}

}  // namespace vantrel::skingen
