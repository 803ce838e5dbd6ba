// The deck's pictures: background, title bar, transport buttons, toggles,
// lamps and the three sliders.
#include <cmath>

#include "skingen/Art.h"
#include "skingen/Elements.h"
#include "skingen/Layout.h"
#include "skingen/PieceArt.h"
#include "skingen/PixelFont.h"

namespace vantrel::skingen {

using namespace palette;
namespace D = layout::deck;

namespace {

QRect Q(const PieceRect& r) { return QRect(r.x, r.y, r.w, r.h); }

// Spreads count ticks from y0 to y1, both included; count must be at least 2 because count - 1
// divides. With 31, 81 and 5 the rows are 31, 43, 56, 68 and 81. HLine includes both ends, so long
// ticks are 4 pixels and short ones 2.
void Scale(QImage& img, int x, int y0, int y1, int count, bool longEnds) {
  for (int i = 0; i < count; ++i) {
    const int y = y0 + (y1 - y0) * i / (count - 1);
    const bool end = i == 0 || i == count - 1;
    HLine(img, x, x + (end && longEnds ? 3 : 1), y, kLabelDim);
  }
}

// Each hole is a dark pixel with a light one below right, and every second row is shifted by one.
// The light pixel may land one pixel outside r.
void SpeakerGrille(QImage& img, const QRect& r) {
  for (int y = r.top(); y <= r.bottom(); y += 3) {
    const int shift = ((y - r.top()) / 3) % 2 ? 1 : 0;
    for (int x = r.left() + shift; x <= r.right(); x += 3) {
      Pixel(img, x, y, kOutline);
      Pixel(img, x + 1, y + 1, Shade(kMetal, 16));
    }
  }
}

void Emblem(QImage& img, int cx, int top) {
  // A chevron in the accent over the maker's name.
  for (int i = 0; i < 6; ++i) {
    Pixel(img, cx - 6 + i, top + i, kAccent);
    Pixel(img, cx - 5 + i, top + i, kAccent);
    Pixel(img, cx + 6 - i, top + i, kAccent);
    Pixel(img, cx + 5 - i, top + i, kAccent);
    Pixel(img, cx - 6 + i, top + i + 1, kAccentDim);
    Pixel(img, cx + 6 - i, top + i + 1, kAccentDim);
  }
  const std::string name = "VANTREL";
  TinyEngraved(img, cx - TinyTextWidth(name) / 2, top + 10, name, kLabel);
}

QImage DeckBackground() {
  QImage img(300, 130, QImage::Format_RGB32);
  // Must come first: it covers the whole image, and the edge, wells and lettering are laid over
  // it.
  BrushedMetal(img, img.rect(), kMetal, 300, 11);
  Edge(img, img.rect(), kBevelLight, kOutline);

  // Seat of the four toggles.
  Fill(img, QRect(0, 15, 55, 64), kRecess);
  HLine(img, 0, 55, 79, Shade(kMetal, 18));

  // The display glass: song texts, status, times, rates and channel lamps.
  LcdPanel(img, QRect(55, 15, 196, 56));
  Tiny(img, 152, 60, "KBPS", kAccentDim);
  Tiny(img, 233, 60, "KHZ", kAccentDim);
  Tiny(img, 191, 47, "/", kAccentDim);

  // The file-type lamps sit in one recessed strip.
  SunkenWell(img, QRect(57, 71, 186, 18), kRecess);

  // Volume column: engraved label and a scale on both sides of the track.
  TinyEngraved(img, 266, 20, "VOL", kLabel);
  Scale(img, 260, 31, 81, 5, true);
  Scale(img, 280, 31, 81, 5, true);
  // Balance label with its two ends.
  TinyEngraved(img, 246, 89, "L", kLabelDim);
  TinyEngraved(img, 266, 89, "BAL", kLabel);
  TinyEngraved(img, 293, 89, "R", kLabelDim);

  // Transport strip.
  SunkenWell(img, QRect(56, 107, 188, 22), kRecess);

  Emblem(img, 28, 90);
  SpeakerGrille(img, QRect(249, 114, 46, 12));
  return img;
}

// Painted once, on the first call, then shared by MainImage and the slider tracks that cut their
// slices from it.
const QImage& CachedDeckBackground() {
  static const QImage img = DeckBackground();
  return img;
}

// Copies the part of the background that a slider track covers, so the pixels around its groove
// match the deck where the track is placed.
QImage BackgroundUnder(const PieceRect& r) { return CachedDeckBackground().copy(Q(r)); }

QImage DeckTitleBar(bool active) {
  TitleBarSpec spec;
  spec.width = 300;
  spec.title = "VANTREL AUDIO PLAYER";
  // Seats come from the buttons' own layout positions, so moving a button there moves its seat and
  // the gap in the ridges.
  spec.sockets = {D::kMainMenu.x, D::kMinimize.x, D::kClose.x};
  spec.ridgeFrom = 16;
  spec.ridgeTo = 272;
  return TitleBar(spec, active);
}

// o is the shift ButtonFace returned. The shadow goes down before the icon so that the icon covers
// it; a pressed button has none.
void IconShadowed(QImage& img, int o, bool pressed, void (*draw)(QImage&, int, int, const QColor&)) {
  if (!pressed) draw(img, 1, 1, kShadow);
  draw(img, o, o, pressed ? kAccentBright : kLabelBright);
}

// A triangle 7 high is 4 wide, so the bar at 10 to 11 and the tips at 12 and 16 fill columns 10 to
// 19, the middle of a 30-pixel button. DrawForward mirrors this.
void DrawBackward(QImage& img, int dx, int dy, const QColor& c) {
  Fill(img, QRect(10 + dx, 6 + dy, 2, 7), c);
  TriangleLeft(img, 12 + dx, 6 + dy, 7, c);
  TriangleLeft(img, 16 + dx, 6 + dy, 7, c);
}
void DrawPlay(QImage& img, int dx, int dy, const QColor& c) { TriangleRight(img, 13 + dx, 5 + dy, 9, c); }
void DrawPause(QImage& img, int dx, int dy, const QColor& c) {
  Fill(img, QRect(11 + dx, 5 + dy, 3, 9), c);
  Fill(img, QRect(16 + dx, 5 + dy, 3, 9), c);
}
void DrawStop(QImage& img, int dx, int dy, const QColor& c) { Fill(img, QRect(11 + dx, 6 + dy, 8, 8), c); }
void DrawForward(QImage& img, int dx, int dy, const QColor& c) {
  TriangleRight(img, 10 + dx, 6 + dy, 7, c);
  TriangleRight(img, 14 + dx, 6 + dy, 7, c);
  Fill(img, QRect(18 + dx, 6 + dy, 2, 7), c);
}
void DrawEject(QImage& img, int dx, int dy, const QColor& c) {
  TriangleUp(img, 10 + dx, 5 + dy, 9, c);
  Fill(img, QRect(10 + dx, 11 + dy, 9, 2), c);
}

QImage TransportButton(int button, bool pressed) {
  using Draw = void (*)(QImage&, int, int, const QColor&);
  // The order is that of the buttons in the image list, two pictures per button; button must be 0
  // to 5.
  static const Draw kIcons[6] = {DrawBackward, DrawPlay, DrawPause, DrawStop, DrawForward, DrawEject};
  QImage img(30, 20, QImage::Format_RGB32);
  const int o = ButtonFace(img, img.rect(), pressed);
  IconShadowed(img, o, pressed, kIcons[button]);
  return img;
}

QImage FileTypeLamp(const std::string& label, bool on) {
  QImage img(60, 16, QImage::Format_RGB32);
  img.fill(kLcdBack);
  Outline(img, img.rect(), kOutline);
  const int tw = SmallTextWidth(label);
  // The lamp and its gap put 9 pixels before the letters, so shifting them right by 4 centres the
  // pair as a whole.
  const int x = (60 - tw) / 2 + 4;
  const int y = 4;
  const QRect lamp(x - 9, 6, 5, 4);
  if (on) {
    // A soft halo around the lit letters.
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (dx != 0 || dy != 0) SmallText(img, x + dx, y + dy, label, Mix(kLcdBack, kAccentDim, 0.55));
      }
    }
    SmallText(img, x, y, label, kLcdText);
    Fill(img, lamp, kAccent);
    HLine(img, lamp.left() + 1, lamp.right() - 1, lamp.top() + 1, kAccentBright);
  } else {
    SmallText(img, x, y, label, kLcdGhost);
    Fill(img, lamp, kLcdGhost);
  }
  return img;
}

