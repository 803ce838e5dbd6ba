// The Winamp-format equalizer and the two frame windows (the playlist editor
// and the external visuals window). The frames are tiles: everything that
// repeats along x has the grain of the tile width, everything along y is
// per-row streaks, so tiles meet without seams.
#include <algorithm>
#include <cstdlib>

#include "skingen/Elements.h"
#include "skingen/Layout.h"
#include "skingen/PixelFont.h"
#include "skingen/PlaylistText.h"
#include "skingen/WinampArt.h"

namespace vantrel::skingen {

namespace W = layout::winamp;
namespace E = layout::winamp::eq;
namespace F = layout::winamp::frame;

namespace {

// Turns one table entry into a freshly drawn image. PaintWinampFramePiece finds the sheet's file
// name and hands the piece to one of three dispatchers (equalizer, playlist, visuals), which match
// its target name and read its index as a state or frame number. The helpers below them draw a
// base first and lay edges, wells, keys and text over it, so their drawing order matters. They
// share no changing state: colours come from the amber palette through P(), and tiles of one bar
// agree because they are given the same seed.
const Palette& P() { return AmberPalette(); }

// ---- equalizer --------------------------------------------------------------

QImage EqualizerBackground() {
  const Palette& p = P();
  QImage img = WinampWindowBody(133);

  // The display's glass.
  SunkenWell(img, QRect(E::kDiagram.x - 2, E::kDiagram.y - 2, E::kDiagram.w + 4, E::kDiagram.h + 4), WinampGlass(), p);

  // Slider seats: the preamp on its own, the ten bands in one.
  SunkenWell(img, QRect(18, 36, 20, 67), p.recess, p);
  // The well covers rows 36 to 102, so row 69, with 33 rows on either side, is its middle and
  // carries the flat line. The dots run from 76 to 256, which leaves the edge columns 75 and 257
  // untouched.
  SunkenWell(img, QRect(75, 36, 183, 67), p.recess, p);
  // The flat line across the bank, and the ends of the range.
  for (int x = 76; x <= 256; x += 2) Pixel(img, x, 69, p.labelDim);
  TinyEngraved(img, 44, 39, "+12", p.labelDim, p);
  TinyEngraved(img, 52, 67, "0", p.labelDim, p);
  TinyEngraved(img, 48, 94, "-12", p.labelDim, p);

  const char* bands[10] = {"31", "62", "125", "250", "500", "1K", "2K", "4K", "8K", "16K"};
  for (int n = 1; n <= 10; ++n) {
    // E::Band is asked for bands 1 to 10 while the label array starts at 0, hence the n - 1 for
    // the text.
    const PieceRect band = E::Band(n);
    const std::string label = bands[n - 1];
    // Column 7 is the middle of a 14-pixel slider. Half the text width is taken off it with
    // integer division, so an 11-pixel label starts at band.x + 2.
    Tiny(img, band.x + 7 - TinyTextWidth(label) / 2, 106, label, p.label);
  }
  Tiny(img, E::kPreAmp.x + 7 - TinyTextWidth("PRE") / 2, 106, "PRE", p.label);
  return img;
}

QImage EqualizerTitleBar(bool active) {
  TitleBarSpec spec;
  spec.width = 275;
  spec.height = 14;
  spec.title = "EQUALIZER";
  spec.sockets = {E::kCloseX};
  spec.ridgeFrom = 8;
  spec.ridgeTo = 250;
  return TitleBar(spec, active, P());
}

// Band frame k of 28 over the recess: lit from the flat middle towards the
// knob, whose middle stands at row 5 + 52 (27 - k) / 27.
QImage BandFrame(int frame) {
  const Palette& p = P();
  QImage img(14, 63, QImage::Format_RGB32);
  img.fill(p.recess);
  SunkenWell(img, QRect(5, 1, 4, 61), Shade(p.recess, -6), p);
  const int middle = 31;
  // The product comes before the division because (27 - frame) / 27 alone would be 0 for every
  // frame but 0. With the 52 rows of travel, frame 0 gives row 57, frame 13 gives 5 + 728 / 27 =
  // 31, the flat middle, and frame 27 gives row 5.
  const int knob = 5 + (63 - E::kKnobSize) * (27 - frame) / 27;
  // The knob may stand on either side of the middle, so min and max put the ends in order. Frame
  // 13 still lights one row, the middle itself.
  for (int y = std::min(knob, middle); y <= std::max(knob, middle); ++y) {
    if (y < 2 || y > 60) continue;
    // The light grows with the distance from the middle: the mix is 0.4 at row 31, and at row 57 t
    // is 26 / 29, about 0.9, for a mix of about 0.94.
    const double t = std::abs(y - middle) / 29.0;
    HLine(img, 6, 7, y, Mix(p.accentDim, p.accent, 0.4 + 0.6 * t));
  }
  // These two ticks mark the flat position on both sides of the groove, which takes columns 5 to
  // 8.
  HLine(img, 1, 3, middle, p.labelDim);
  HLine(img, 10, 12, middle, p.labelDim);
  return img;
}

// The offset returned by ButtonFace is added to the mark's coordinates, so the mark moves with the
// face. Only the released knob gets a shadow row under the mark.
QImage BandKnob(bool pressed) {
  const Palette& p = P();
  QImage img(11, 11, QImage::Format_RGB32);
  const int o = ButtonFace(img, img.rect(), pressed, p);
  HLine(img, 2 + o, 7 + o, 5 + o, pressed ? p.accentBright : p.accent);
  if (!pressed) HLine(img, 2, 7, 6, p.shadow);
  return img;
}

// The display's background: the glass with the flat line and the band columns.
QImage DiagramBackground() {
  const Palette& p = P();
  QImage img(E::kDiagram.w, E::kDiagram.h, QImage::Format_RGB32);
  img.fill(WinampGlass());
  const QColor grid = Mix(WinampGlass(), p.lcdGhost, 0.7);
  // Dots on every third column mark the flat line; a display of 19 rows has it on row 9.
  for (int x = 0; x < img.width(); x += 3) Pixel(img, x, img.height() / 2, grid);
  for (int i = 0; i < 10; ++i) {
    // The columns use the curve's own left edge and spacing, so they stand where the bands' points
    // are. Starting at row 1 gives rows 1, 4, 7, 10 and so on, which pass by row 9.
    for (int y = 1; y < img.height(); y += 3) Pixel(img, E::kCurveLeft + E::kCurveSpacing * i, y, grid);
  }
  return img;
}

// A single row of dashes, two pixels on and two off: columns 0, 1, 4, 5, 8, 9 are lit. The gaps
// keep the colour of the glass, so the row blends into the display.
QImage PreAmpLine() {
  QImage img(E::kDiagram.w, 1, QImage::Format_RGB32);
  img.fill(WinampGlass());
  for (int x = 0; x < img.width(); ++x) {
    if (x % 4 < 2) Pixel(img, x, 0, P().accentDim);
  }
  return img;
}

// ---- frames -------------------------------------------------------------------

enum class TitlePart { Left, Middle, Fill, Right };

// A frame window's title piece, with the buttons that are their spots on it
// drawn in (the close button on the right piece, the visuals window's main
// menu on the left one).
QImage FrameTitle(TitlePart part, int width, const std::string& title, bool active, bool mainMenu) {
  TitleBarSpec spec;
  spec.width = width;
  spec.height = F::kTop;
  // Only the outer pieces get a window edge and only the middle one gets the text. An edge on the
  // fill would show up again at each repeat.
  spec.leftEdge = part == TitlePart::Left;
  spec.rightEdge = part == TitlePart::Right;
  if (part == TitlePart::Middle) spec.title = title;
  if (part == TitlePart::Left && mainMenu) spec.sockets = {F::kMainMenuX};
  if (part == TitlePart::Right) spec.sockets = {F::kCloseX};
  QImage img = TitleBar(spec, active, P());
  // Copies a 9 by 9 button pixel by pixel to the shared button row. It must run after TitleBar,
  // which makes the image, and x has to be the socket's own position.
  const auto put = [&](const QImage& button, int x) {
    for (int y = 0; y < 9; ++y) {
      for (int bx = 0; bx < 9; ++bx) img.setPixel(x + bx, F::kButtonY + y, button.pixel(bx, y));
    }
  };
  if (part == TitlePart::Right) put(TitleButton(TitleGlyph::Close, false, P()), F::kCloseX);
  if (part == TitlePart::Left && mainMenu) put(TitleButton(TitleGlyph::Menu, false, P()), F::kMainMenuX);
  return img;
}

// Works for both windows because it looks for the common part of the target name. The middle piece
// has indices 0 (active) and 1. The others pair up as part i / 2 and state i % 2: index 3 is the
// inactive fill. The index must stay within 0 to 5, as parts has three entries.
QImage TitlePiece(const SkinPiece& piece, const std::string& title, bool mainMenu) {
  const int i = piece.index;
  if (piece.target.find("TitleBarMainImageList") != std::string::npos) {
    return FrameTitle(TitlePart::Middle, 100, title, i == 0, mainMenu);
  }
  const TitlePart parts[3] = {TitlePart::Left, TitlePart::Fill, TitlePart::Right};
  return FrameTitle(parts[i / 2], 25, title, i % 2 == 0, mainMenu);
}

// The bottom bar: the light edge of the content well on top, the window's
// dark edge at the bottom.
QImage BottomBar(int width, bool leftEdge, bool rightEdge, std::uint32_t seed) {
  const Palette& p = P();
  QImage img(width, F::kBottom, QImage::Format_RGB32);
  // The grain length stays 25 whatever the width. The widths asked for (25, 75, 125 and 150) are
  // multiples of it, so pieces with one seed can stand side by side.
  BrushedMetal(img, img.rect(), p.metal, 25, seed);
  HLine(img, 0, width - 1, 0, p.bevelLight);
  HLine(img, 0, width - 1, F::kBottom - 1, p.outline);
  // The left line stops a row short to keep the dark bottom row whole, and the right line starts
  // at row 1 to keep the light top row whole.
  if (leftEdge) VLine(img, 0, 0, F::kBottom - 2, p.bevelLight);
  if (rightEdge) VLine(img, width - 1, 1, F::kBottom - 1, p.outline);
  return img;
}

// The edge lies one pixel outside r, so the text keeps the full rectangle; r needs a free pixel on
// every side.
void TextGlass(QImage& img, const PieceRect& r) {
  Fill(img, QRect(r.x, r.y, r.w, r.h), WinampGlass());
  Edge(img, QRect(r.x - 1, r.y - 1, r.w + 2, r.h + 2), P().bevelDark, Shade(P().metal, 28));
}

// Copies without blending or clipping, so the part must fit into img at x, y.
void PutImage(QImage& img, int x, int y, const QImage& part) {
  for (int py = 0; py < part.height(); ++py) {
    for (int px = 0; px < part.width(); ++px) img.setPixel(x + px, y + py, part.pixel(px, py));
  }
}

// A menu toggle: a raised key with an up arrow over its name.
QImage MenuToggle(const std::string& label) {
  const Palette& p = P();
  QImage img(22, 18, QImage::Format_RGB32);
  ButtonFace(img, img.rect(), false, p);
  TriangleUp(img, 8, 3, 5, p.accent);
  TinyEngraved(img, (22 - TinyTextWidth(label)) / 2, 10, label, p.labelBright, p);
  return img;
}

// The side tiles contain strips of the list itself. Taking their colour from the playlist's colour
// settings keeps them equal to the list's normal background.
QColor ListBack() { return QColor::fromRgb(WinColorToQRgb(WinampPlaylistColours().normalBack)); }

QImage PlaylistSide(bool right) {
  const Palette& p = P();
  QImage img(F::kPLSide, 29, QImage::Format_RGB32);
  BrushedMetal(img, img.rect(), p.metal, 25, right ? 141 : 143);
  // The left tile is metal up to kListLeft and list from there on. Every line runs through all 29
  // rows, so the tile can repeat downwards without a break.
  if (!right) {
    VLine(img, 0, 0, 28, p.bevelLight);
    VLine(img, F::kListLeft - 1, 0, 28, p.shadow);
    Fill(img, QRect(F::kListLeft, 0, F::kPLSide - F::kListLeft, 29), ListBack());
    return img;
  }
  // From left to right: the end of the list, the metal between two edge lines, the scroll groove
  // in the recess colour, and the window's dark edge in the last column.
  Fill(img, QRect(0, 0, F::kListIntoRight, 29), ListBack());
  VLine(img, F::kListIntoRight, 0, 28, Shade(p.metal, 26));
  VLine(img, F::kScrollX - 1, 0, 28, p.shadow);
  Fill(img, QRect(F::kScrollX, 0, F::kScrollWidth, 29), p.recess);
  VLine(img, F::kScrollX + F::kScrollWidth, 0, 28, Shade(p.metal, 26));
  VLine(img, F::kPLSide - 1, 0, 28, p.outline);
  return img;
}

QImage ScrollKnob(bool pressed) {
  const Palette& p = P();
  QImage img(8, 18, QImage::Format_RGB32);
  const int o = ButtonFace(img, img.rect(), pressed, p);
  // Three grip lines on rows 6, 8 and 10, moved by the face's offset when pressed.
  for (int k = 0; k < 3; ++k) HLine(img, 2 + o, 4 + o, 6 + 2 * k + o, pressed ? p.accentBright : p.accent);
  return img;
}

// The toggles are painted into the bar because the table gives them no pixels of their own, only
// spots on this piece.
QImage PlaylistBottomLeft() {
  QImage img = BottomBar(125, true, false, 151);
  const char* labels[4] = {"ADD", "REM", "SEL", "MISC"};
  for (int m = 0; m < 4; ++m) PutImage(img, F::kMenuToggleX[m], F::kMenuToggleY, MenuToggle(labels[m]));
  return img;
}

QImage PlaylistBottomRight() {
  QImage img = BottomBar(150, false, true, 151);
  TextGlass(img, F::kPLTextWindow);
  PutImage(img, F::kMenu5ToggleX, F::kMenuToggleY, MenuToggle("LIST"));
  // Column 148 and row 36 lie just inside the dark edge, which takes column 149 and the bottom
  // row.
  SizeGrip(img, 148, 36, 9, P());
  return img;
}

// Takes its height from the piece, so the gradient spans the whole strip, be it 54 rows for menu 1
// or 72 for the others.
QImage MenuStrip(int height) {
  const Palette& p = P();
  QImage img(3, height, QImage::Format_RGB32);
  VLine(img, 0, 0, height - 1, p.bevelLight);
  VGradient(img, QRect(1, 0, 1, height), p.accentBright, p.accentDim);
  VLine(img, 2, 0, height - 1, p.outline);
  return img;
}

QImage PlaylistPiece(const SkinPiece& piece) {
  const std::string& t = piece.target;
  const int i = piece.index;
  if (t == "PLTitleBarMainImageList" || t == "PLTitleBarRestImageList") return TitlePiece(piece, "PLAYLIST", false);
  if (t == "PLBottomExtraImage1") return BottomBar(25, false, false, 151);
  if (t == "PLBottomExtraImage2") return BottomBar(75, false, false, 151);
  if (t == "PLVerticalLeftImage") return PlaylistSide(false);
  if (t == "PLVerticalRightImage") return PlaylistSide(true);
  // Always the pressed picture: the released close button is already part of the right title
  // piece.
  if (t == "PLTitleBarButtonsImageList") return TitleButton(TitleGlyph::Close, true, P());
  if (t == "PLScrollButtonImageList") return ScrollKnob(i == 1);
  if (t == "PLBottomLeftImage") return PlaylistBottomLeft();
  if (t == "PLBottomRightImage") return PlaylistBottomRight();
  // This exact test must stay above the prefix test below, since the name also begins with
  // "PLMenu" and contains "Image" and would otherwise be drawn as a strip.
  if (t == "PLMenuButtonsImageList") {
    static const char* const kLabels[16] = {"+URL", "+DIR", "+FILE", "-ALL", "CROP", "-SEL", "MISC", "INV",
                                            "NONE", "ALL",  "SORT", "INFO",  "OPTS", "NEW",  "SAVE", "LOAD"};
    // Frames come in pairs of up and pressed, in the table's menu order: frame 9 is label 4,
    // "CROP", pressed. A change to the table's menus needs the same change in kLabels.
    return LabelButton(22, 18, kLabels[i / 2], i % 2 == 1, P());
  }
  if (t.rfind("PLMenu", 0) == 0 && t.find("Image") != std::string::npos) return MenuStrip(piece.rect.h);
  return {};
}

// ---- external visuals window -------------------------------------------------

QImage VisualsSide(int width, bool right) {
  const Palette& p = P();
  QImage img(width, 29, QImage::Format_RGB32);
  // These tiles are not 25 wide, so the grain length is the tile's own width.
  BrushedMetal(img, img.rect(), p.metal, width, right ? 161 : 163);
  VLine(img, 0, 0, 28, right ? Shade(p.metal, 26) : p.bevelLight);
  VLine(img, width - 1, 0, 28, right ? p.outline : p.shadow);
  return img;
}

QImage VisualsBottomRight() {
  QImage img = BottomBar(125, false, true, 171);
  TextGlass(img, F::kVisTextWindow);
  SizeGrip(img, 123, 36, F::kVisGrip - 2, P());
  return img;
}

// The wider bottom piece is three fill tiles.
QImage VisualsBottomWide() {
  const QImage tile = BottomBar(25, false, false, 171);
  QImage img(75, F::kBottom, QImage::Format_RGB32);
  for (int k = 0; k < 3; ++k) PutImage(img, 25 * k, 0, tile);
  return img;
}

// VisExBottomExtraImage1 has no branch and gets the empty image: its rectangle is the first 25
// columns of the wider piece, which is drawn here.
QImage VisualsPiece(const SkinPiece& piece) {
  const std::string& t = piece.target;
  if (t == "VisExTitleBarMainImageList" || t == "VisExTitleBarRestImageList") return TitlePiece(piece, "VISUALS", true);
  if (t == "VisExBottomExtraImage2") return VisualsBottomWide();
  if (t == "VisExVerticalLeftImage") return VisualsSide(F::kVisLeft, false);
  if (t == "VisExVerticalRightImage") return VisualsSide(F::kVisRight, true);
  if (t == "VisExTitleBarButtonsImageList") return TitleButton(TitleGlyph::Close, true, P());
  if (t == "VisExBottomLeftImage") return BottomBar(125, true, false, 171);
  if (t == "VisExBottomRightImage") return VisualsBottomRight();
  return {};
}

// Index meanings differ by target: the close button is pressed only at 3, the toggles take all
// four states as they are, and the title bar is active at 0, where a knob or the presets button is
// released.
QImage EqualizerPiece(const SkinPiece& piece) {
  const std::string& t = piece.target;
  const int i = piece.index;
  if (t == "EQMainImage") return EqualizerBackground();
  if (t == "EQTitleBarButtonsImageList") return TitleButton(TitleGlyph::Close, i == 3, P());
  if (t == "EQOnButtonImageList") return ToggleButton(25, 12, "ON", i, P());
  if (t == "EQAutoButtonImageList") return ToggleButton(33, 12, "AUTO", i, P());
  if (t == "EQTitleBarImageList") return EqualizerTitleBar(i == 0);
  if (t == "EQBandButtonImageList") return BandKnob(i == 1);
  if (t == "EQBandsImageList") return BandFrame(i);
  if (t == "EQPresetsButtonImageList") return LabelButton(44, 12, "PRESETS", i == 1, P());
  if (t == "EQDiagramImageList") return DiagramBackground();
  if (t == "EQDiagramPreAmpLine") return PreAmpLine();
  return {};
}

}  // namespace

// The sheet number is used as an unchecked index into the sheet table, so it must come from the
// Winamp piece table. Sheets other than these three give a null QImage.
QImage PaintWinampFramePiece(const SkinPiece& piece) {
  const std::string& file = WinampSheetTable()[static_cast<std::size_t>(piece.sheet)].file;
  if (file == "eqmain.bmp") return EqualizerPiece(piece);
  if (file == "pledit.bmp") return PlaylistPiece(piece);
  if (file == "mb.bmp") return VisualsPiece(piece);
  return {};
}

}  // namespace vantrel::skingen
