/*
 * Composes one picture of a skin's windows from its bitmap sheets and saves it as a PNG.
 * WritePreview loads the sheets into SkinFiles, then gives each Compose function a Window that
 * shifts drawing to its own place in the picture. Pieces are cut out by target name and frame
 * index through the skin table and drawn background first, since later pictures cover earlier
 * ones. The two resizable windows share ComposeFrame, which returns the places their contents
 * need. A piece the table lacks throws, and WritePreview turns that into an error text.
 */
#include "skingen/Preview.h"

#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QDir>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "skingen/Art.h"
#include "skingen/Elements.h"
#include "skingen/Layout.h"
#include "skingen/PlaylistText.h"
#include "skingen/SkinTable.h"

namespace vantrel::skingen {
namespace {

namespace D = layout::deck;
namespace E = layout::eq;
namespace P = layout::pl;
namespace V = layout::vis;

// The sheets as written, and pieces cut from them by the generator's table.
class SkinFiles {
 public:
  // Reads the sheets in table order, so a piece's sheet number is also its index in sheets_. It
  // stops at the first unreadable file. It appends, so call it once on a fresh object.
  bool Load(const QString& folder, QString* error) {
    for (const SkinSheet& s : SkinSheets()) {
      const QString path = QDir(folder).filePath(QString::fromStdString(s.file));
      QImage img(path, "BMP");
      if (img.isNull()) {
        *error = QStringLiteral("Cannot read %1").arg(path);
        return false;
      }
      sheets_.push_back(img.convertToFormat(QImage::Format_RGB32));
    }
    return true;
  }

  // Searches the table for the target and frame and copies that rectangle out of its sheet. Index
  // -1 is for single pictures such as MainImage, which have no frames. If the sheet is smaller
  // than the rectangle needs, copy() fills the rest with zero pixels instead of failing.
  QImage Piece(const std::string& target, int index = -1) const {
    for (const SkinPiece& p : SkinPieces()) {
      if (p.target == target && p.index == index) {
        return sheets_[p.sheet].copy(p.rect.x, p.rect.y, p.rect.w, p.rect.h);
      }
    }
    throw std::runtime_error("the table has no piece " + target + " " + std::to_string(index));
  }
  QColor Entry(const std::string& table, int k) const { return QColor(Piece(table, k).pixel(0, 0)); }
  // For an unknown name SheetIndex gives -1, which at() takes as a huge index and answers with
  // std::out_of_range; WritePreview catches it.
  const QImage& Sheet(const std::string& file) const { return sheets_.at(SheetIndex(file)); }

 private:
  std::vector<QImage> sheets_;
};

QRect Q(const PieceRect& r) { return QRect(r.x, r.y, r.w, r.h); }

// One window being composed: pictures are drawn at window coordinates.
class Window {
 public:
  Window(QPainter& p, QPoint origin, QSize size) : p_(p), origin_(origin), size_(size) {}
  // The clip is in window coordinates and is cut to the window, so a picture cannot run into the
  // neighbouring window. A null clip means the whole window. save() and restore() keep it from
  // lasting on the shared painter.
  void Put(int x, int y, const QImage& img, QRect clip = QRect()) {
    p_.save();
    p_.setClipRect(clip.isNull() ? QRect(origin_, size_) : clip.translated(origin_).intersected(QRect(origin_, size_)));
    p_.drawImage(origin_ + QPoint(x, y), img);
    p_.restore();
  }
  void FillRect(const QRect& r, const QColor& c) { p_.fillRect(r.translated(origin_), c); }
  QPainter& Painter() { return p_; }
  QPoint Origin() const { return origin_; }