// Track frames show the part of the travel up to the knob filled with the
// accent; frame i stands for the value 4 i (26 frames over 0..100).
QImage VolumeTrack(int frame) {
  QImage img = BackgroundUnder(D::kVolume);
  const QRect groove(4, 1, 5, 53);
  SunkenWell(img, groove, kRecess);
  // The 5-pixel knob travels 50 of the 55 rows and the fill starts at its middle. Frame 10 stands
  // for 40: knobTop = 50 * 60 / 100 = 30, so rows 32 to 52 are lit.
  const int knobTop = (55 - 5) * (100 - 4 * frame) / 100;
  const int fillTop = knobTop + 2;
  // Frame 0 needs its own test, since fillTop is then 52 and one row would still light up.
  for (int y = fillTop; y <= 52 && frame > 0; ++y) {
    const double t = double(52 - y) / 50.0;
    HLine(img, 5, 7, y, Mix(kAccentDim, kAccent, 0.35 + 0.65 * t));
    Pixel(img, 6, y, Mix(kAccent, kAccentBright, t * 0.6));
  }
  return img;
}

// The slim knob of the volume slider, lying flat; the balance knob is the
// same knob standing up.
QImage SlimKnob(bool pressed) {
  // A new QImage has undefined pixels; the outline and rows 1 to 3 across columns 1 to 9 cover
  // them all.
  QImage img(11, 5, QImage::Format_RGB32);
  Outline(img, img.rect(), kOutline);
  HLine(img, 1, 9, 1, pressed ? Shade(kFaceBottom, -6) : kBevelLight);
  HLine(img, 1, 9, 2, pressed ? Shade(kFaceBottom, -10) : kFaceTop);
  HLine(img, 1, 9, 3, pressed ? Shade(kFaceTop, -8) : Shade(kFaceBottom, -14));
  HLine(img, 3, 7, 2, pressed ? kAccentBright : kAccent);
  return img;
}

