// The external visuals window's frame offscreen in both skin formats: the
// own format from the generator's probe skin (every piece one colour that
// names it) through the real loader, the Winamp 2.x format from its sizes
// and places typed here from the format's layout tables, with one flat
// colour per piece. The frame's tiles, the bottom bar's four width ranges,
// the grip's whole-tile steps and cursors down to each format's minimum,
// the saved size brought to whole tiles, the pieces that follow the
// right-hand ends, the title-bar drag and the active/inactive frames.
#include <gtest/gtest.h>

#include <QSize>
#include <algorithm>
#include <functional>
#include <string>

#include "common/Docking.h"
#include "common/SkinImages.h"
#include "common/SkinState.h"
#include "platform/skinkit/Panel.h"
#include "skins/FrontEndSkin.h"
#include "skins/SkinFixtures.h"
#include "support/SkinnedWindows.h"
#include "visplugins/SoniqueVisPluginHost.h"

namespace vantrel {
namespace {

using testing_windows::SkinnedWindows;
using Window = TSoniqueVisPluginRenderingForm;

// What each format gives the frame (the own format's from its layout
// tables, as the loader sets them; the Winamp format's likewise).
struct Format {
  const char* name;
  std::uint8_t skinType;
  int top, bottom, left, right;         // edge panels
  int titleEnd, titleMain, titleFill;   // widths of the title-bar pieces
  int bottomLeft, bottomRight;          // widths of the bottom corner pieces
  int bottomFill, bottomWide;           // VisExBottomExtraImage1, VisExBottomExtraImage2
  int sideTile;                         // height of VisExVerticalLeftImage
  QSize minimum;
  int closeOffset, textOffset;          // into the right title-bar piece, the bottom-right piece
};

const Format kOwn{"own", stOwnSkin, 15, 25, 15, 15, 15, 100, 15, 30, 165, 15, 30, 15, {300, 130}, 3, 0};
const Format kWinamp{"winamp", stWinampSkin, 20, 38, 11, 8, 25, 100, 25, 125, 125, 25, 75, 29, {275, 116}, 14, 5};

// Cursor numbers of the grip.
constexpr int kGripCorner = 22;
constexpr int kGripAway = 17;

// A flat picture of the given size, its colour telling it apart.
Bitmap Flat(int width, int height, int tag) {
  Bitmap picture(width, height);
  picture.Image().fill(QColor(tag, 0x33, 0x99));
  return picture;
}

// What the Winamp 2.x loader leaves in the window: its sizes, lists,
// minimum, places and pictures ("mb.bmp" cut into flat pieces), then the
// frame drawn, as its last step does.
void DressAsWinampSkin(Window& v, SkinState& skin) {
  const auto size = [](QWidget* control, int w, int h) { control->resize(w, h); };
  size(v.VisExMainMenuButton, 9, 9);
  size(v.VisExCloseWindowButton, 9, 9);
  size(v.VisExTopPanel, v.VisExTopPanel->width(), 20);
  for (QWidget* piece : {(QWidget*)v.VisExTitleBarLeftImage, (QWidget*)v.VisExTitleBarRightImage,
                         (QWidget*)v.VisExTitleBarHorizontalImage})
    size(piece, 25, 20);
  size(v.VisExTitleBarMainImage, 100, 20);
  size(v.VisExBottomPanel, v.VisExBottomPanel->width(), 38);
  size(v.VisExBottomLeftImage, 125, 38);
  size(v.VisExBottomRightImage, 125, 38);
  size(v.VisExBottomExtraImage1, 25, 38);
  size(v.VisExBottomExtraImage2, 75, 38);
  size(v.VisExTextWindow, 80, 6);
  size(v.VisExLeftPanel, 11, v.VisExLeftPanel->height());
  size(v.VisExVerticalLeftImage, 11, 29);
  size(v.VisExRightPanel, 8, v.VisExRightPanel->height());
  size(v.VisExVerticalRightImage, 8, 29);
  v.VisExTitleBarMainImageList = ImageList(100, 20);
  v.VisExTitleBarRestImageList = ImageList(25, 20);
  v.VisExTitleBarButtonsImageList = ImageList(9, 9);
  v.VisExMinWidth = 275;
  v.VisExMinHeight = 116;
  v.VisExMainMenuButton->move(v.VisExTitleBarLeftImage->x() + 6, 3);
  v.VisExCloseWindowButton->move(v.VisExTitleBarRightImage->x() + 14, 3);
  v.VisExTextWindow->move(150, 16);

  int tag = 100;
  for (int k = 0; k < 2; ++k) v.VisExTitleBarMainImageList.Add(Flat(100, 20, tag++));
  for (int k = 0; k < 6; ++k) v.VisExTitleBarRestImageList.Add(Flat(25, 20, tag++));
  for (int k = 0; k < 4; ++k) v.VisExTitleBarButtonsImageList.Add(Flat(9, 9, tag++));
  for (ImageControl* piece : {v.VisExBottomExtraImage1, v.VisExBottomExtraImage2, v.VisExVerticalLeftImage,
                              v.VisExVerticalRightImage, v.VisExBottomLeftImage, v.VisExBottomRightImage}) {
    piece->SetPicture(Flat(piece->width(), piece->height(), tag++));
  }
  SetImageFromImageList(*v.VisExTitleBarMainImage, v.VisExTitleBarMainImageList, 0);
  SetImageFromImageList(*v.VisExTitleBarLeftImage, v.VisExTitleBarRestImageList, 0);
  SetImageFromImageList(*v.VisExTitleBarHorizontalImage, v.VisExTitleBarRestImageList, 2);
  SetImageFromImageList(*v.VisExTitleBarRightImage, v.VisExTitleBarRestImageList, 4);
  SetImageFromImageList(*v.VisExMainMenuButton, v.VisExTitleBarButtonsImageList, 0);
  SetImageFromImageList(*v.VisExCloseWindowButton, v.VisExTitleBarButtonsImageList, 2);
  skin.CurrentSkinType = stWinampSkin;
  v.SetVisExSize(v.width(), v.height());  // the panels laid out for the new sizes
  v.CalcVisExTileCounts();
  v.DrawVisExFrame();
}

class VisExFrame : public ::testing::TestWithParam<const Format*> {
 protected:
  void SetUp() override {
    w.Skin().DefaultSkinDir = skintest::GeneratedSkins::Get().Default();
    const SkinLoadResult loaded = frontEnd_.LoadSkin(skintest::GeneratedSkins::Get().Probe());
    ASSERT_TRUE(loaded.loaded) << loaded.error;
    V().HideAllVisExDebuggingControls();
    if (GetParam() == &kWinamp) DressAsWinampSkin(V(), w.Skin());
  }