 private:
  QPainter& p_;
  QPoint origin_;
  QSize size_;
};

// Fills count cells of 8 pixels: short text is followed by blanks, longer text is cut off. The
// frame is the code less 32, so 'T' (84) is frame 52. Codes outside 32 to 126 have no glyph, and
// their cell keeps the background.
void DrawSkinText(Window& w, const SkinFiles& skin, const std::string& text, int count, const PieceRect& box) {
  for (int i = 0; i < count; ++i) {
    const int code = i < int(text.size()) ? static_cast<unsigned char>(text[i]) : ' ';
    if (code < 32 || code > 126) continue;
    w.Put(box.x + 8 * i, box.y, skin.Piece("FontSmallImageList", code - 32), Q(box));
  }
}

// Right-aligns the text by padding it on the left, then maps characters to frames of the digit
// strip: "+01:47" becomes 10, 0, 1, 13, 4, 7, the plus showing as a blank. A question mark leaves
// its cell untouched. A character such as a full stop gives an index outside the strip, and Piece
// throws.
void DrawSkinNumbers(Window& w, const SkinFiles& skin, std::string text, int count, const PieceRect& box) {
  while (int(text.size()) < count) text.insert(text.begin(), ' ');
  int offset = 0;
  for (char c : text) {
    int glyph = c - '0';
    if (c == ':') glyph = 13;
    if (c == ' ' || c == '+') glyph = 10;
    if (c == '-') glyph = 11;
    if (c != '?') w.Put(box.x + offset, box.y, skin.Piece("NumbersImageList", glyph), Q(box));
    offset += 8;
  }
}

// Turns a value of 0 to 100 into a track frame, last being the highest index. It rounds up where
// HorizontalFrame rounds down: with last 25, value 78 gives 25 - 550 / 100 = 20 here and 1950 /
// 100 = 19 there.
int VerticalFrame(int value, int last) { return last - ((100 - value) * last) / 100; }
int HorizontalFrame(int value, int last) { return (value * last) / 100; }
// Frame 0 is kept for the exact centre; on either side the frames start about halfway and rise
// outwards. With last 25, 51 gives 12, 49 gives 13, and both 0 and 100 give 25.
int BalanceFrame(int value, int last) {
  if (value > 50) return (value * last) / 100;
  if (value < 50) return last - (value * last) / 100;
  return 0;
}

// The knob travels the track's width less its own, so it stays inside at 100: a 184 wide track and
// a 26 wide knob at 37 give 158 * 37 / 100 = 58 pixels from the left. Its top counts from the
// track's lower edge, so a negative offset lifts it onto the track.
void HorizontalSlider(Window& w, const SkinFiles& skin, const char* track, const char* knob, int knobFrame,
                      const PieceRect& t, const PieceRect& k, int offset, int value, int frame) {
  w.Put(t.x, t.y, skin.Piece(track, frame));
  const int left = t.x + ((t.w - k.w) * value) / 100;
  w.Put(left, t.y + t.h + offset, skin.Piece(knob, knobFrame));
}

// Value 100 is at the top: a 55 high track and a 5 high knob at 78 put the knob 50 * 22 / 100 = 11
// pixels down. Here offset moves the knob sideways.
void VerticalSlider(Window& w, const SkinFiles& skin, const char* track, const char* knob, int knobFrame,
                    const PieceRect& t, int knobH, int offset, int value, int last) {
  w.Put(t.x, t.y, skin.Piece(track, VerticalFrame(value, last)));
  const int top = t.y + ((t.h - knobH) * (100 - value)) / 100;
  w.Put(t.x + offset, top, skin.Piece(knob, knobFrame));
}

void ComposeDeck(Window& w, const SkinFiles& skin) {
  w.Put(0, 0, skin.Piece("MainImage"));
  w.Put(0, 0, skin.Piece("TitleBarImageList", 0));
  w.Put(D::kMainMenu.x, D::kMainMenu.y, skin.Piece("TitleBarButtonsImageList", 0));
  w.Put(D::kMinimize.x, D::kMinimize.y, skin.Piece("TitleBarButtonsImageList", 2));
  w.Put(D::kClose.x, D::kClose.y, skin.Piece("TitleBarButtonsImageList", 4));
  for (int b = 0; b < 6; ++b) w.Put(D::kTransport[b].x, D::kTransport[b].y, skin.Piece("PlayerMainButtonsImageList", 2 * b));
  w.Put(D::kRepeat.x, D::kRepeat.y, skin.Piece("RepeatButtonImageList", 2));
  w.Put(D::kShuffle.x, D::kShuffle.y, skin.Piece("ShuffleButtonImageList", 0));
  w.Put(D::kEqualizer.x, D::kEqualizer.y, skin.Piece("EQPLButtonImageList", 2));
  // The list holds the equalizer toggle's four states, then the playlist toggle's, so 6 is the
  // playlist toggle in state 2, on.
  w.Put(D::kPlaylist.x, D::kPlaylist.y, skin.Piece("EQPLButtonImageList", 6));

  const int position = 37, balance = 50, volume = 78;
  HorizontalSlider(w, skin, "PosBarImageList", "PosBarButtonImageList", 0, D::kPosBar, D::kPosKnob,
                   D::kHorizontalKnobOffset, position, HorizontalFrame(position, D::kSliderLastFrame));
  // The volume and balance lists keep the released knob at frame 1, the position list at frame 0.
  HorizontalSlider(w, skin, "BalanceImageList", "BalanceButtonImageList", 1, D::kBalance, D::kBalanceKnob,
                   D::kHorizontalKnobOffset, balance, BalanceFrame(balance, D::kSliderLastFrame));
  VerticalSlider(w, skin, "VolumeImageList", "VolumeButtonImageList", 1, D::kVolume, D::kVolumeKnob.h,
                 D::kVolumeKnobOffset, volume, D::kSliderLastFrame);

  w.Put(D::kMono.x, D::kMono.y, skin.Piece("MonoStereoButtonImageList", 3));
  w.Put(D::kStereo.x, D::kStereo.y, skin.Piece("MonoStereoButtonImageList", 0));
  w.Put(D::kTransmission.x, D::kTransmission.y, skin.Piece("TransmissionImageList", 0));
  w.Put(D::kPlayState.x, D::kPlayState.y, skin.Piece("PlayPauseStateImageList", 0));
  // Each light has four frames, 0 off and 2 on: MP3 is lit here, MOD (4) and CD (8) are not.
  w.Put(D::kLights[0].x, D::kLights[0].y, skin.Piece("MP3MODCDImageList", 2));
  w.Put(D::kLights[1].x, D::kLights[1].y, skin.Piece("MP3MODCDImageList", 4));
  w.Put(D::kLights[2].x, D::kLights[2].y, skin.Piece("MP3MODCDImageList", 8));

  DrawSkinText(w, skin, "The Quiet Engines", 24, D::kArtist);
  DrawSkinText(w, skin, "Harbour Lights (Live at Kestrel Hall)", 24, D::kTitle);
  DrawSkinText(w, skin, "Playing", 7, D::kStatus);
  DrawSkinNumbers(w, skin, "+01:47", 6, D::kCurrentTime);
  DrawSkinNumbers(w, skin, "+03:52", 6, D::kTotalTime);
  DrawSkinNumbers(w, skin, "192", 3, D::kKbps);
  DrawSkinNumbers(w, skin, "44100", 5, D::kKhz);
}

void ComposeEqualizer(Window& w, const SkinFiles& skin) {
  w.Put(0, 0, skin.Piece("EQMainImage"));
  w.Put(0, 0, skin.Piece("EQTitleBarImageList", 1));
  w.Put(E::kMainMenu.x, E::kMainMenu.y, skin.Piece("EQTitleBarButtonsImageList", 0));
  w.Put(E::kClose.x, E::kClose.y, skin.Piece("EQTitleBarButtonsImageList", 2));

  // Spectrum display: background frame 0 and columns coloured from the
  // skin's table, bottom colour first.
  const PieceRect d = E::kDiagram;
  w.Put(d.x, d.y, skin.Piece("EQDiagramImageList", 0));
  // An invented spectrum that falls to the right with some ripple. The square root lifts low
  // values: at i = 0, v is about 0.695 and its root 0.834, so h is 27. The limit 32 is the colour
  // table's last entry.
  for (int i = 0; i < 128; ++i) {
    const double v = 0.62 * std::exp(-i / 34.0) + 0.05 + 0.05 * std::pow(std::sin(i * 0.21), 2) +
                     0.03 * std::sin(i * 1.7 + 1.0);
    const int h = std::min(32, int(std::nearbyint(std::sqrt(std::max(v, 0.0)) * 32)));
    // Runs to h inclusive, so a column has at least one pixel. Pixel k takes colour k, so the
    // colour follows the height in the display. In a 37 high display k = 0 is row 33 and k = 32
    // row 1.
    for (int k = 0; k <= h; ++k) {
      w.FillRect(QRect(d.x + 14 + i, d.y + d.h - 4 - k, 1, 1), skin.Entry("EQSpectrumColors", k));
    }
  }

  w.Put(E::kOn.x, E::kOn.y, skin.Piece("EQOnButtonImageList", 2));
  w.Put(E::kAuto.x, E::kAuto.y, skin.Piece("EQAutoButtonImageList", 0));
  w.Put(E::kPresets.x, E::kPresets.y, skin.Piece("EQPresetsButtonImageList", 0));
  VerticalSlider(w, skin, "EQBandsImageList", "EQBandButtonImageList", 0, E::kPreAmp, E::kKnobSize, 1, 50,
                 E::kLastFrame);
  const int bands[10] = {74, 68, 59, 50, 43, 46, 55, 63, 71, 78};
  for (int n = 1; n <= 10; ++n) {
    VerticalSlider(w, skin, "EQBandsImageList", "EQBandButtonImageList", 0, E::Band(n), E::kKnobSize, 1,
                   bands[n - 1], E::kLastFrame);
  }
  w.Put(E::kVolLevel.x, E::kVolLevel.y, skin.Piece("EQVisualEffectsVolLevelImageList", 24));
  w.Put(E::kVolLevel.x + E::kMeterRightX, E::kVolLevel.y, skin.Piece("EQVisualEffectsVolLevelImageList", 21));
}

// Tiling of the title fill around the middle piece, as the windows do it.
void TileTitle(Window& w, int canvasX, int canvasW, const QImage& fill, const QImage& middle, int top) {
  // The number of whole fills beside the middle piece, halved for one side. A 275 wide canvas, a
  // 100 wide middle and 25 wide fills give 175 / 25 = 7, so 3. An empty fill would divide by zero.
  const int multiplier = ((canvasW - middle.width()) / fill.width()) / 2;
  const QRect clip(canvasX, top, canvasW, fill.height());
  int x = 0;
  for (int i = 0; i < multiplier + 1; ++i, x += fill.width()) w.Put(canvasX + x, top, fill, clip);
  // Steps back half a fill and draws the middle piece over the end of the left run: in that
  // example four fills end at 100 and the middle starts at 88, which centres it. The right run
  // then starts at 188 and is clipped at 275.
  x -= fill.width() / 2;
  w.Put(canvasX + x, top, middle, clip);
  x += middle.width();
  for (int i = 0; i < multiplier + 1; ++i, x += fill.width()) w.Put(canvasX + x, top, fill, clip);
}

// Fills the bottom bar between its end pieces, e being the plain tile's width. From e to below 3e
// it takes two plain tiles, to below 4e the wide piece alone, and beyond that plain tiles with the
// wide piece last; below e it draws nothing. The 325 wide playlist leaves 325 - 125 - 150 = 50,
// which two tiles of 25 fill exactly.
void TileBottom(Window& w, int canvasX, int canvasW, int top, const QImage& extra1, const QImage& extra2) {
  const int e = extra1.width();
  const QRect clip(canvasX, top, canvasW, extra1.height());
  if (canvasW >= e && canvasW < 3 * e) {
    w.Put(canvasX, top, extra1, clip);
    w.Put(canvasX + e, top, extra1, clip);
  } else if (canvasW >= 3 * e && canvasW < 4 * e) {
    w.Put(canvasX, top, extra2, clip);
  } else if (canvasW >= 4 * e) {
    const int k = (canvasW - extra2.width()) / e;
    int x = 0;
    for (int i = 0; i < k; ++i, x += e) w.Put(canvasX + x, top, extra1, clip);
    w.Put(canvasX + x, top, extra2, clip);
  }
}

// Draws one tile at the top, then one more than fits whole in the rest, and lets the clip cut the
// last. For height 202 and a 29 high tile, 173 / 29 = 5, so six more follow and 203 pixels are cut
// to 202.
void TileSide(Window& w, int x, int top, int height, const QImage& tile) {
  const QRect clip(x, top, tile.width(), height);
  w.Put(x, top, tile, clip);
  const int canvasTop = top + tile.height();
  const int canvasH = height - tile.height();
  const int multiplier = canvasH / tile.height();
  for (int i = 0; i < multiplier + 1; ++i) w.Put(x, canvasTop + i * tile.height(), tile, clip);
}

QColor Win(WinColor c) { return QColor::fromRgb(WinColorToQRgb(c)); }

// The names and panel sizes of a resizable frame window.
struct FrameParts {
  // The callers fill this struct by position, and the first nine fields share one type, so
  // reordering them still compiles but swaps the pieces.
  const char* mainList;  // title bar middle piece
  const char* restList;  // title bar ends and fill
  const char* buttons;
  const char* leftTile;
  const char* rightTile;
  const char* bottomLeft;
  const char* bottomRight;
  const char* extra1;
  const char* extra2;
  int top, bottom, left, right;  // panel thicknesses
  int menuX, closeX, buttonY;    // title buttons, the close one from the right end
};

struct FramePlaces {
  int rightBottom;  // left of the bottom bar's right piece
  int bottomTop;
  int sideHeight;
};

// Title bar, sides and bottom bar tiled to the window's size, as the windows
// tile them, with the main-menu and close buttons up.
FramePlaces ComposeFrame(Window& w, const SkinFiles& skin, const FrameParts& f, int width, int height, bool active) {
  // In the title lists the inactive picture directly follows the active one, so a is added to 0, 2
  // and 4 for the left end, the fill and the right end.
  const int a = active ? 0 : 1;
  const QImage left = skin.Piece(f.restList, a);
  const QImage right = skin.Piece(f.restList, 4 + a);
  w.Put(0, 0, left);
  TileTitle(w, left.width(), width - left.width() - right.width(), skin.Piece(f.restList, 2 + a), skin.Piece(f.mainList, a),
            0);
  const int rightTitle = width - right.width();
  w.Put(rightTitle, 0, right);
  w.Put(f.menuX, f.buttonY, skin.Piece(f.buttons, 0));
  w.Put(rightTitle + f.closeX, f.buttonY, skin.Piece(f.buttons, 2));

  FramePlaces at;
  at.sideHeight = height - f.top - f.bottom;
  TileSide(w, 0, f.top, at.sideHeight, skin.Piece(f.leftTile));
  TileSide(w, width - f.right, f.top, at.sideHeight, skin.Piece(f.rightTile));

  const QImage bottomLeft = skin.Piece(f.bottomLeft);
  const QImage bottomRight = skin.Piece(f.bottomRight);
  at.bottomTop = height - f.bottom;
  at.rightBottom = width - bottomRight.width();
  w.Put(0, at.bottomTop, bottomLeft);
  TileBottom(w, bottomLeft.width(), at.rightBottom - bottomLeft.width(), at.bottomTop, skin.Piece(f.extra1),
             skin.Piece(f.extra2));
  w.Put(at.rightBottom, at.bottomTop, bottomRight);
  return at;
}

void ComposePlaylist(Window& w, const SkinFiles& skin, int width, int height, bool active) {
  const FrameParts parts{"PLTitleBarMainImageList", "PLTitleBarRestImageList", "PLTitleBarButtonsImageList",
                         "PLVerticalLeftImage",     "PLVerticalRightImage",    "PLBottomLeftImage",
                         "PLBottomRightImage",      "PLBottomExtraImage1",     "PLBottomExtraImage2",
                         P::kTop, P::kBottom, P::kLeft, P::kRight, P::kMainMenuX, P::kCloseX, P::kButtonY};
  const FramePlaces at = ComposeFrame(w, skin, parts, width, height, active);
  const int sideH = at.sideHeight;
  const int bottomTop = at.bottomTop;
  const int rightBottom = at.rightBottom;
  w.Put(width - P::kRight + P::kScrollX, P::kTop, skin.Piece("PLScrollButtonImageList", 0));
  // These four toggles keep their distance from the left edge; the fifth and the text window move
  // with the bar's right piece.
  for (int m = 0; m < 4; ++m) {
    w.Put(P::kMenuToggleX[m], bottomTop + P::kMenuToggleY, skin.Piece("ToggleMenu" + std::to_string(m + 1) + "Button"));
  }
  w.Put(rightBottom + P::kMenu5ToggleX, bottomTop + P::kMenuToggleY, skin.Piece("ToggleMenu5Button"));
  const PieceRect text{rightBottom + P::kTextWindow.x, bottomTop + P::kTextWindow.y, P::kTextWindow.w, P::kTextWindow.h};
  DrawSkinText(w, skin, "Total Files:12", 18, text);

  // The list, as the player draws its rows.
  const PlaylistColours& colours = DefaultPlaylistColours();
  const QRect list(P::kListLeft, P::kTop, width - P::kListWidthLess, sideH);
  w.FillRect(list, Win(colours.normalBack));
  const char* rows[] = {"The Quiet Engines - Harbour Lights", "Marrow & Tide - Northbound",
                        "Lena Okafor - Paper Satellites", "Field Recordings - Rain on Slate",
                        "The Quiet Engines - Low Orbit", "Sable Quartet - Second Movement",
                        "Kestrel - Open Water",          "Dune Radio - Static Bloom",
                        "Lena Okafor - Glass Houses",    "Marrow & Tide - Signal Fires",
                        "Sable Quartet - Coda",          "Kestrel - Homeward"};
  QImage listImg(list.size(), QImage::Format_RGB32);
  listImg.fill(Win(colours.normalBack));
  const int current = 0;
  for (int i = 0; i < 12 && i * 15 < list.height(); ++i) {
    const bool selected = i == 3 || i == 4;
    const QRect row(0, i * 15, list.width(), 15);
    if (selected) Fill(listImg, row, Win(colours.selectedBack));
    const QColor textColour = Win(i == current ? colours.current : colours.normal);
    SmallText(listImg, 2, row.top() + 4, std::to_string(i + 1) + ". " + rows[i], textColour);
  }
  w.Put(list.x(), list.y(), listImg, list);

  // The "Remove Tools" menu, open over its toggle.
  const int panelH = 80;
  const int panelLeft = P::kMenuToggleX[1] - 3;
  // The panel's lower edge is that of the 20 high toggle, so the panel starts 60 pixels above the
  // toggle's top and its fourth button covers the toggle.
  const int panelTop = height - P::kBottom + P::kMenuToggleY + 20 - panelH;
  w.Put(panelLeft, panelTop, skin.Piece("PLMenu2Image"));
  const int frames[4] = {12, 6, 8, 10};  // top to bottom: Miscellaneous, Remove All, Crop, Remove Files
  for (int k = 0; k < 4; ++k) {
    // Menu 1 uses frames 0 to 5, so this menu's begin at 6, up and pressed in turn. The added 1
    // shows Remove All pressed, frame 7.
    w.Put(panelLeft + 3, panelTop + 20 * k, skin.Piece("PLMenuButtonsImageList", frames[k] + (k == 1 ? 1 : 0)));
  }
}

void ComposeVisuals(Window& w, const SkinFiles& skin, int width, int height, bool active) {
  const FrameParts parts{"VisExTitleBarMainImageList", "VisExTitleBarRestImageList", "VisExTitleBarButtonsImageList",
                         "VisExVerticalLeftImage",     "VisExVerticalRightImage",    "VisExBottomLeftImage",
                         "VisExBottomRightImage",      "VisExBottomExtraImage1",     "VisExBottomExtraImage2",
                         V::kTop, V::kBottom, V::kSide, V::kSide, V::kMainMenuX, V::kCloseX, V::kButtonY};
  const FramePlaces at = ComposeFrame(w, skin, parts, width, height, active);
  const int sideH = at.sideHeight;
  const int bottomTop = at.bottomTop;
  const int rightBottom = at.rightBottom;
  const PieceRect text{rightBottom + V::kTextWindow.x, bottomTop + V::kTextWindow.y, V::kTextWindow.w, V::kTextWindow.h};
  DrawSkinText(w, skin, "Vantrel Lissajous", 18, text);

  // What a plug-in might draw: not part of the skin.
  const QRect area(V::kSide, V::kTop, width - 2 * V::kSide, sideH);
  QImage pic(area.size(), QImage::Format_RGB32);
  pic.fill(QColor(0x03, 0x06, 0x08));
  {
    QPainter vp(&pic);
    vp.setRenderHint(QPainter::Antialiasing);
    for (int pass = 0; pass < 3; ++pass) {
      QPainterPath path;
      // Three waves across for two down. At i = 400 t is a full turn, so the last point meets the
      // first and the curve closes without a further line.
      for (int i = 0; i <= 400; ++i) {
        const double t = i / 400.0 * 2 * M_PI;
        const double x = area.width() / 2.0 + std::sin(3 * t + pass * 0.4) * (area.width() / 2.6);
        const double y = area.height() / 2.0 + std::sin(2 * t) * (area.height() / 2.6);
        if (i == 0) path.moveTo(x, y); else path.lineTo(x, y);
      }
      QColor c = pass == 0 ? palette::kAccentDim : pass == 1 ? palette::kAccent : palette::kAccentBright;
      vp.setPen(QPen(c, pass == 0 ? 4.0 : pass == 1 ? 2.0 : 0.8));
      vp.drawPath(path);
    }
  }
  w.Put(area.x(), area.y(), pic);
}

// States the windows show only while used.
void ComposeStates(Window& w, const SkinFiles& skin) {
  // Each loop steps x by the piece's width plus a small gap and leaves it where the next group
  // starts, so a piece widened in the table needs a wider step here.
  int x = 4;
  for (int b = 0; b < 6; ++b, x += 31) w.Put(x, 4, skin.Piece("PlayerMainButtonsImageList", 2 * b + 1));
  x += 6;
  for (int i = 0; i < 6; ++i, x += 11) w.Put(x, 9, skin.Piece("TitleBarButtonsImageList", i));
  x += 6;
  for (int i = 0; i < 2; ++i, x += 13) w.Put(x, 7, skin.Piece("EQBandButtonImageList", i));
  for (int i = 0; i < 2; ++i, x += 10) w.Put(x, 5, skin.Piece("PLScrollButtonImageList", i));
  for (int i = 0; i < 2; ++i, x += 28) w.Put(x, 9, skin.Piece("PosBarButtonImageList", i));
  for (int i = 0; i < 2; ++i, x += 13) w.Put(x, 11, skin.Piece("VolumeButtonImageList", i));
  for (int i = 0; i < 2; ++i, x += 7) w.Put(x, 9, skin.Piece("BalanceButtonImageList", i));

  x = 4;
  for (int s = 0; s < 4; ++s, x += 57) w.Put(x, 30, skin.Piece("RepeatButtonImageList", s));
  for (int s = 4; s < 8; ++s, x += 57) w.Put(x, 30, skin.Piece("EQPLButtonImageList", s));
  for (int s = 0; s < 4; ++s, x += 27) w.Put(x, 32, skin.Piece("EQOnButtonImageList", s));

  x = 4;
  for (int s = 0; s < 4; ++s, x += 35) w.Put(x, 52, skin.Piece("EQAutoButtonImageList", s));
  for (int s = 0; s < 2; ++s, x += 46) w.Put(x, 52, skin.Piece("EQPresetsButtonImageList", s));
  for (int c = 0; c < 3; ++c, x += 62) w.Put(x, 50, skin.Piece("MP3MODCDImageList", 4 * c + 2));
  for (int s = 0; s < 4; ++s, x += 34) w.Put(x, 51, skin.Piece("MonoStereoButtonImageList", s));

  x = 4;
  w.Put(x, 72, skin.Piece("TitleBarImageList", 1));
  x += 304;
  w.Put(x, 70, skin.Piece("PLTitleBarMainImageList", 0));
  x += 104;
  w.Put(x, 72, skin.Piece("VisExTitleBarMainImageList", 0));
  x += 104;
  for (int i = 0; i < 6; i += 2, x += 27) w.Put(x, 70, skin.Piece("PLTitleBarRestImageList", i));

  // The glyph sheets, and a few slider and bar frames.
  const QImage& font = skin.Sheet("FontSmall.bmp");
  w.Put(4, 96, font);
  x = 4 + font.width() + 8;
  w.Put(x, 96, skin.Sheet("numbers.bmp"));
  for (int i = 0; i <= 25; i += 5) w.Put(x + 140 + 15 * (i / 5), 96, skin.Piece("VolumeImageList", i));
  for (int i = 0; i <= 27; i += 9) w.Put(x + 240 + 15 * (i / 9), 96, skin.Piece("EQBandsImageList", i));
  for (int i = 0; i < 18; i += 4) w.Put(x + 17 * (i / 4), 112, skin.Piece("EQVisualEffectsImageList", i));
  for (int i = 0; i <= 25; i += 5) w.Put(x + 60 * (i / 5), 148, skin.Piece("BalanceImageList", i));
}

}  // namespace

// On failure this returns false with a text in error, which must not be null: for an unreadable
// sheet, a piece that is not in the table, or a PNG that cannot be written.
bool WritePreview(const QString& skinFolder, const QString& pngPath, QString* error) {
  SkinFiles skin;
  if (!skin.Load(skinFolder, error)) return false;
  const int plWidth = 325, plHeight = 260, visHeight = 145;
  // Deck and equalizer stack to 260 beside the equally high playlist, the visuals window spans the
  // full width below, and 170 rows remain for the states: 625 by 575.
  QImage out(300 + plWidth, 260 + visHeight + 170, QImage::Format_RGB32);
  out.fill(QColor(0x3A, 0x3F, 0x45));
  try {
    QPainter p(&out);
    Window deck(p, QPoint(0, 0), QSize(300, 130));
    ComposeDeck(deck, skin);
    Window eq(p, QPoint(0, 130), QSize(300, 130));
    ComposeEqualizer(eq, skin);
    Window pl(p, QPoint(300, 0), QSize(plWidth, plHeight));
    ComposePlaylist(pl, skin, plWidth, plHeight, false);
    Window vis(p, QPoint(0, 260), QSize(300 + plWidth, visHeight));
    ComposeVisuals(vis, skin, 300 + plWidth, visHeight, false);
    p.fillRect(QRect(0, 260 + visHeight, out.width(), 170), QColor(0x14, 0x16, 0x19));
    Window states(p, QPoint(0, 260 + visHeight), QSize(out.width(), 170));
    ComposeStates(states, skin);
  } catch (const std::exception& e) {
    *error = QString::fromStdString(e.what());
    return false;
  }
  QSaveFile file(pngPath);
  // QSaveFile writes to a temporary file that commit() puts in place, so a failure before that
  // leaves an earlier picture as it was. A failed step skips the ones after it.
  if (!file.open(QIODevice::WriteOnly) || !out.save(&file, "PNG") || !file.commit()) {
    *error = QStringLiteral("Cannot write %1: %2").arg(pngPath, file.errorString());
    return false;
  }
  return true;
}

}  // namespace vantrel::skingen