QImage BalanceTrack(int frame) {
  QImage img = BackgroundUnder(D::kBalance);
  const QRect groove(2, 4, 51, 5);
  SunkenWell(img, groove, kRecess);
  // The farther from the centre, the brighter the groove.
  if (frame > 0) {
    const QColor c = Mix(kAccentDim, kAccent, double(frame) / D::kSliderLastFrame);
    // Shrinking the rectangle by one keeps the well's edge visible. The weight grows with the
    // frame: 0.61 at frame 10 and 1.0 at frame 25.
    Fill(img, groove.adjusted(1, 1, -1, -1), Mix(kRecess, c, 0.35 + 0.65 * frame / 25.0));
  }
  // The groove spans columns 2 to 52, so its middle is 27; this line and the next mark it above
  // and below.
  VLine(img, 27, 1, 2, kLabel);
  VLine(img, 27, 10, 11, kLabel);
  return img;
}

// Mirrors along the main diagonal instead of rotating, so the light edge on top becomes the light
// edge on the left and the knob still reads as lit from the top left.
QImage Transposed(const QImage& src) {
  QImage out(src.height(), src.width(), QImage::Format_RGB32);
  for (int y = 0; y < src.height(); ++y) {
    for (int x = 0; x < src.width(); ++x) out.setPixel(y, x, src.pixel(x, y));
  }
  return out;
}

QImage PositionTrack(int frame) {
  QImage img = BackgroundUnder(D::kPosBar);
  const QRect groove(1, 5, 182, 5);
  SunkenWell(img, groove, kRecess);
  // 158 is the knob's travel, 184 - 26, and 13 is half its width, so the marks run from 13 to 171,
  // where the knob's centre stands at each tenth.
  for (int i = 0; i <= 10; ++i) Pixel(img, 13 + 158 * i / 10, 12, kLabelDim);
  if (frame > 0) {
    // Frame 10 gives 158 * 40 / 100 = 63, so the fill ends at 76, under the middle of the knob.
    const int knobLeft = (184 - 26) * 4 * frame / 100;
    const int fillEnd = knobLeft + 13;
    for (int x = 2; x <= fillEnd && x <= 181; ++x) {
      const double t = double(x - 2) / 179.0;
      VLine(img, x, 6, 8, Mix(kAccentDim, kAccent, 0.4 + 0.6 * t));
      Pixel(img, x, 7, Mix(kAccent, kAccentBright, 0.5 * t));
    }
  }
  return img;
}