  const Format& F() const { return *GetParam(); }
  Window& V() { return *w.visuals; }

  // Which piece's picture the canvas shows at (x, y) (every piece is flat).
  static bool Shows(const Bitmap& canvas, int x, int y, const ImageControl& piece) {
    return canvas.Pixel(x, y) == piece.Picture().Pixel(0, 0);
  }

  // The window width that makes the bottom canvas b wide.
  int WidthForBottom(int b) const { return b + F().bottomLeft + F().bottomRight; }

  SkinnedWindows w;
  TFrontEndSkinForm frontEnd_{w.Context()};
};

INSTANTIATE_TEST_SUITE_P(BothFormats, VisExFrame, ::testing::Values(&kOwn, &kWinamp),
                         [](const ::testing::TestParamInfo<const Format*>& info) { return info.param->name; });

TEST_P(VisExFrame, EdgesAroundTheDrawingAreaFollowTheFormat) {
  V().SetVisExSize(F().minimum.width(), F().minimum.height());
  EXPECT_EQ(V().Panel1->geometry(), QRect(QPoint(0, 0), F().minimum));
  EXPECT_EQ(V().VisExTopPanel->height(), F().top);
  EXPECT_EQ(V().VisExBottomPanel->height(), F().bottom);
  EXPECT_EQ(V().VisExLeftPanel->width(), F().left);
  EXPECT_EQ(V().VisExRightPanel->width(), F().right);
  EXPECT_EQ(V().PaintBox1->geometry(), QRect(F().left, F().top, F().minimum.width() - F().left - F().right,
                                             F().minimum.height() - F().top - F().bottom));
  EXPECT_EQ(V().VisExTopCanvas->width(), F().minimum.width() - 2 * F().titleEnd);
  EXPECT_EQ(V().VisExBottomCanvas->width(), F().minimum.width() - F().bottomLeft - F().bottomRight);
  // The host renders the drawing area's size.
  EXPECT_EQ(V().Host().NextWidth(), V().PaintBox1->width());
  EXPECT_EQ(V().Host().NextHeight(), V().PaintBox1->height());
}

TEST_P(VisExFrame, TitleBarAndSideTiles) {
  const ImageControl& fill = *V().VisExTitleBarHorizontalImage;
  const ImageControl& centre = *V().VisExTitleBarMainImage;
  const int f = F().titleFill;
  // A title bar wider than the centre piece by less than two fill tiles:
  // one tile at 0, the centre from f - f div 2, one tile after it.
  V().SetVisExSize(F().titleMain + 2 * f - 1 + 2 * F().titleEnd, F().minimum.height());
  EXPECT_EQ(V().VisExTitleTiles, 0);
  const int centreX = f - f / 2;
  if (&F() == &kOwn) {
    EXPECT_EQ(centreX, 8);
  }
  const Bitmap& top = V().VisExTopCanvas->Canvas();
  EXPECT_TRUE(Shows(top, 0, 0, fill));
  EXPECT_TRUE(Shows(top, centreX - 1, 0, fill));
  EXPECT_TRUE(Shows(top, centreX, 0, centre));
  EXPECT_TRUE(Shows(top, centreX + F().titleMain - 1, 0, centre));
  EXPECT_TRUE(Shows(top, centreX + F().titleMain, 0, fill));

  // Wider: ((canvas - centre) div fill) div 2 tiles on each side, plus one.
  V().SetVisExSize(500, 300);
  const int canvas = 500 - 2 * F().titleEnd;
  const int tiles = ((canvas - F().titleMain) / f) / 2;
  EXPECT_EQ(V().VisExTitleTiles, tiles);
  const int mainX = (tiles + 1) * f - f / 2;
  EXPECT_TRUE(Shows(top, mainX - 1, 0, fill));
  EXPECT_TRUE(Shows(top, mainX, 0, centre));
  EXPECT_TRUE(Shows(top, mainX + F().titleMain, 0, fill));

  const int sideHeight = V().VisExLeftCanvas->height();
  EXPECT_EQ(sideHeight, 300 - F().top - F().bottom - F().sideTile);
  EXPECT_EQ(V().VisExSideTiles, sideHeight / F().sideTile);
  EXPECT_TRUE(Shows(V().VisExLeftCanvas->Canvas(), 0, sideHeight - 1, *V().VisExVerticalLeftImage));
  EXPECT_TRUE(Shows(V().VisExRightCanvas->Canvas(), 0, sideHeight - 1, *V().VisExVerticalRightImage));
}

TEST_P(VisExFrame, BottomBarByItsFourWidthRanges) {
  const ImageControl& fill = *V().VisExBottomExtraImage1;
  const ImageControl& wide = *V().VisExBottomExtraImage2;
  const int e1 = F().bottomFill;
  const int e2 = F().bottomWide;
  const WinColor marker = MakeWinColor(1, 2, 3);
  struct Case {
    const char* name;
    int width;
    std::function<void(const Bitmap&)> expect;
  };
  const Case cases[] = {
      {"narrower than a fill piece: nothing", e1 - 1,
       [&](const Bitmap& b) {
         for (int x = 0; x < b.Width(); ++x) EXPECT_EQ(b.Pixel(x, 0), marker) << x;
       }},
      {"below three fill widths: two fill pieces", 3 * e1 - 1,
       [&](const Bitmap& b) {
         EXPECT_TRUE(Shows(b, 0, 0, fill));
         EXPECT_TRUE(Shows(b, 2 * e1 - 1, 0, fill));
         EXPECT_EQ(b.Pixel(2 * e1, 0), marker);
       }},
      {"below four fill widths: the wider piece alone", 3 * e1,
       [&](const Bitmap& b) {
         EXPECT_TRUE(Shows(b, 0, 0, wide));
         EXPECT_TRUE(Shows(b, std::min(e2, b.Width()) - 1, 0, wide));
         if (e2 < b.Width()) EXPECT_EQ(b.Pixel(e2, 0), marker);  // the own format's is two fill pieces wide
       }},
      {"wider: fill pieces, then the wider piece", 4 * e1 + e2 + 3,
       [&](const Bitmap& b) {
         const int n = (b.Width() - e2) / e1;
         EXPECT_TRUE(Shows(b, 0, 0, fill));
         EXPECT_TRUE(Shows(b, n * e1 - 1, 0, fill));
         EXPECT_TRUE(Shows(b, n * e1, 0, wide));
         EXPECT_TRUE(Shows(b, n * e1 + e2 - 1, 0, wide));
         EXPECT_EQ(b.Pixel(n * e1 + e2, 0), marker);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    V().SetVisExSize(WidthForBottom(c.width), F().minimum.height());
    Bitmap& bottom = V().VisExBottomCanvas->Canvas();
    ASSERT_EQ(bottom.Width(), c.width);
    bottom.Image().fill(QColor::fromRgb(WinColorToQRgb(marker)));
    V().DrawVisExFrame();
    c.expect(bottom);
  }
}

TEST_P(VisExFrame, TheCloseButtonAndTheTextWindowFollowTheRightPieces) {
  for (int width : {F().minimum.width(), F().minimum.width() + 137}) {
    SCOPED_TRACE(width);
    V().SetVisExSize(width, F().minimum.height());
    EXPECT_EQ(V().VisExTitleBarRightImage->x(), width - F().titleEnd);
    EXPECT_EQ(V().VisExCloseWindowButton->x(), V().VisExTitleBarRightImage->x() + F().closeOffset);
    EXPECT_EQ(V().VisExBottomRightImage->x(), width - F().bottomRight);
    EXPECT_EQ(V().VisExTextWindow->x(), V().VisExBottomRightImage->x() + F().textOffset);
  }
  // The main-menu button keeps its place on the left piece.
  EXPECT_EQ(V().VisExMainMenuButton->pos(), QPoint(&F() == &kOwn ? 3 : 6, 3));
}

TEST_P(VisExFrame, TheGripResizesInWholeTilesDownToTheMinimum) {
  ImageControl& grip = *V().VisExBottomRightImage;
  const int t = F().bottomFill;
  const int s = F().sideTile;
  const QSize start = F().minimum + QSize(3 * t, 3 * s);
  V().SetVisExSize(start.width(), start.height());
  const int gw = grip.width();
  const int gh = grip.height();

  // The cursor: 17 away from the corner, 22 over its last 13 columns and rows.
  const CursorTable& cursors = w.Context().cursors;
  ASSERT_FALSE(cursors.Get(kGripAway) == cursors.Get(kGripCorner)) << "the skin's two cursors look alike";
  testing_windows::Move(grip, 2, 2, Qt::NoButton);
  EXPECT_TRUE(grip.cursor() == cursors.Get(kGripAway));
  testing_windows::Move(grip, gw - 13, gh - 13, Qt::NoButton);
  EXPECT_TRUE(grip.cursor() == cursors.Get(kGripCorner));
  testing_windows::Move(grip, gw - 14, gh - 1, Qt::NoButton);
  EXPECT_TRUE(grip.cursor() == cursors.Get(kGripAway));

  // A press away from the corner resizes nothing.
  testing_windows::Press(grip, 2, 2);
  EXPECT_EQ(V().VisExResizing, 0);
  testing_windows::Move(grip, gw + 5, gh + 5);
  EXPECT_EQ(V().size(), start);
  testing_windows::Release(grip, gw + 5, gh + 5);

  testing_windows::Press(grip, gw - 3, gh - 3);
  ASSERT_EQ(V().VisExResizing, 1);
  struct Step {
    int x, y;
    QSize size;
  };
  // Each move is in the grip's coordinates as they are when it arrives.
  const Step steps[] = {
      {gw + 1, gh - 3, start + QSize(t, 0)},  // past the right edge
      {gw - t - 1, gh - 3, start},            // left of the last tile
      {gw - 3, gh + 1, start + QSize(0, s)},  // below
      {gw - 3, -1, start},                    // above
      {gw - 3, gh - 3, start},                // inside: nothing
  };
  for (const Step& step : steps) {
    testing_windows::Move(grip, step.x, step.y);
    EXPECT_EQ(V().size(), step.size) << step.x << ", " << step.y;
    EXPECT_EQ(V().Panel1->size(), step.size);
    EXPECT_EQ(grip.x(), V().VisExBottomPanel->width() - gw);
  }
  for (int i = 0; i < 10; ++i) testing_windows::Move(grip, -50, -50);
  EXPECT_EQ(V().size(), F().minimum);
  testing_windows::Release(grip, -50, -50);
  EXPECT_EQ(V().VisExResizing, 0);
  // After the release moves change nothing.
  testing_windows::Move(grip, gw + 30, gh + 30);
  EXPECT_EQ(V().size(), F().minimum);
}

TEST_P(VisExFrame, DraggingTheGripRightGrowsATileEachTimeThePointerPassesTheMovedEdge) {
  ImageControl& grip = *V().VisExBottomRightImage;
  V().SetVisExSize(F().minimum.width(), F().minimum.height());
  const QPoint start = grip.mapToGlobal(QPoint(grip.width() - 5, grip.height() - 5));
  testing_windows::Press(grip, grip.width() - 5, grip.height() - 5);
  // 40 pixels to the right, one at a time: beyond the edge after 6, then
  // again 6 past each new edge.
  int grown = 0;
  for (int i = 1; i <= 40; ++i) {
    const QPoint at = grip.mapFromGlobal(start + QPoint(i, 0));
    testing_windows::Move(grip, at.x(), at.y());
    if (i == 6 + grown * F().bottomFill) ++grown;
    ASSERT_EQ(V().width(), F().minimum.width() + grown * F().bottomFill) << "after " << i << " pixels";
  }
  EXPECT_EQ(grown, &F() == &kOwn ? 3 : 2);
  testing_windows::Release(grip, 0, 0);
}

TEST_P(VisExFrame, TheSavedSizeComesBackInWholeTilesAndAtLeastTheMinimum) {
  struct Case {
    QSize saved, own, winamp;
  };
  const Case cases[] = {
      {{300, 130}, {300, 130}, {300, 116}},
      {{333, 222}, {330, 220}, {325, 203}},
      {{100, 50}, {300, 130}, {275, 116}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.saved.width()) + " x " + testing::PrintToString(c.saved.height()));
    w.deck->SavedVisExLeft = 420;
    w.deck->SavedVisExTop = 310;
    w.deck->SavedVisExWidth = c.saved.width();
    w.deck->SavedVisExHeight = c.saved.height();
    w.deck->LoadFromAllFormsControlsPositions();
    w.deck->SetControlsToNewPositions();
    const QSize expected = &F() == &kOwn ? c.own : c.winamp;
    EXPECT_EQ(V().size(), expected);
    EXPECT_EQ(V().Panel1->size(), expected);
    EXPECT_EQ(V().pos(), QPoint(420, 310));
    EXPECT_EQ(V().VisExBottomCanvas->width() % F().bottomFill, 0);
    EXPECT_EQ(V().VisExLeftPanel->height() % F().sideTile, 0);
  }
}

TEST_P(VisExFrame, ActivationShowsTheActiveTitleFramesAndLosingItTheInactiveOnes) {
  V().SetVisExSize(F().minimum.width(), F().minimum.height());
  const auto expectFrames = [this](int shift) {
    EXPECT_EQ(testing_windows::FrameShown(*V().VisExTitleBarLeftImage, V().VisExTitleBarRestImageList), 0 + shift);
    EXPECT_EQ(testing_windows::FrameShown(*V().VisExTitleBarHorizontalImage, V().VisExTitleBarRestImageList),
              2 + shift);
    EXPECT_EQ(testing_windows::FrameShown(*V().VisExTitleBarRightImage, V().VisExTitleBarRestImageList), 4 + shift);
    EXPECT_EQ(testing_windows::FrameShown(*V().VisExTitleBarMainImage, V().VisExTitleBarMainImageList), shift);
    // The title bar is tiled again from the pieces' new frames.
    const Bitmap& top = V().VisExTopCanvas->Canvas();
    EXPECT_EQ(top.Pixel(0, 0), V().VisExTitleBarRestImageList.Frame(2 + shift)->Pixel(0, 0));
    const int mainX = (V().VisExTitleTiles + 1) * F().titleFill - F().titleFill / 2;
    EXPECT_EQ(top.Pixel(mainX, 0), V().VisExTitleBarMainImageList.Frame(shift)->Pixel(0, 0));
  };
  V().onDeactivate();
  expectFrames(1);
  V().onActivate();
  expectFrames(0);
}

TEST_P(VisExFrame, TheTitleBarDragsTheWindowAndItDocksWhereItIsLetGo) {
  w.deck->setGeometry(100, 170, F().minimum.width(), F().minimum.height());
  w.deck->show();
  V().move(600, 450);
  V().show();  // no plug-in file: only the window
  // Grabbed on its left end piece and moved 37 right, 11 up: no window near.
  ImageControl& leftEnd = *V().VisExTitleBarLeftImage;
  const QPoint grab = leftEnd.mapToGlobal(QPoint(4, 5));
  testing_windows::DragTitleBar(leftEnd, grab, grab + QPoint(37, -11));
  EXPECT_EQ(V().pos(), QPoint(637, 439));
  EXPECT_EQ(V().SnappedTo, soSnappedToNoneObject);

  // By the canvas, let go 6 right of the deck's right edge and 4 below its top: it snaps flush.
  PaintBox& bar = *V().VisExTopCanvas;
  const QPoint from = bar.mapToGlobal(QPoint(20, 5));
  const QPoint to = from + (QPoint(100 + F().minimum.width() + 6, 174) - V().pos());
  testing_windows::DragTitleBar(bar, from, to);
  EXPECT_EQ(V().pos(), QPoint(100 + F().minimum.width(), 170));
  EXPECT_EQ(V().SnappedTo, soSnappedToDeck);
  EXPECT_EQ(V().SnappedSide, soSnappedRight);
}

}  // namespace
}  // namespace vantrel
