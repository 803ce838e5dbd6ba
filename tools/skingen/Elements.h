// Controls that several windows of the default skin share, so the four
// windows read as one product: title bars and their buttons, four-state
// toggles with a lamp, labelled push buttons, slider knobs, lamps with LCD
// lettering and the size grip.
#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "skingen/Art.h"

namespace vantrel::skingen {

enum class TitleGlyph { Menu, Minimize, Close, Window };

// A title bar of width x height: ridges left and right of a centred title.
// `sockets` are the x positions of 9 x 9 buttons that sit on the bar; each
// gets a recessed seat. titleLeft < 0 centres the title.
struct TitleBarSpec {
  int width = 0;
  int height = 15;
  std::string title;
  std::vector<int> sockets;
  int ridgeFrom = 0;  // ridges run from ridgeFrom to ridgeTo (inclusive)
  int ridgeTo = -1;
  bool leftEdge = true;   // the window's outer edge is part of this piece
  bool rightEdge = true;
};
QImage TitleBar(const TitleBarSpec& spec, bool active, const Palette& p = GraphitePalette());

QImage TitleButton(TitleGlyph glyph, bool pressed, const Palette& p = GraphitePalette());

// Four-state toggle: state 0 off, 1 off and pressed, 2 on, 3 on and pressed.
QImage ToggleButton(int width, int height, const std::string& label, int state,
                    const Palette& p = GraphitePalette());

// A push button with a tiny label; a leading '+' or '-' is drawn in the accent.
QImage LabelButton(int width, int height, const std::string& label, bool pressed,
                   const Palette& p = GraphitePalette());

// Text in the small font at (x, y) of the glyph cell's top-left pixel row
// (the font's 7 rows above the baseline start at y); returns the width.
int SmallText(QImage& img, int x, int y, const std::string& text, const QColor& c);
int SmallTextWidth(const std::string& text);

// A size grip in the bottom-right corner of box: three diagonal ridges.
void SizeGrip(QImage& img, int right, int bottom, int size, const Palette& p = GraphitePalette());

}  // namespace vantrel::skingen