QImage PositionKnob(bool pressed) {
  QImage img(26, 9, QImage::Format_RGB32);
  const int o = ButtonFace(img, img.rect(), pressed);
  for (int i = 0; i < 3; ++i) {
    const int x = 10 + 3 * i + o;
    VLine(img, x, 2 + o, 5 + o, pressed ? kAccentBright : kShadow);
    if (!pressed) VLine(img, x + 1, 2, 5, Shade(kFaceTop, 14));
  }
  return img;
}

QImage ChannelLamp(const std::string& label, bool lit) {
  QImage img(32, 13, QImage::Format_RGB32);
  img.fill(kLcdBack);
  TinyCentered(img, img.rect(), label, lit ? kLcdText : kLcdGhost);
  return img;
}

QImage PlayStateLamp(int state) {
  QImage img(9, 9, QImage::Format_RGB32);
  img.fill(kLcdBack);
  switch (state) {
    case 0: TriangleRight(img, 2, 1, 7, kLcdText); break;
    case 1:
      Fill(img, QRect(2, 1, 2, 7), kLcdText);
      Fill(img, QRect(5, 1, 2, 7), kLcdText);
      break;
    case 2: Fill(img, QRect(2, 2, 5, 5), kLcdText); break;
    default: Fill(img, QRect(2, 2, 5, 5), kLcdGhost); break;
  }
  return img;
}

QImage TransmissionLamp(bool lit) {
  // The right column stays dark: the play-state lamp starts on it.
  QImage img(3, 9, QImage::Format_RGB32);
  img.fill(kLcdBack);
  Fill(img, QRect(0, 2, 2, 5), lit ? kLcdText : kLcdGhost);
  return img;
}

}  // namespace

// Picks the painter by image list name and splits the index into item and state. An unknown name
// gives a null image; the index is used as it comes, so callers must keep it within the list.
QImage PaintDeckPiece(const SkinPiece& p) {
  const std::string& t = p.target;
  const int i = p.index;
  if (t == "MainImage") return CachedDeckBackground();
  if (t == "TitleBarImageList") return DeckTitleBar(i == 0);
  if (t == "TitleBarButtonsImageList") {
    const TitleGlyph glyphs[3] = {TitleGlyph::Menu, TitleGlyph::Minimize, TitleGlyph::Close};
    return TitleButton(glyphs[i / 2], i % 2 == 1);
  }
  // Even is up and odd is pressed: index 5 is the pause button, pressed.
  if (t == "PlayerMainButtonsImageList") return TransportButton(i / 2, i % 2 == 1);
  if (t == "RepeatButtonImageList") return ToggleButton(55, 16, "REPEAT", i);
  if (t == "ShuffleButtonImageList") return ToggleButton(55, 16, "SHUFFLE", i);
  if (t == "EQPLButtonImageList") return ToggleButton(55, 16, i < 4 ? "EQUALIZER" : "PLAYLIST", i % 4);
  if (t == "MP3MODCDImageList") {
    const char* labels[3] = {"MP3", "MOD", "CD"};
    // Each label has four pictures, the first two dark and the last two lit: index 6 is MOD, lit.
    return FileTypeLamp(labels[i / 4], i % 4 >= 2);
  }
  if (t == "VolumeImageList") return VolumeTrack(i);
  // Here index 0 is the pressed knob, while PosBarButtonImageList has it at 1.
  if (t == "VolumeButtonImageList") return SlimKnob(i == 0);
  if (t == "BalanceImageList") return BalanceTrack(i);
  if (t == "BalanceButtonImageList") return Transposed(SlimKnob(i == 0));
  if (t == "PosBarImageList") return PositionTrack(i);
  if (t == "PosBarButtonImageList") return PositionKnob(i == 1);
  if (t == "MonoStereoButtonImageList") return ChannelLamp(i < 2 ? "STEREO" : "MONO", i % 2 == 0);
  if (t == "PlayPauseStateImageList") return PlayStateLamp(i);
  if (t == "TransmissionImageList") return TransmissionLamp(i == 0);
  return {};
}

}  // namespace vantrel::skingen
