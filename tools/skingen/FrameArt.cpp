// The two resizable windows: the playlist editor and the external visuals
// window. Their frames are tiles; every tile that repeats along x uses the
// brushed grain of the tile width, and everything along y is made of
// per-row streaks, so tiles meet without seams.
#include "skingen/Art.h"
#include "skingen/Elements.h"
#include "skingen/Layout.h"
#include "skingen/PieceArt.h"
#include "skingen/PixelFont.h"
#include "skingen/PlaylistText.h"

namespace vantrel::skingen {

using namespace palette;
namespace P = layout::pl;
namespace V = layout::vis;

namespace {

// Takes the background of the default playlist colours, so the strips that the side tiles paint
// beneath the list match the list's own rows. Changing normalBack there recolours both.
QColor ListBack() { return QColor::fromRgb(WinColorToQRgb(DefaultPlaylistColours().normalBack)); }

// Title bar pieces (20 high for the playlist, 15 for visuals).
enum class TitlePart { Left, Middle, Fill, Right };

// Only Middle gets the title, and only Left and Right get an outer edge and one button seat, so
// Fill can repeat between them. menuX is read for Left alone and closeX for Right alone, which is
// why callers pass 0 for the other parts.
QImage FrameTitle(TitlePart part, int width, int height, const std::string& title, bool active, int menuX, int closeX) {
  TitleBarSpec spec;
  spec.width = width;
  spec.height = height;
  spec.leftEdge = part == TitlePart::Left;
  spec.rightEdge = part == TitlePart::Right;
  if (part == TitlePart::Middle) spec.title = title;
  if (part == TitlePart::Left) spec.sockets = {menuX};
  if (part == TitlePart::Right) spec.sockets = {closeX};
  return TitleBar(spec, active);
}

// Bottom bar: the light edge of the content well on top, the window's dark
// edge at the bottom.
QImage BottomBar(int width, int height, int period, bool leftEdge, bool rightEdge, std::uint32_t seed) {
  QImage img(width, height, QImage::Format_RGB32);
  // Pieces of one bottom bar must share period and seed, and their widths must be multiples of the
  // period, so the grain runs on across the joints: the playlist's 125, 25, 75 and 150 are 5, 1, 3
  // and 6 periods of 25.
  BrushedMetal(img, img.rect(), kMetal, period, seed);
  HLine(img, 0, width - 1, 0, kBevelLight);
  HLine(img, 0, width - 1, height - 1, kOutline);
  // Stops one row short so the outline keeps the bottom-left corner; the right edge below starts
  // at row 1 so the highlight keeps the top-right one.
  if (leftEdge) VLine(img, 0, 0, height - 2, kBevelLight);
  if (rightEdge) VLine(img, width - 1, 1, height - 1, kOutline);
  return img;
}

// The bezel around a text window set into a bottom bar (the window itself
// paints the glass).
void TextWindowBezel(QImage& img, const PieceRect& t) {
  Fill(img, QRect(t.x, t.y, t.w, t.h), kLcdBack);
  // There is no line on the left because both text windows start at x 0 of their piece. The line
  // above needs t.y to be at least 1.
  HLine(img, t.x, t.Right(), t.y - 1, kShadow);
  HLine(img, t.x, t.Right(), t.Bottom(), Shade(kMetal, 24));
  VLine(img, t.Right(), t.y - 1, t.Bottom(), Shade(kMetal, 24));
}

// The ring lies one pixel outside the button, so x and y must be at least 1. A 28 wide toggle at x
// 1 gets a ring over columns 0 to 29, and the next at x 33 starts its ring at column 32.
void ToggleSeat(QImage& img, int x, int y, int w, int h) { Edge(img, QRect(x - 1, y - 1, w + 2, h + 2), kShadow, Shade(kMetal, 22)); }

// ---- playlist -------------------------------------------------------------

QImage PlaylistSide(bool right) {
  QImage img(25, 29, QImage::Format_RGB32);
  BrushedMetal(img, img.rect(), kMetal, 25, right ? 41 : 43);
  if (!right) {
    VLine(img, 0, 0, 28, kBevelLight);
    VLine(img, 11, 0, 28, kShadow);
    // Starts at kListLeft and fills the rest of the tile, columns 12 to 24. With the 5 columns in
    // the right tile this gives the width minus kListWidthLess: in a 300 wide window the list
    // covers columns 12 to 279, and the right tile begins at 275.
    Fill(img, QRect(12, 0, 13, 29), ListBack());  // under the list
    return img;
  }
  Fill(img, QRect(0, 0, 5, 29), ListBack());  // under the list
  VLine(img, 5, 0, 28, Shade(kMetal, 24));
  // The scroll groove the knob runs in.
  VLine(img, P::kScrollX - 1, 0, 28, kShadow);
  // The groove is as wide as the 8 pixel scroll knob, columns 10 to 17, with its dark line at 9
  // and its light line at 18.
  Fill(img, QRect(P::kScrollX, 0, P::kScrollWidth, 29), kRecess);
  VLine(img, P::kScrollX + P::kScrollWidth, 0, 28, Shade(kMetal, 24));
  VLine(img, 24, 0, 28, kOutline);
  return img;
}

QImage ScrollKnob(bool pressed) {
  QImage img(8, 18, QImage::Format_RGB32);
  const int o = ButtonFace(img, img.rect(), pressed);
  for (int i = 0; i < 3; ++i) {
    // The grip marks fall on rows 6, 8 and 10, moved by the offset ButtonFace returns. The row
    // between marks is free for the highlight, which is drawn only on the raised knob.
    const int y = 6 + 2 * i + o;
    HLine(img, 2 + o, 4 + o, y, pressed ? kAccentBright : kShadow);
    if (!pressed) HLine(img, 2, 4, y + 1, Shade(kFaceTop, 12));
  }
  return img;
}

QImage PlaylistBottomLeft() {
  QImage img = BottomBar(125, P::kBottom, 25, true, false, 51);
  // Seats the first four menu toggles; the fifth belongs to the bottom right piece.
  for (int x : P::kMenuToggleX) ToggleSeat(img, x, P::kMenuToggleY, 28, 20);
  return img;
}

QImage PlaylistBottomRight() {
  QImage img = BottomBar(150, P::kBottom, 25, false, true, 51);
  TextWindowBezel(img, P::kTextWindow);
  ToggleSeat(img, P::kMenu5ToggleX, P::kMenuToggleY, 28, 20);
  // The corner (148, 36) keeps the grip inside the outline at column 149 and row 37 of this 150 x
  // 38 piece.
  SizeGrip(img, 148, 36, 9);
  return img;
}

QImage MenuToggle(const std::string& label) {
  QImage img(28, 20, QImage::Format_RGB32);
  ButtonFace(img, img.rect(), false);
  TriangleUp(img, 11, 4, 5, kAccent);
  // Integer division leaves the odd pixel on the right: a label 11 wide starts at column 8, with 9
  // columns after it.
  TinyEngraved(img, (28 - TinyTextWidth(label)) / 2, 10, label, kLabelBright);
  return img;
}

QImage MenuStrip(int height) {
  QImage img(3, height, QImage::Format_RGB32);
  VLine(img, 0, 0, height - 1, kBevelLight);
  VGradient(img, QRect(1, 0, 1, height), kAccentBright, kAccentDim);
  VLine(img, 2, 0, height - 1, kOutline);
  return img;
}

// Chooses the painter by target name; the index selects the state or variant within a target. An
// unknown target gives a null image.
QImage PlaylistPiece(const SkinPiece& p) {
  const std::string& t = p.target;
  const int i = p.index;
  const int closeX = P::kCloseX;
  if (t == "PLTitleBarMainImageList") return FrameTitle(TitlePart::Middle, 100, P::kTop, "PLAYLIST", i == 0, 0, 0);
  if (t == "PLTitleBarRestImageList") {
    // Indexes 0 to 5 are pairs of active and inactive: 0 and 1 Left, 2 and 3 Fill, 4 and 5 Right.
    // A larger index would read past the array.
    const TitlePart parts[3] = {TitlePart::Left, TitlePart::Fill, TitlePart::Right};
    return FrameTitle(parts[i / 2], 25, P::kTop, "", i % 2 == 0, P::kMainMenuX, closeX);
  }
  if (t == "PLBottomExtraImage1") return BottomBar(25, P::kBottom, 25, false, false, 51);
  if (t == "PLBottomExtraImage2") return BottomBar(75, P::kBottom, 25, false, false, 51);
  if (t == "PLVerticalLeftImage") return PlaylistSide(false);
  if (t == "PLVerticalRightImage") return PlaylistSide(true);
  if (t == "PLTitleBarButtonsImageList") return TitleButton(i < 2 ? TitleGlyph::Menu : TitleGlyph::Close, i % 2 == 1);
  if (t == "PLScrollButtonImageList") return ScrollKnob(i == 1);
  if (t == "PLBottomLeftImage") return PlaylistBottomLeft();
  if (t == "PLBottomRightImage") return PlaylistBottomRight();
  if (t == "PLMenuButtonsImageList") {
    static const char* const kLabels[16] = {"+URL", "+DIR", "+FILE", "-ALL", "CROP", "-FILE", "MISC", "INV",
                                            "NONE", "ALL",  "SORT", "INFO",  "OPTS", "NEW",  "SAVE",  "LOAD"};
    // Two frames per label, the odd one pressed: index 7 is "-ALL" pressed. The order of kLabels
    // therefore fixes which picture each index gets, and the index must stay within 0 to 31.
    return LabelButton(28, 20, kLabels[i / 2], i % 2 == 1);
  }
  static const char* const kToggles[5] = {"ADD", "REM", "SEL", "DISP", "LIST"};
  // Target names count menus from 1 and kToggles from 0, so ToggleMenu1Button gets "ADD". The
  // strip takes its height from the table's piece.
  for (int m = 0; m < 5; ++m) {
    if (t == "ToggleMenu" + std::to_string(m + 1) + "Button") return MenuToggle(kToggles[m]);
    if (t == "PLMenu" + std::to_string(m + 1) + "Image") return MenuStrip(p.rect.h);
  }
  return {};
}

// ---- external visuals window ------------------------------------------------

QImage VisualsSide(bool right) {
  QImage img(15, 15, QImage::Format_RGB32);
  BrushedMetal(img, img.rect(), kMetal, 15, right ? 61 : 63);
  // On both sides the left column is light and the right one dark, but their roles swap: the
  // window's outer edge is column 0 of the left tile and column 14 of the right tile.
  VLine(img, 0, 0, 14, right ? Shade(kMetal, 24) : kBevelLight);
  VLine(img, 14, 0, 14, right ? kOutline : kShadow);
  return img;
}

QImage VisualsBottomRight() {
  QImage img = BottomBar(165, V::kBottom, 15, false, true, 71);
  TextWindowBezel(img, V::kTextWindow);
  // The 13 pixel grip zone less 2 gives ridges of size 11, and the corner (163, 23) stops short of
  // the outline at column 164 and row 24.
  SizeGrip(img, 163, 23, V::kGrip - 2);
  return img;
}

QImage VisualsPiece(const SkinPiece& p) {
  const std::string& t = p.target;
  const int i = p.index;
  if (t == "VisExTitleBarMainImageList") return FrameTitle(TitlePart::Middle, 100, V::kTop, "VISUALS", i == 0, 0, 0);
  if (t == "VisExTitleBarRestImageList") {
    const TitlePart parts[3] = {TitlePart::Left, TitlePart::Fill, TitlePart::Right};
    // Same index pairs as the playlist's title pieces, but 15 wide. The 9 wide close button at x 3
    // still ends 3 columns before the window's edge, as it does at x 13 in the 25 wide playlist
    // piece.
    return FrameTitle(parts[i / 2], 15, V::kTop, "", i % 2 == 0, V::kMainMenuX, V::kCloseX);
  }
  if (t == "VisExBottomExtraImage1") return BottomBar(15, V::kBottom, 15, false, false, 71);
  if (t == "VisExBottomExtraImage2") return BottomBar(30, V::kBottom, 15, false, false, 71);
  if (t == "VisExVerticalLeftImage") return VisualsSide(false);
  if (t == "VisExVerticalRightImage") return VisualsSide(true);
  if (t == "VisExTitleBarButtonsImageList") return TitleButton(i < 2 ? TitleGlyph::Menu : TitleGlyph::Close, i % 2 == 1);
  if (t == "VisExBottomLeftImage") return BottomBar(30, V::kBottom, 15, true, false, 71);
  if (t == "VisExBottomRightImage") return VisualsBottomRight();
  return {};
}

}  // namespace

QImage PaintPlaylistPiece(const SkinPiece& piece) {
  // Pieces of other sheets are turned away before any target is compared. piece.sheet must be a
  // valid index into SkinSheets().
  if (SkinSheets()[piece.sheet].file != "Playlist.bmp") return {};
  return PlaylistPiece(piece);
}

QImage PaintVisualsWindowPiece(const SkinPiece& piece) {
  if (SkinSheets()[piece.sheet].file != "VisualsExternal.bmp") return {};
  return VisualsPiece(piece);
}

}  // namespace vantrel::skingen
