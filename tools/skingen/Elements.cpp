/*
 * Paints window controls: title bars and their buttons, toggles, labelled buttons, small lettering
 * and the size grip. Painters that return an image create it at the needed size, lay down a
 * gradient or ButtonFace, and then add lamps and text, so later strokes cover earlier ones.
 * SmallText and SizeGrip draw into the caller's image instead. Nothing but constant glyph masks is
 * kept between calls.
 */
#include "skingen/Elements.h"

#include <algorithm>

#include "skingen/Art.h"
#include "skingen/PixelFont.h"

namespace vantrel::skingen {

namespace {

constexpr int kBand = 15;  // title text, ridges and buttons live in the top 15 rows

void RidgeSpan(QImage& img, int x0, int x1, const std::vector<int>& sockets, const QColor& light, const QColor& dark) {
  // Ridges stop two pixels short of every button seat.
  for (int x = x0; x <= x1; ++x) {
    bool free = true;
    for (int s : sockets) {
      // A button at s is 9 wide and its seat covers s - 1 to s + 9, so this range adds two clear
      // columns on each side. For s = 6, columns 3 to 17 get no ridges.
      if (x >= s - 3 && x <= s + 11) free = false;
    }
    if (!free) continue;
    for (int i = 0; i < 3; ++i) {
      Pixel(img, x, 4 + 3 * i, dark);
      Pixel(img, x, 5 + 3 * i, light);
    }
  }
}

}  // namespace

QImage TitleBar(const TitleBarSpec& s, bool active, const Palette& p) {
  QImage img(s.width, s.height, QImage::Format_RGB32);
  const QColor top = active ? p.titleTop : p.titleTopInactive;
  const QColor bottom = active ? p.titleBottom : p.titleBottomInactive;
  VGradient(img, QRect(0, 0, s.width, kBand), top, bottom);
  if (s.height > kBand) {
    // The lip below the button band, down to the edge of the window's content.
    BrushedMetal(img, QRect(0, kBand, s.width, s.height - kBand), p.metalDark, 25, 77);
    HLine(img, 0, s.width - 1, kBand, Shade(bottom, -6));
  }
  const QColor edgeLight = active ? p.bevelLight : Shade(p.bevelLight, -26);
  HLine(img, 0, s.width - 1, 0, edgeLight);
  HLine(img, 0, s.width - 1, s.height - 1, p.outline);
  // The left edge stops above the bottom outline and the right one starts below the top highlight,
  // so those two lines keep their corner pixels.
  if (s.leftEdge) VLine(img, 0, 0, s.height - 2, edgeLight);
  if (s.rightEdge) VLine(img, s.width - 1, 1, s.height - 1, p.outline);

  const QColor ridgeLight = active ? p.ridgeLight : p.ridgeLightInactive;
  const QColor ridgeDark = active ? p.ridgeDark : p.ridgeDarkInactive;
  const int ridgeTo = s.ridgeTo < 0 ? s.width - 1 : s.ridgeTo;
  if (s.title.empty()) {
    RidgeSpan(img, s.ridgeFrom, ridgeTo, s.sockets, ridgeLight, ridgeDark);
  } else {
    const int tw = TinyTextWidth(s.title);
    const int tx = (s.width - tw) / 2 + 3;  // the lamp left of the title takes 6 pixels
    const int ty = (kBand - kTinyRows) / 2;
    // The lamp covers tx - 7 to tx - 5, which leaves three clear columns between it and these
    // ridges.
    RidgeSpan(img, s.ridgeFrom, tx - 11, s.sockets, ridgeLight, ridgeDark);
    RidgeSpan(img, tx + tw + 5, ridgeTo, s.sockets, ridgeLight, ridgeDark);
    const QRect lamp(tx - 7, ty + 1, 3, 3);
    if (active) {
      Fill(img, lamp, p.accent);
      Pixel(img, lamp.left() + 1, lamp.top() + 1, p.accentBright);
    } else {
      Fill(img, lamp, p.lampInactive);
    }
    Tiny(img, tx + 1, ty + 1, s.title, p.shadow);
    Tiny(img, tx, ty, s.title, active ? p.labelBright : p.titleTextInactive);
  }
  // Drawn last, over the finished bar. The 11 x 11 frame leaves a 9 x 9 opening, the size of a
  // TitleButton.
  for (int x : s.sockets) Edge(img, QRect(x - 1, 2, 11, 11), p.shadow, Shade(top, 6));
  return img;
}

QImage TitleButton(TitleGlyph glyph, bool pressed, const Palette& p) {
  QImage img(9, 9, QImage::Format_RGB32);
  const int o = ButtonFace(img, img.rect(), pressed, p);
  static const std::vector<std::string> kMenu = {".....", "#####", ".###.", "..#..", "....."};
  static const std::vector<std::string> kMin = {".....", ".....", ".....", "#####", "....."};
  static const std::vector<std::string> kClose = {"#...#", ".#.#.", "..#..", ".#.#.", "#...#"};
  static const std::vector<std::string> kWindow = {"#####", "#...#", "#...#", "#...#", "#####"};
  const auto& mask = glyph == TitleGlyph::Menu       ? kMenu
                     : glyph == TitleGlyph::Minimize ? kMin
                     : glyph == TitleGlyph::Close    ? kClose
                                                     : kWindow;
  // No drop shadow here: at this size it would thicken the symbol.
  Mask(img, 2 + o, 2 + o, mask, pressed ? p.accentBright : p.labelBright);
  return img;
}

QImage ToggleButton(int width, int height, const std::string& label, int state, const Palette& p) {
  QImage img(width, height, QImage::Format_RGB32);
  // States are 0 off, 1 off and pressed, 2 on, 3 on and pressed.
  const bool pressed = state % 2 == 1;
  const bool on = state >= 2;
  const int o = ButtonFace(img, img.rect(), pressed, p);
  if (on && !pressed) {
    // A lit toggle's face takes a breath of the lamp's colour.
    VGradient(img, img.rect().adjusted(2, 2, -2, -2), Mix(p.faceTop, p.accent, 0.10), Mix(p.faceBottom, p.accent, 0.08));
  }
  const int lampH = 4;
  const int lampW = height >= 16 ? 7 : 6;
  const QRect lamp(4 + o, (height - lampH) / 2 + o, lampW, lampH);
  Led(img, lamp, on, p);
  // lamp.right() already contains o, so only ty adds it again. At height 16 and unpressed, the
  // lamp spans columns 4 to 10 and the text starts at 14.
  const int tx = lamp.right() + 4;
  const int ty = (height - kTinyRows) / 2 + o;
  if (!pressed) Tiny(img, tx + 1, ty + 1, label, p.shadow);
  Tiny(img, tx, ty, label, on ? p.labelBright : p.label);
  return img;
}

QImage LabelButton(int width, int height, const std::string& label, bool pressed, const Palette& p) {
  QImage img(width, height, QImage::Format_RGB32);
  const int o = ButtonFace(img, img.rect(), pressed, p);
  const int tw = TinyTextWidth(label);
  const int x = (width - tw) / 2 + o;
  const int y = (height - kTinyRows) / 2 + o;
  if (!pressed) Tiny(img, x + 1, y + 1, label, p.shadow);
  int cx = x;
  for (char c : label) {
    // Letters go one at a time so that signs can take the accent. The step of width plus 1 has to
    // match the spacing inside Tiny, because the shadow is drawn as one string.
    const std::string one(1, c);
    const bool sign = c == '+' || c == '-';
    Tiny(img, cx, y, one, sign ? p.accent : pressed ? p.accentBright : p.labelBright);
    cx += TinyTextWidth(one) + 1;
  }
  return img;
}

int SmallText(QImage& img, int x, int y, const std::string& text, const QColor& c) {
  int cx = x;
  for (char ch : text) {
    Mask(img, cx, y, SmallGlyph(static_cast<unsigned char>(ch)), c);
    cx += kSmallGlyphWidth + 1;
  }
  return SmallTextWidth(text);
}

int SmallTextWidth(const std::string& text) {
  // The gap after the last letter is not counted, and empty text gives 0 instead of -1.
  return text.empty() ? 0 : int(text.size()) * (kSmallGlyphWidth + 1) - 1;
}

void SizeGrip(QImage& img, int right, int bottom, int size, const Palette& p) {
  for (int y = bottom - size + 1; y <= bottom; ++y) {
    for (int x = right - size + 1; x <= right; ++x) {
      // s counts diagonals from the bottom right corner, and the test against size cuts the square
      // to a triangle. With size 8, diagonals 1 and 5 are light, 2 and 6 are dark, and the others
      // keep what was there.
      const int s = (right - x) + (bottom - y);
      if (s >= size) continue;
      if (s % 4 == 1) Pixel(img, x, y, Shade(p.bevelLight, 24));
      if (s % 4 == 2) Pixel(img, x, y, p.outline);
    }
  }
}

}  // namespace vantrel::skingen
