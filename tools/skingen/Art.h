// Drawing primitives of the default skin's look: one graphite palette with a
// single cyan accent, 1-pixel bevels (light top-left, dark bottom-right),
// brushed metal that repeats seamlessly along x, LCD panels, pixel-font
// lettering and the button faces every control shares. Everything is drawn
// with antialiasing off, so each pixel is placed on purpose.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdint>
#include <string>
#include <vector>

namespace vantrel::skingen {

namespace palette {
inline const QColor kAccent{0x38, 0xC8, 0xF0};
inline const QColor kAccentBright{0xA8, 0xEE, 0xFF};
inline const QColor kAccentDim{0x1B, 0x5C, 0x70};
inline const QColor kLcdBack{0x06, 0x10, 0x14};
inline const QColor kLcdGhost{0x10, 0x26, 0x2E};
inline const QColor kLcdText{0x5E, 0xDC, 0xFF};
inline const QColor kMetal{0x30, 0x35, 0x3B};
inline const QColor kMetalDark{0x23, 0x27, 0x2C};
inline const QColor kBevelLight{0x6E, 0x78, 0x83};
inline const QColor kBevelDark{0x0A, 0x0C, 0x0E};
inline const QColor kOutline{0x08, 0x09, 0x0B};
inline const QColor kFaceTop{0x4C, 0x54, 0x5D};
inline const QColor kFaceBottom{0x2F, 0x34, 0x3A};
inline const QColor kRecess{0x17, 0x1A, 0x1E};
inline const QColor kLabel{0x8A, 0x95, 0xA0};
inline const QColor kLabelBright{0xD8, 0xDE, 0xE4};
inline const QColor kLabelDim{0x55, 0x5D, 0x66};
inline const QColor kShadow{0x12, 0x14, 0x17};
}  // namespace palette

// The colours a look is drawn in: the default skin's graphite (the
// constants above) or another skin's. Primitives that colour edges, faces,
// lamps or lettering on their own take one; without it they draw graphite.
struct Palette {
  QColor accent, accentBright, accentDim;
  QColor lcdBack, lcdGhost, lcdText;
  QColor metal, metalDark, bevelLight, bevelDark, outline;
  QColor faceTop, faceBottom, recess;
  QColor label, labelBright, labelDim, shadow;
  // Title bars: gradient, ridges, the lamp and the lettering, active and inactive.
  QColor titleTop, titleBottom, titleTopInactive, titleBottomInactive;
  QColor ridgeLight, ridgeDark, ridgeLightInactive, ridgeDarkInactive;
  QColor lampInactive, titleTextInactive;
};
const Palette& GraphitePalette();

QColor Mix(const QColor& a, const QColor& b, double t);  // t = 0 gives a
QColor Shade(const QColor& c, int delta);                // adds delta to each channel

void Fill(QImage& img, const QRect& r, const QColor& c);
void HLine(QImage& img, int x0, int x1, int y, const QColor& c);  // both ends included
void VLine(QImage& img, int x, int y0, int y1, const QColor& c);
void Pixel(QImage& img, int x, int y, const QColor& c);
// 1-pixel edge: top and left in topLeft, bottom and right in bottomRight.
void Edge(QImage& img, const QRect& r, const QColor& topLeft, const QColor& bottomRight);
void Outline(QImage& img, const QRect& r, const QColor& c);
void VGradient(QImage& img, const QRect& r, const QColor& top, const QColor& bottom);

// Brushed metal: horizontal streaks whose grain repeats every `period`
// pixels along x (measured from the left of r), so pieces tile seamlessly
// when placed at multiples of the period.
void BrushedMetal(QImage& img, const QRect& r, const QColor& base, int period, std::uint32_t seed);

// A recessed well: dark top-left edge, light bottom-right edge, filled.
void SunkenWell(QImage& img, const QRect& r, const QColor& fill, const Palette& p = GraphitePalette());
void LcdPanel(QImage& img, const QRect& r, const Palette& p = GraphitePalette());

// A push-button face over r: dark outline, raised bevel and a vertical
// gradient; pressed: inverted bevel and a darker flat face. Returns the
// offset (0 or 1) by which the button's content is shifted.
int ButtonFace(QImage& img, const QRect& r, bool pressed, const Palette& p = GraphitePalette());

// Pixel masks: rows of strings, '#' set.
void Mask(QImage& img, int x, int y, const std::vector<std::string>& rows, const QColor& c);
// Lettering in the tiny capital font; returns the width drawn.
int Tiny(QImage& img, int x, int y, const std::string& text, const QColor& c);
void TinyCentered(QImage& img, const QRect& r, const std::string& text, const QColor& c);
// Engraved lettering: the text with a 1-pixel dark shadow below and right.
void TinyEngraved(QImage& img, int x, int y, const std::string& text, const QColor& c,
                  const Palette& p = GraphitePalette());

// Icon shapes.
void TriangleRight(QImage& img, int x, int y, int height, const QColor& c);  // height odd; width (h+1)/2
void TriangleLeft(QImage& img, int x, int y, int height, const QColor& c);   // x is the left tip
void TriangleUp(QImage& img, int x, int y, int width, const QColor& c);      // width odd; height (w+1)/2

// A small lamp: off shows a dark lens, on glows in the accent.
void Led(QImage& img, const QRect& r, bool on, const Palette& p = GraphitePalette());

// Ridges for title bars: a pair of light-over-dark lines from x0 to x1.
void Ridges(QImage& img, int x0, int x1, int y, int count, const QColor& light, const QColor& dark);

}  // namespace vantrel::skingen
