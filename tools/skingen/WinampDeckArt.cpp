// The Winamp-format deck: background, title bar, transport buttons,
// toggles, sliders, lamps, the font and the digits.
#include <algorithm>
#include <cmath>

#include "skingen/Elements.h"
#include "skingen/Layout.h"
#include "skingen/PixelFont.h"
#include "skingen/WinampArt.h"
#include "skins/VisColourFile.h"

namespace vantrel::skingen {

namespace W = layout::winamp;

const Palette& AmberPalette() {
  static const Palette p{
      QColor(255, 176, 58),  QColor(255, 222, 150), QColor(120, 70, 28),   // accent, bright, dim
      WinampGlass(),         QColor(46, 30, 26),    QColor(255, 176, 58),   // glass, ghost, lettering
      QColor(52, 42, 50),    QColor(38, 30, 36),    QColor(124, 102, 108),  // body, darker body, bevel light
      QColor(12, 8, 12),     QColor(8, 6, 8),                               // bevel dark, outline
      QColor(86, 72, 80),    QColor(50, 41, 48),    QColor(26, 20, 26),     // button face top, bottom, recess
      QColor(198, 172, 176), QColor(242, 226, 222), QColor(112, 94, 102),   // labels
      QColor(16, 12, 16),                                                   // shadow
      QColor(128, 76, 44),   QColor(62, 34, 24),                            // title bar, active
      QColor(70, 58, 62),    QColor(44, 36, 42),                            // and inactive
      QColor(172, 112, 76),  QColor(34, 18, 12),                            // ridges, active
      QColor(90, 76, 82),    QColor(30, 24, 28),                            // and inactive
      QColor(74, 60, 64),    QColor(150, 132, 138)};                        // lamp and title text, inactive
  return p;
}

QColor WinampGlass() { return QColor::fromRgb(WinColorToQRgb(kDefaultVisColors.Background)); }

namespace {

const Palette& P() { return AmberPalette(); }
QRect Q(const PieceRect& r) { return QRect(r.x, r.y, r.w, r.h); }

// Glass set into the body: a dark rim, the flat glass, a light lip below.
void Glass(QImage& img, const QRect& r) {
  Fill(img, r.adjusted(1, 1, -1, -1), WinampGlass());
  Edge(img, r, P().bevelDark, Shade(P().metal, 30));
}

// A seat for raised controls: a shallow recess one pixel around them.
void Seat(QImage& img, const QRect& r) {
  Fill(img, r.adjusted(1, 1, -1, -1), P().recess);
  Edge(img, r, P().shadow, Shade(P().metal, 26));
}

QImage DeckBackground() {
  const Palette& p = P();
  QImage img = WinampWindowBody(131);

  // Grip ridges left of the display.
  for (int y = 24; y <= 58; y += 3) {
    HLine(img, 7, 15, y, p.shadow);
    HLine(img, 7, 15, y + 1, Shade(p.metal, 22));
  }

  // The display: time, play state and the status over the visualisation area.
  Glass(img, QRect(20, 22, 87, 40));
  HLine(img, 21, 105, 23, Mix(WinampGlass(), p.outline, 0.5));
  // The time's colon lives in the background, between the second and third digit.
  const int colon = W::kTime.x + W::kColonX + 3;
  for (int y : {W::kTime.y + 3, W::kTime.y + 8}) Fill(img, QRect(colon, y, 2, 2), p.lcdText);
  // A dotted floor under the visualisation area.
  for (int x = W::kVis.x; x < W::kVis.x + W::kVis.w; x += 2) Pixel(img, x, W::kVis.y + W::kVis.h - 1, p.lcdGhost);

  // The song title strip, the rates and their units.
  Glass(img, QRect(108, 24, 161, 12));
  Glass(img, QRect(109, 41, 19, 10));
  Glass(img, QRect(154, 41, 14, 10));
  TinyEngraved(img, 131, 44, "KBPS", p.labelDim, p);
  TinyEngraved(img, 171, 44, "KHZ", p.labelDim, p);

  // A groove between the display and the controls.
  HLine(img, 8, 266, 67, p.shadow);
  HLine(img, 8, 266, 68, Shade(p.metal, 20));

  // Seats of the transport, eject, shuffle and repeat buttons.
  Seat(img, QRect(14, 86, 119, 22));
  Seat(img, QRect(135, 88, 24, 20));
  Seat(img, QRect(162, 88, 78, 19));

  // The maker's mark: a chevron over its name.
  const int cx = 256;
  for (int i = 0; i < 5; ++i) {
    Pixel(img, cx - 5 + i, 89 + i, p.accent);
    Pixel(img, cx - 4 + i, 89 + i, p.accent);
    Pixel(img, cx + 5 - i, 89 + i, p.accent);
    Pixel(img, cx + 4 - i, 89 + i, p.accent);
  }
  TinyEngraved(img, cx - TinyTextWidth("VANTREL") / 2, 99, "VANTREL", p.label, p);
  return img;
}

QImage BackgroundUnder(const PieceRect& r) { return WinampDeckBackground().copy(Q(r)); }

QImage DeckTitleBar(bool active) {
  TitleBarSpec spec;
  spec.width = W::kTitleBar.w;
  spec.height = W::kTitleBar.h;
  spec.title = "VANTREL AUDIO PLAYER";
  spec.sockets = {W::kTitleButtonX[0], W::kTitleButtonX[1], W::kTitleButtonX[2], W::kTitleButtonX[3]};
  spec.ridgeFrom = 18;
  spec.ridgeTo = 240;
  spec.rightEdge = false;  // the background's last column is the window's edge
  return TitleBar(spec, active, P());
}

// Transport symbols, drawn at an offset (0 up, 1 pressed) into a 23 x 18 face.
void Symbol(QImage& img, int button, int o, const QColor& c) {
  switch (button) {
    case 0:  // backward
      Fill(img, QRect(6 + o, 5 + o, 2, 7), c);
      TriangleLeft(img, 8 + o, 5 + o, 7, c);
      TriangleLeft(img, 12 + o, 5 + o, 7, c);
      break;
    case 1: TriangleRight(img, 9 + o, 4 + o, 9, c); break;
    case 2:
      Fill(img, QRect(8 + o, 5 + o, 2, 7), c);
      Fill(img, QRect(12 + o, 5 + o, 2, 7), c);
      break;
    case 3: Fill(img, QRect(8 + o, 5 + o, 7, 7), c); break;
    case 4:  // forward
      TriangleRight(img, 7 + o, 5 + o, 7, c);
      TriangleRight(img, 11 + o, 5 + o, 7, c);
      Fill(img, QRect(15 + o, 5 + o, 2, 7), c);
      break;
    default:  // eject, in its 20 x 16 face
      TriangleUp(img, 6 + o, 4 + o, 9, c);
      Fill(img, QRect(6 + o, 10 + o, 9, 2), c);
      break;
  }
}

QImage TransportButton(int button, bool pressed) {
  const bool eject = button == 5;
  QImage img(eject ? 20 : 23, eject ? 16 : 18, QImage::Format_RGB32);
  const int o = ButtonFace(img, img.rect(), pressed, P());
  if (!pressed) Symbol(img, button, 1, P().shadow);
  Symbol(img, button, o, pressed ? P().accentBright : P().labelBright);
  return img;
}

QImage TitleBarButton(int frame) {
  const TitleGlyph glyphs[4] = {TitleGlyph::Menu, TitleGlyph::Minimize, TitleGlyph::Close, TitleGlyph::Window};
  return TitleButton(glyphs[frame / 2], frame % 2 == 1, P());
}

// Slider frames: a groove across the part of the background beneath, lit
// from `from` to `to` (columns within the groove).
QImage SliderFrame(const PieceRect& place, int from, int to, double warmth) {
  const Palette& p = P();
  QImage img = BackgroundUnder(place);
  const QRect groove(1, 4, place.w - 2, 5);
  SunkenWell(img, groove, p.recess, p);
  const QColor lit = Mix(p.accentDim, p.accent, warmth);
  for (int x = std::max(from, 2); x <= std::min(to, place.w - 3); ++x) {
    VLine(img, x, 5, 7, lit);
    Pixel(img, x, 6, Mix(lit, p.accentBright, 0.35 * warmth));
  }
  return img;
}

// Volume frame i of 28: lit from the left up to the knob's middle.
QImage VolumeFrame(int frame) {
  const int travel = W::kVolume.w - W::kKnobWidth;
  const int knobMiddle = travel * frame / W::kSliderLastFrame + W::kKnobWidth / 2;
  return SliderFrame(W::kVolume, 2, frame == 0 ? 1 : knobMiddle, 0.3 + 0.7 * frame / W::kSliderLastFrame);
}

// Balance frame i: 0 is the centre, frames 13..27 stand for the distance
// from it (to either side); the lit part grows from the centre both ways.
QImage BalanceFrame(int frame) {
  const int centre = W::kBalance.w / 2;
  const int reach = frame == 0 ? 0 : std::max(1, (centre - 3) * frame / W::kSliderLastFrame);
  QImage img = SliderFrame(W::kBalance, centre - reach, centre + reach - 1, 0.3 + 0.7 * frame / W::kSliderLastFrame);
  VLine(img, centre - 1, 1, 2, P().labelDim);
  VLine(img, centre - 1, 10, 11, P().labelDim);
  return img;
}

// The volume and balance knob: a raised cap with an amber index line; the
// picture fills the knob's 14 x 11, the rest of the sheet's 13 rows is body.
QImage SliderKnob(bool pressed, int height) {
  const Palette& p = P();
  QImage img(W::kKnobWidth, height, QImage::Format_RGB32);
  img.fill(p.metal);
  const QRect cap(0, 0, W::kKnobWidth, W::kKnobHeight);
  const int o = ButtonFace(img, cap, pressed, p);
  VLine(img, 6 + o, 2 + o, 8 + o, pressed ? p.accentBright : p.accent);
  if (!pressed) VLine(img, 7, 2, 8, p.shadow);
  return img;
}

QImage PositionBar() {
  const Palette& p = P();
  QImage img = BackgroundUnder(W::kPosBar);
  SunkenWell(img, QRect(0, 2, W::kPosBar.w, 6), p.recess, p);
  for (int i = 0; i <= 20; ++i) Pixel(img, 14 + (W::kPosBar.w - 29) * i / 20, 4, p.lcdGhost);
  return img;
}

QImage PositionKnob(bool pressed) {
  const Palette& p = P();
  QImage img(W::kPosKnobWidth, 10, QImage::Format_RGB32);
  const int o = ButtonFace(img, img.rect(), pressed, p);
  for (int i = 0; i < 3; ++i) {
    const int x = 11 + 3 * i + o;
    VLine(img, x, 2 + o, 6 + o, pressed ? p.accentBright : p.accent);
    if (!pressed) VLine(img, x + 1, 2, 6, p.shadow);
  }
  return img;
}

// A channel lamp: its name in a glass window, lit in amber, unlit a ghost.
QImage ChannelLamp(int width, const std::string& label, bool lit) {
  const Palette& p = P();
  QImage img(width, 12, QImage::Format_RGB32);
  Glass(img, img.rect());
  TinyCentered(img, img.rect().adjusted(0, 1, 0, 0), label, lit ? p.lcdText : p.lcdGhost);
  return img;
}

QImage PlayStateLamp(int state) {
  const Palette& p = P();
  QImage img(9, 9, QImage::Format_RGB32);
  img.fill(WinampGlass());
  switch (state) {
    case 0: TriangleRight(img, 2, 1, 7, p.lcdText); break;
    case 1:
      Fill(img, QRect(2, 1, 2, 7), p.lcdText);
      Fill(img, QRect(5, 1, 2, 7), p.lcdText);
      break;
    case 2: Fill(img, QRect(2, 2, 5, 5), p.lcdText); break;
    default: Fill(img, QRect(2, 2, 5, 5), p.lcdGhost); break;
  }
  return img;
}

QImage TransmissionLamp(bool lit) {
  // The right column stays glass: the play-state lamp starts on it.
  QImage img(3, 9, QImage::Format_RGB32);
  img.fill(WinampGlass());
  Fill(img, QRect(0, 2, 2, 5), lit ? P().lcdText : P().lcdGhost);
  return img;
}

QImage TextGlyph(int glyph) {
  QImage img(kWinampGlyphWidth, kWinampGlyphRows, QImage::Format_RGB32);
  img.fill(WinampGlass());
  Mask(img, 0, 0, WinampTextGlyph(glyph), P().lcdText);
  return img;
}

// Digit cells: lit segments amber over faint unlit ones; the blank cell is
// clean glass, so the sign and the hidden digits read as empty.
QImage DigitCell(int frame) {
  static const char* const kLit[10] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg",
                                       "abcdfg"};
  QImage img(kWinampDigitWidth, kWinampDigitRows, QImage::Format_RGB32);
  img.fill(WinampGlass());
  if (frame > 9) return img;
  const std::string lit = kLit[frame];
  const QColor ghost = Mix(WinampGlass(), P().lcdGhost, 0.8);
  const auto& segments = WinampDigitSegmentTemplate();
  for (int y = 0; y < kWinampDigitRows; ++y) {
    for (int x = 0; x < kWinampDigitWidth; ++x) {
      const char s = segments[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      if (s == '.') continue;
      Pixel(img, x, y, lit.find(s) != std::string::npos ? P().lcdText : ghost);
    }
  }
  return img;
}

}  // namespace

QImage WinampWindowBody(std::uint32_t seed) {
  const Palette& p = P();
  QImage img(275, 116, QImage::Format_RGB32);
  BrushedMetal(img, img.rect(), p.metal, 275, seed);
  Fill(img, QRect(0, 0, 275, 14), p.metalDark);
  Edge(img, img.rect(), p.bevelLight, p.outline);
  return img;
}

const QImage& WinampDeckBackground() {
  static const QImage img = DeckBackground();
  return img;
}

QImage PaintWinampDeckPiece(const SkinPiece& piece) {
  const std::string& t = piece.target;
  const int i = piece.index;
  if (t == "MainImage") return WinampDeckBackground();
  if (t == "PlayerMainButtonsImageList") return TransportButton(i / 2, i % 2 == 1);
  if (t == "RepeatButtonImageList") return ToggleButton(28, 15, "REP", i, P());
  if (t == "ShuffleButtonImageList") return ToggleButton(47, 15, "SHUFFLE", i, P());
  if (t == "EQPLButtonImageList") return ToggleButton(23, 12, i < 4 ? "EQ" : "PL", i % 4, P());
  if (t == "TitleBarImageList") return DeckTitleBar(i == 0);
  if (t == "TitleBarButtonsImageList") return TitleBarButton(i);
  if (t == "VolumeImageList") return VolumeFrame(i);
  if (t == "VolumeButtonImageList") return SliderKnob(i == 0, piece.rect.h);
  if (t == "BalanceImageList") return BalanceFrame(i);
  if (t == "BalanceButtonImageList") return SliderKnob(i == 0, piece.rect.h);
  if (t == "PosBarImageList") return PositionBar();
  if (t == "PosBarButtonImageList") return PositionKnob(i == 1);
  if (t == "MonoStereoButtonImageList") {
    return i < 2 ? ChannelLamp(29, "STEREO", i == 0) : ChannelLamp(27, "MONO", i == 2);
  }
  if (t == "PlayPauseStateImageList") return PlayStateLamp(i);
  if (t == "TransmissionImageList") return TransmissionLamp(i == 0);
  if (t == "FontSmallImageList") return TextGlyph(i);
  if (t == "NumbersImageList") return DigitCell(i);
  return {};
}

}  // namespace vantrel::skingen
