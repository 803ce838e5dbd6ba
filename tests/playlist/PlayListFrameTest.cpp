// The playlist window's frame: the skin pieces tiled onto the canvases, the
// buttons and panels that follow them, the grip's resize, the title-bar drag
// and docking, show, hide and close, the settings hand-over and the
// shut-down save.
#include "PlayListWindowFixture.h"

namespace vantrel::testing_pl {
namespace {

constexpr WinColor kStart = MakeWinColor(250, 0, 0);  // the first column or row of a tile
constexpr WinColor kFill = MakeWinColor(0, 200, 0);
constexpr WinColor kMain = MakeWinColor(0, 0, 200);
constexpr WinColor kSide = MakeWinColor(90, 90, 0);
constexpr WinColor kBottomFill = MakeWinColor(0, 90, 90);
constexpr WinColor kBottomWide = MakeWinColor(90, 0, 90);

// A tile whose first column (or row) shows where it was drawn.
Bitmap Tile(int w, int h, WinColor body, bool markColumn) {
  Bitmap b = Flat(w, h, body);
  for (int i = 0; i < (markColumn ? h : w); ++i) {
    if (markColumn) {
      b.SetPixel(0, i, kStart);
    } else {
      b.SetPixel(i, 0, kStart);
    }
  }
  return b;
}

class PlayListFrame : public PlayListWindow {
 protected:
  void SetUp() override {
    PlayListWindow::SetUp();
    pl->PLTitleBarHorizontalImage->SetPicture(Tile(25, 20, kFill, true));
    pl->PLTitleBarMainImage->SetPicture(Flat(100, 20, kMain));
    pl->PLVerticalLeftImage->SetPicture(Tile(25, 29, kSide, false));
    pl->PLVerticalRightImage->SetPicture(Tile(25, 29, kSide, false));
    pl->PLBottomExtraImage1->SetPicture(Tile(25, 38, kBottomFill, true));
    pl->PLBottomExtraImage2->SetPicture(Tile(75, 38, kBottomWide, true));
    ShowWithEntries(3);
  }

  void Retile() {
    pl->CalculatePLMultipliers();
    pl->ConstructPlayListView();
  }

