#include "skingen/Elements.h"

#include <algorithm>

#include "skingen/Art.h"
#include "skingen/PixelFont.h"

namespace vantrel::skingen {

using namespace palette;

namespace {

constexpr int kBand = 15;  // title text, ridges and buttons live in the top 15 rows

void RidgeSpan(QImage& img, int x0, int x1, const std::vector<int>& sockets, const QColor& light, const QColor& dark) {
  // Ridges stop two pixels short of every button seat.
  for (int x = x0; x <= x1; ++x) {
    bool free = true;
    for (int s : sockets) {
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

QImage TitleBar(const TitleBarSpec& s, bool active) {
  QImage img(s.width, s.height, QImage::Format_RGB32);
  const QColor top = active ? QColor(0x40, 0x47, 0x4F) : QColor(0x2E, 0x32, 0x37);
  const QColor bottom = active ? QColor(0x22, 0x26, 0x2A) : QColor(0x21, 0x24, 0x28);
  VGradient(img, QRect(0, 0, s.width, kBand), top, bottom);
  if (s.height > kBand) {
    // The lip below the button band, down to the edge of the window's content.
    BrushedMetal(img, QRect(0, kBand, s.width, s.height - kBand), kMetalDark, 25, 77);
    HLine(img, 0, s.width - 1, kBand, Shade(bottom, -6));
  }
  const QColor edgeLight = active ? kBevelLight : Shade(kBevelLight, -26);
  HLine(img, 0, s.width - 1, 0, edgeLight);
  HLine(img, 0, s.width - 1, s.height - 1, kOutline);
  if (s.leftEdge) VLine(img, 0, 0, s.height - 2, edgeLight);
  if (s.rightEdge) VLine(img, s.width - 1, 1, s.height - 1, kOutline);

  const QColor ridgeLight = active ? QColor(0x5E, 0x67, 0x71) : QColor(0x3C, 0x42, 0x49);
  const QColor ridgeDark = active ? QColor(0x14, 0x17, 0x1A) : QColor(0x1A, 0x1D, 0x20);
  const int ridgeTo = s.ridgeTo < 0 ? s.width - 1 : s.ridgeTo;
  if (s.title.empty()) {
    RidgeSpan(img, s.ridgeFrom, ridgeTo, s.sockets, ridgeLight, ridgeDark);
  } else {
    const int tw = TinyTextWidth(s.title);
    const int tx = (s.width - tw) / 2 + 3;  // the lamp left of the title takes 6 pixels
    const int ty = (kBand - kTinyRows) / 2;
    RidgeSpan(img, s.ridgeFrom, tx - 11, s.sockets, ridgeLight, ridgeDark);
    RidgeSpan(img, tx + tw + 5, ridgeTo, s.sockets, ridgeLight, ridgeDark);
    const QRect lamp(tx - 7, ty + 1, 3, 3);
    if (active) {
      Fill(img, lamp, kAccent);
      Pixel(img, lamp.left() + 1, lamp.top() + 1, kAccentBright);
    } else {
      Fill(img, lamp, QColor(0x3A, 0x40, 0x46));
    }
    Tiny(img, tx + 1, ty + 1, s.title, kShadow);
    Tiny(img, tx, ty, s.title, active ? kLabelBright : QColor(0x6E, 0x76, 0x7F));
  }
  for (int x : s.sockets) Edge(img, QRect(x - 1, 2, 11, 11), kShadow, Shade(top, 6));
  return img;
}

QImage TitleButton(TitleGlyph glyph, bool pressed) {
  QImage img(9, 9, QImage::Format_RGB32);
  const int o = ButtonFace(img, img.rect(), pressed);
  static const std::vector<std::string> kMenu = {".....", "#####", ".###.", "..#..", "....."};
  static const std::vector<std::string> kMin = {".....", ".....", ".....", "#####", "....."};
  static const std::vector<std::string> kClose = {"#...#", ".#.#.", "..#..", ".#.#.", "#...#"};
  const auto& mask = glyph == TitleGlyph::Menu ? kMenu : glyph == TitleGlyph::Minimize ? kMin : kClose;
  // No drop shadow here: at this size it would thicken the symbol.
  Mask(img, 2 + o, 2 + o, mask, pressed ? kAccentBright : kLabelBright);
  return img;
}

QImage ToggleButton(int width, int height, const std::string& label, int state) {
  QImage img(width, height, QImage::Format_RGB32);
  const bool pressed = state % 2 == 1;
  const bool on = state >= 2;
  const int o = ButtonFace(img, img.rect(), pressed);
  if (on && !pressed) {
    // A lit toggle's face takes a breath of the lamp's colour.
    VGradient(img, img.rect().adjusted(2, 2, -2, -2), Mix(kFaceTop, kAccent, 0.10), Mix(kFaceBottom, kAccent, 0.08));
  }
  const int lampH = 4;
  const int lampW = height >= 16 ? 7 : 6;
  const QRect lamp(4 + o, (height - lampH) / 2 + o, lampW, lampH);
  Led(img, lamp, on);
  const int tx = lamp.right() + 4;
  const int ty = (height - kTinyRows) / 2 + o;
  if (!pressed) Tiny(img, tx + 1, ty + 1, label, kShadow);
  Tiny(img, tx, ty, label, on ? kLabelBright : kLabel);
  return img;
}

QImage LabelButton(int width, int height, const std::string& label, bool pressed) {
  QImage img(width, height, QImage::Format_RGB32);
  const int o = ButtonFace(img, img.rect(), pressed);
  const int tw = TinyTextWidth(label);
  const int x = (width - tw) / 2 + o;
  const int y = (height - kTinyRows) / 2 + o;
  if (!pressed) Tiny(img, x + 1, y + 1, label, kShadow);
  int cx = x;
  for (char c : label) {
    const std::string one(1, c);
    const bool sign = c == '+' || c == '-';
    Tiny(img, cx, y, one, sign ? kAccent : pressed ? kAccentBright : kLabelBright);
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
  return text.empty() ? 0 : int(text.size()) * (kSmallGlyphWidth + 1) - 1;
}

void SizeGrip(QImage& img, int right, int bottom, int size) {
  for (int y = bottom - size + 1; y <= bottom; ++y) {
    for (int x = right - size + 1; x <= right; ++x) {
      const int s = (right - x) + (bottom - y);
      if (s >= size) continue;
      if (s % 4 == 1) Pixel(img, x, y, Shade(kBevelLight, 24));
      if (s % 4 == 2) Pixel(img, x, y, kOutline);
    }
  }
}

}  // namespace vantrel::skingen
