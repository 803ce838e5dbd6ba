// The equalizer window's pictures and the equalizer display's bars, meter
// frames and colour tables.
#include <algorithm>
#include <cstdlib>

#include "skingen/Art.h"
#include "skingen/Elements.h"
#include "skingen/Layout.h"
#include "skingen/PieceArt.h"
#include "skingen/PixelFont.h"

namespace vantrel::skingen {

using namespace palette;
namespace E = layout::eq;

namespace {

// Colour of level k of 0..top: dim accent at the bottom, bright at the top.
QColor LevelColour(int k, int top) {
  const double t = double(k) / top;
  if (t < 0.65) return Mix(kAccentDim, kAccent, t / 0.65);
  return Mix(kAccent, kAccentBright, (t - 0.65) / 0.35);
}

QImage EqualizerBackground() {
  QImage img(300, 130, QImage::Format_RGB32);
  BrushedMetal(img, img.rect(), kMetal, 300, 23);
  Edge(img, img.rect(), kBevelLight, kOutline);

  SunkenWell(img, QRect(74, 15, 158, 39), kLcdBack);

  // Slider bank: the ten bands share one recess, the preamp has its own.
  SunkenWell(img, QRect(61, 55, 185, 69), kRecess);
  SunkenWell(img, QRect(261, 55, 21, 69), kRecess);
  for (int x = 62; x <= 244; x += 2) Pixel(img, x, 90, kLabelDim);
  for (int x = 62; x <= 244; x += 4) {
    Pixel(img, x, 63, Shade(kRecess, 16));
    Pixel(img, x, 117, Shade(kRecess, 16));
  }
  for (int x = 262; x <= 280; x += 2) Pixel(img, x, 90, kLabelDim);
  Tiny(img, 55, 61, "+", kLabel);
  Tiny(img, 55, 88, "0", kLabel);
  Tiny(img, 55, 115, "-", kLabel);

  const char* bands[10] = {"31", "62", "125", "250", "500", "1K", "2K", "4K", "8K", "16K"};
  for (int n = 1; n <= 10; ++n) {
    const PieceRect b = E::Band(n);
    const std::string label = bands[n - 1];
    Tiny(img, b.x + 6 - TinyTextWidth(label) / 2, 124, label, kLabel);
  }
  Tiny(img, E::kPreAmp.x + 6 - TinyTextWidth("PRE") / 2, 124, "PRE", kLabel);

  // Level meter glass, with its two channels named underneath.
  SunkenWell(img, QRect(19, 55, 34, 69), kLcdBack);
  Tiny(img, 26, 124, "L", kLabel);
  Tiny(img, 43, 124, "R", kLabel);

  TinyEngraved(img, 244, 20, "10 BAND", kLabelDim);
  return img;
}

QImage EqualizerTitleBar(bool active) {
  TitleBarSpec spec;
  spec.width = 300;
  spec.title = "VANTREL EQUALIZER";
  spec.sockets = {E::kMainMenu.x, E::kClose.x};
  spec.ridgeFrom = 16;
  spec.ridgeTo = 283;
  return TitleBar(spec, active);
}

QImage BandKnob(bool pressed) {
  QImage img(11, 11, QImage::Format_RGB32);
  const int o = ButtonFace(img, img.rect(), pressed);
  HLine(img, 2 + o, 7 + o, 4 + o, pressed ? kAccent : kShadow);
  HLine(img, 2 + o, 7 + o, 5 + o, pressed ? kAccentBright : kAccent);
  if (!pressed) HLine(img, 2, 7, 6, Shade(kFaceTop, 10));
  return img;
}

// Frame k of a band track: filled from the centre (flat) towards the knob,
// whose middle stands at row 59 - 2k for frame k of 0..27.
QImage BandTrack(int frame) {
  QImage img(13, 65, QImage::Format_RGB32);
  img.fill(kRecess);
  SunkenWell(img, QRect(4, 1, 5, 63), Shade(kRecess, -6));
  HLine(img, 1, 2, 32, kLabelDim);
  HLine(img, 10, 11, 32, kLabelDim);
  const int knobMiddle = 59 - 2 * frame;
  const int from = std::min(knobMiddle, 32);
  const int to = std::max(knobMiddle, 32);
  for (int y = from; y <= to; ++y) {
    if (y < 2 || y > 62) continue;
    const double t = std::abs(y - 32) / 30.0;
    HLine(img, 5, 7, y, Mix(kAccentDim, kAccent, 0.45 + 0.55 * t));
    Pixel(img, 6, y, Mix(kAccent, kAccentBright, 0.6 * t));
  }
  return img;
}

QImage DiagramBackground(bool scope) {
  QImage img(156, 37, QImage::Format_RGB32);
  img.fill(kLcdBack);
  if (!scope) {
    for (int x = 0; x < 156; x += 2) Pixel(img, x, 18, kLcdGhost);
    for (int i = 0; i < 10; ++i) {
      for (int y = 1; y < 36; y += 3) Pixel(img, 6 + 16 * i, y, kLcdGhost);
    }
    return img;
  }
  // Two panes, left and right channel, each with its zero line.
  for (int x = 2; x <= 65; x += 2) Pixel(img, x, 17, kLcdGhost);
  for (int x = 90; x <= 153; x += 2) Pixel(img, x, 17, kLcdGhost);
  for (int y = 1; y < 36; y += 2) {
    Pixel(img, 0, y, kLcdGhost);
    Pixel(img, 67, y, kLcdGhost);
    Pixel(img, 88, y, kLcdGhost);
    Pixel(img, 155, y, kLcdGhost);
  }
  Tiny(img, 72, 15, "L", kLcdGhost);
  Tiny(img, 81, 15, "R", kLcdGhost);
  return img;
}

QImage PreAmpLine() {
  QImage img(152, 1, QImage::Format_RGB32);
  img.fill(kLcdBack);
  for (int x = 0; x < 152; ++x) {
    if (x % 4 < 2) Pixel(img, x, 0, Mix(kAccentDim, kAccent, 0.5));
  }
  return img;
}

QImage ColourEntry(const QColor& c) {
  QImage img(1, 1, QImage::Format_RGB32);
  img.fill(c);
  return img;
}

// A ladder of 1-pixel rungs two rows apart, from bottomRung up, the lowest
// `lit` of them lit: the band bars (heights 0..17) and the level meter
// (levels 0..31).
QImage Ladder(int width, int height, int bottomRung, int rungs, int lit) {
  QImage img(width, height, QImage::Format_RGB32);
  img.fill(kLcdBack);
  for (int j = 0; j < rungs; ++j) {
    HLine(img, 1, width - 2, bottomRung - 2 * j, j < lit ? LevelColour(j, rungs - 1) : kLcdGhost);
  }
  return img;
}

}  // namespace

QImage PaintEqualizerPiece(const SkinPiece& p) {
  const std::string& t = p.target;
  const int i = p.index;
  if (t == "EQMainImage") return EqualizerBackground();
  if (t == "EQTitleBarImageList") return EqualizerTitleBar(i == 0);
  if (t == "EQTitleBarButtonsImageList") return TitleButton(i < 2 ? TitleGlyph::Menu : TitleGlyph::Close, i % 2 == 1);
  if (t == "EQBandButtonImageList") return BandKnob(i == 1);
  if (t == "EQBandsImageList") return BandTrack(i);
  if (t == "EQPresetsButtonImageList") return LabelButton(44, 12, "PRESETS", i == 1);
  if (t == "EQOnButtonImageList") return ToggleButton(25, 12, "ON", i);
  if (t == "EQAutoButtonImageList") return ToggleButton(33, 12, "AUTO", i);
  if (t == "EQDiagramImageList") return DiagramBackground(i == 1);
  if (t == "EQDiagramPreAmpLine") return PreAmpLine();
  if (t == "EQSpectrumColors") return ColourEntry(LevelColour(i, 32));
  if (t == "EQScopeColors") return ColourEntry(Mix(kAccent, kAccentBright, std::abs(i - 16) / 16.0));
  if (t == "EQVisualEffectsImageList") return Ladder(15, 33, 32, 17, i);
  if (t == "EQVisualEffectsVolLevelImageList") return Ladder(13, 65, 63, 31, i);
  return {};
}

}  // namespace vantrel::skingen