  QSize Panel1Size() const { return pl->Panel1->size(); }
};

TEST_F(PlayListFrame, DesignSizeTilesAsTheSkinPiecesSay) {
  // Panel1 300 x 225: top canvas 250 wide, left canvas 138 high, bottom canvas 25 wide.
  ASSERT_EQ(pl->PLTopCanvas->width(), 250);
  ASSERT_EQ(pl->PLLeftCanvas->height(), 138);
  ASSERT_EQ(pl->PLBottomCanvas->width(), 25);
  Retile();
  EXPECT_EQ(pl->PLHorizontalMultiplier, 3);
  EXPECT_EQ(pl->PLVerticalMultiplier, 4);

  const Bitmap& top = pl->PLTopCanvas->Canvas();
  for (int x : {0, 25, 50, 75, 188, 213, 238}) EXPECT_EQ(top.Pixel(x, 5), kStart) << "fill tile at " << x;
  for (int x : {1, 87, 189, 249}) EXPECT_EQ(top.Pixel(x, 5), kFill) << x;
  for (int x : {88, 140, 187}) EXPECT_EQ(top.Pixel(x, 5), kMain) << x;

  for (const Bitmap* side : {&pl->PLLeftCanvas->Canvas(), &pl->PLRightCanvas->Canvas()}) {
    for (int y : {0, 29, 58, 87, 116}) EXPECT_EQ(side->Pixel(3, y), kStart) << "side tile at " << y;
    for (int y : {1, 28, 117, 137}) EXPECT_EQ(side->Pixel(3, y), kSide) << y;
  }

  const Bitmap& bottom = pl->PLBottomCanvas->Canvas();
  EXPECT_EQ(bottom.Pixel(0, 10), kStart);
  EXPECT_EQ(bottom.Pixel(24, 10), kBottomFill);
}

TEST_F(PlayListFrame, ButtonsAndPanelsFollowThePieces) {
  Retile();
  // The right title-bar piece at 275, the grip picture at 150 of the bottom bar.
  ASSERT_EQ(pl->PLTitleBarRightImage->x(), 275);
  ASSERT_EQ(pl->PLBottomRightImage->x(), 150);
  EXPECT_EQ(pl->PLCloseWindowButton->x(), 288);
  EXPECT_EQ(pl->PLToggleWindowButton->x(), 279);
  EXPECT_EQ(pl->ToggleMenu5Button->x(), 271);
  EXPECT_EQ(pl->PLTextWindow->x(), 150);

  // Each panel's bottom edge on its toggle's bottom edge (Panel1 coordinates).
  for (const auto& menu : pl->Menus) {
    EXPECT_EQ(menu.panel->x(), menu.toggle->x() - 3) << menu.panel->objectName().toStdString();
    EXPECT_EQ(menu.panel->y() + menu.panel->height(), 225 - 38 + menu.toggle->y() + menu.toggle->height());
  }
  EXPECT_EQ(pl->PLMenu1Panel->pos(), QPoint(11, 159));

  skin.CurrentSkinType = stWinampSkin;
  Retile();
  EXPECT_EQ(pl->PLCloseWindowButton->x(), 289);
  EXPECT_EQ(pl->PLToggleWindowButton->x(), 279);
  EXPECT_EQ(pl->ToggleMenu5Button->x(), 256);
  EXPECT_EQ(pl->PLTextWindow->x(), 156);
}

TEST_F(PlayListFrame, GripResizesTileByTileDownToTheMinimum) {
  QWidget* grip = pl->PLBottomRightImage;
  // Outside the corner zone the press starts nothing.
  Mouse(grip, QEvent::MouseButtonPress, {128, 30}, Qt::LeftButton, Qt::LeftButton);
  Mouse(grip, QEvent::MouseMove, {151, 39}, Qt::NoButton, Qt::LeftButton);
  Mouse(grip, QEvent::MouseButtonRelease, {151, 39}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(Panel1Size(), QSize(300, 225));

  Mouse(grip, QEvent::MouseButtonPress, {129, 17}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(pl->PLResizing, 1);
  // One pixel past the right and bottom edges: one tile wider and higher, twice.
  for (const QSize want : {QSize(325, 263), QSize(350, 301)}) {
    Mouse(grip, QEvent::MouseMove, {151, 39}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(Panel1Size(), want);
    EXPECT_EQ(pl->size(), want);
  }
  EXPECT_EQ(pl->PLBottomCanvas->width(), 75);
  EXPECT_EQ(pl->PLBottomCanvas->Canvas().Pixel(0, 10), kStart) << "retiled: the wider piece at 0";
  EXPECT_EQ(pl->PLBottomCanvas->Canvas().Pixel(30, 10), kBottomWide);

  // Left of the last tile and above the grip: one tile narrower and lower at a time, never below 300 x 130.
  for (const QSize want : {QSize(325, 263), QSize(300, 225), QSize(300, 187), QSize(300, 149), QSize(300, 130),
                           QSize(300, 130)}) {
    Mouse(grip, QEvent::MouseMove, {124, -1}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(Panel1Size(), want);
    EXPECT_EQ(pl->size(), want);
    EXPECT_EQ(grip->geometry(), QRect(want.width() - 150, 0, 150, 38)) << "the grip stays in the corner";
    EXPECT_EQ(pl->VisualPlayListListBox->height(), want.height() - 58);
    EXPECT_EQ(pl->PLScrollImage->height(), want.height() - 58);
  }
  Mouse(grip, QEvent::MouseButtonRelease, {124, -1}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(pl->PLResizing, 0);
  Mouse(grip, QEvent::MouseMove, {124, -1}, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(Panel1Size(), QSize(300, 130)) << "no resize after the release";
}

TEST_F(PlayListFrame, ResizedFromOutsideTheListAreaAndFrameFollow) {
  // As the deck's settings step and the skin loaders size it: shown, and hidden until shown again.
  pl->resize(350, 301);
  EXPECT_EQ(pl->Panel1->size(), QSize(350, 301));
  EXPECT_EQ(pl->Panel2->size(), QSize(318, 243));
  EXPECT_EQ(pl->VisualPlayListListBox->size(), QSize(334, 243));
  EXPECT_EQ(pl->PLScrollImage->height(), 243);
  EXPECT_EQ(pl->PLBottomCanvas->Canvas().Pixel(30, 10), kBottomWide) << "retiled for 75 pixels";

  pl->hide();
  pl->Panel1->resize(300, 130);
  pl->resize(300, 130);
  pl->show();
  QApplication::processEvents();
  EXPECT_EQ(pl->Panel2->size(), QSize(268, 72));
  EXPECT_EQ(pl->VisualPlayListListBox->size(), QSize(284, 72));
  EXPECT_EQ(pl->PLBottomPanel->geometry(), QRect(0, 92, 300, 38));
}

TEST_F(PlayListFrame, ShrinkingBelowTheKnobBringsItBackToTheTopOfItsTrack) {
  pl->PLScrollButton->move(pl->PLScrollButton->x(), 140);  // bottom at 158 of a 167-pixel track
  QWidget* grip = pl->PLBottomRightImage;
  Mouse(grip, QEvent::MouseButtonPress, {140, 30}, Qt::LeftButton, Qt::LeftButton);
  Mouse(grip, QEvent::MouseMove, {140, -1}, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(pl->PLScrollButton->y(), 140) << "the knob still lies on the 167-pixel track";
  Mouse(grip, QEvent::MouseMove, {140, -1}, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(pl->PLScrollButton->y(), pl->PLScrollImage->y()) << "past the 129-pixel track: back to the top";
  Mouse(grip, QEvent::MouseButtonRelease, {140, -1}, Qt::LeftButton, Qt::NoButton);
}

TEST_F(PlayListFrame, TitleBarDragDocksToTheDeckAndTheEqualizer) {
  deck->setGeometry(100, 100, 300, 130);
  deck->show();
  pl->move(400, 400);
  QWidget* bar = pl->PLTopCanvas;
  Mouse(bar, QEvent::MouseButtonPress, {50, 10}, Qt::LeftButton, Qt::LeftButton);
  // To (103, 235): 5 pixels below the deck, 3 right of its left edge.
  Mouse(bar, QEvent::MouseMove, {50 - 297, 10 - 165}, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(pl->pos(), QPoint(100, 230));
  EXPECT_EQ(pl->SnappedTo, soSnappedToDeck);
  EXPECT_EQ(pl->SnappedSide, soSnappedBottom);
  Mouse(bar, QEvent::MouseButtonRelease, {50, 10}, Qt::LeftButton, Qt::NoButton);

  // The equalizer below the deck; the playlist dragged under the equalizer.
  equalizer->setGeometry(100, 230, 300, 130);
  equalizer->show();
  pl->move(500, 500);
  Mouse(bar, QEvent::MouseButtonPress, {50, 10}, Qt::LeftButton, Qt::LeftButton);
  Mouse(bar, QEvent::MouseMove, {50 - 396, 10 - 134}, Qt::NoButton, Qt::LeftButton);  // to (104, 366)
  EXPECT_EQ(pl->pos(), QPoint(100, 360));
  EXPECT_EQ(pl->SnappedTo, soSnappedToEQ);
  EXPECT_EQ(pl->SnappedSide, soSnappedBottom);
  Mouse(bar, QEvent::MouseButtonRelease, {50, 10}, Qt::LeftButton, Qt::NoButton);

  // Far from both: docked to nothing, and an equalizer docked to the playlist is let go.
  equalizer->SnappedTo = soSnappedToPL;
  equalizer->SnappedSide = soSnappedTop;
  pl->move(900, 900);
  pl->CheckIfPLFormIsSnappedToOtherForm();
  EXPECT_EQ(pl->SnappedTo, soSnappedToNoneObject);
  EXPECT_EQ(pl->SnappedSide, soSnappedBottom) << "the side stays as the last snap left it";
  EXPECT_EQ(equalizer->SnappedTo, soSnappedToNoneObject);
  EXPECT_EQ(equalizer->SnappedSide, soSnappedNoWhere);
}

TEST_F(PlayListFrame, HangingOnAVisualsWindowThatHangsOnTheDeckTheEqualizerIsNotTried) {
  deck->setGeometry(100, 100, 300, 130);
  visuals->setGeometry(400, 100, 200, 300);
  // The equalizer within reach of the playlist's bottom edge too, docked to the playlist.
  equalizer->setGeometry(600, 330, 300, 130);
  for (QWidget* window : std::initializer_list<QWidget*>{deck, visuals, equalizer}) window->show();
  ASSERT_EQ(equalizer->pos(), QPoint(600, 330));
  visuals->SnappedTo = soSnappedToDeck;
  visuals->SnappedSide = soSnappedRight;
  equalizer->SnappedTo = soSnappedToPL;
  equalizer->SnappedSide = soSnappedTop;
  pl->move(604, 100);  // 4 pixels right of the visuals window, top edges level
  pl->CheckIfPLFormIsSnappedToOtherForm();
  EXPECT_EQ(pl->pos(), QPoint(600, 100));
  EXPECT_EQ(pl->SnappedTo, soSnappedToVisEx);
  EXPECT_EQ(pl->SnappedSide, soSnappedRight);
  EXPECT_EQ(equalizer->SnappedTo, soSnappedToPL) << "the equalizer was not looked at";

  // Without the visuals window on the deck, the equalizer is tried: the playlist sits on it.
  visuals->SnappedTo = soSnappedToNoneObject;
  pl->move(604, 100);
  pl->CheckIfPLFormIsSnappedToOtherForm();
  EXPECT_EQ(pl->SnappedTo, soSnappedToEQ);
  EXPECT_EQ(pl->SnappedSide, soSnappedTop);
  EXPECT_EQ(pl->pos(), QPoint(600, 105));
}

TEST_F(PlayListFrame, ShowHideAndCloseSetTheDeckButtonStateAndTheKnob) {
  // The deck's toggle: frame k of its list is a flat picture of green 10 + k.
  deck->EQPLButtonImageList.SetSize(55, 16);
  for (int k = 0; k < 8; ++k) deck->EQPLButtonImageList.Add(Flat(55, 16, MakeWinColor(0, static_cast<std::uint8_t>(10 + k), 0)));
  const auto deckButtonFrame = [&] { return GreenOf(deck->PlaylistButton->Picture().Pixel(3, 3)) - 10; };
  ASSERT_NE(deck->PlaylistButton, nullptr);
  pl->PLScrollButton->move(pl->PLScrollButton->x(), 90);
  pl->hide();
  EXPECT_EQ(skin.PLButtonState, 4);
  EXPECT_EQ(deckButtonFrame(), 4);
  pl->show();
  EXPECT_EQ(skin.PLButtonState, 6);
  EXPECT_EQ(deckButtonFrame(), 6);
  EXPECT_EQ(pl->PLScrollButton->y(), pl->PLScrollImage->y());

  deck->SavedPLVisible = true;
  pl->PLTitleBarButtonsImageList.SetSize(9, 9);
  for (int k = 0; k < 4; ++k) pl->PLTitleBarButtonsImageList.Add(Flat(9, 9, MakeWinColor(0, 0, 40 * (k + 1))));
  Mouse(pl->PLCloseWindowButton, QEvent::MouseButtonPress, {4, 4}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(pl->PLCloseWindowButton->Picture().Pixel(4, 4), MakeWinColor(0, 0, 160)) << "frame 3 while pressed";
  Mouse(pl->PLCloseWindowButton, QEvent::MouseButtonRelease, {4, 4}, Qt::LeftButton, Qt::NoButton);
  EXPECT_FALSE(pl->isVisible());
  EXPECT_FALSE(deck->SavedPLVisible);
  EXPECT_EQ(pl->PLCloseWindowButton->Picture().Pixel(4, 4), MakeWinColor(0, 0, 120)) << "frame 2 after";
  EXPECT_EQ(skin.PLButtonState, 4);
}

TEST_F(PlayListFrame, SettingsRoundTrip) {
  pl->move(77, 88);
  pl->Panel1->resize(350, 263);
  pl->resize(350, 263);
  pl->DisplayOptions = doOnlySongFileName | doHideCounter;
  pl->PLSaveControlsPositions();
  EXPECT_EQ(deck->SavedPLLeft, 77);
  EXPECT_EQ(deck->SavedPLTop, 88);
  EXPECT_EQ(deck->SavedPLWidth, 350);
  EXPECT_EQ(deck->SavedPLHeight, 263);
  EXPECT_EQ(deck->SavedPLDisplayOptions, doOnlySongFileName | doHideCounter);

  pl->move(5, 5);
  pl->Panel1->resize(300, 225);
  pl->resize(300, 225);
  pl->DisplayOptions = doSongArtistTitle;
  deck->SavedPLVisible = true;
  pl->PLLoadControlsPositions();
  EXPECT_TRUE(pl->isVisible());
  EXPECT_EQ(pl->pos(), QPoint(77, 88));
  EXPECT_EQ(pl->Panel1->size(), QSize(350, 263));
  EXPECT_EQ(pl->size(), QSize(350, 263));
  EXPECT_EQ(pl->DisplayOptions, doOnlySongFileName | doHideCounter);
  EXPECT_EQ(pl->PLBottomCanvas->width(), 75) << "the frame follows the restored size";

  deck->SavedPLVisible = false;
  pl->PLLoadControlsPositions();
  EXPECT_FALSE(pl->isVisible());
}

TEST_F(PlayListFrame, ShutDownSaveThatFailsIsReportedNotThrown) {
  context.paths.playlistFile = folder.path().toStdString() + "/no such folder/vantrel.pls";
  EXPECT_NO_THROW(pl->HandOverSettings());
  ASSERT_FALSE(fakes.notifier->messages.empty());
  EXPECT_FALSE(list->acceptDrops());

  // Where it can be written, it is: one entry per line.
  fakes.notifier->messages.clear();
  context.paths.playlistFile = folder.path().toStdString() + "/vantrel.pls";
  pl->HandOverSettings();
  EXPECT_TRUE(fakes.notifier->messages.empty());
  QFile written(folder.path() + "/vantrel.pls");
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll().toStdString(), Entry(0) + "\r\n" + Entry(1) + "\r\n" + Entry(2) + "\r\n");
}

}  // namespace
}  // namespace vantrel::testing_pl
