/*
 * Exercises the drawing, slider, docking and edit-field helpers on real Qt widgets, so a
 * QApplication must exist before the tests run. Drawing is checked with image lists whose frames
 * are solid colours: the red part of a pixel tells which frame was drawn there. Scrolling and
 * sliders keep their state in a record that the calls update, so later steps of a test build on
 * earlier ones. The expected positions and frames follow from integer arithmetic on the sizes set
 * up here.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <memory>

#include "common/EditControls.h"
#include "common/SkinText.h"
#include "common/SliderControls.h"
#include "common/WindowDocking.h"
#include "platform/skinkit/ImageControl.h"
#include "platform/skinkit/PaintBox.h"

namespace vantrel {
namespace {

// Frame k of the list is a solid picture in colour Shade(k).
WinColor Shade(int k) { return MakeWinColor(static_cast<std::uint8_t>(k + 1), 0x40, 0x80); }

// Shade() stores k + 1 in eight bits, so frames stay distinguishable up to 255 of them.
ImageList SolidFrames(int w, int h, int count) {
  ImageList list(w, h);
  for (int k = 0; k < count; ++k) {
    Bitmap frame(w, h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) frame.SetPixel(x, y, Shade(k));
    }
    list.Add(frame);
  }
  return list;
}

// The frame drawn in each cell-wide column of row y, from x0 on; -1 where
// the canvas shows no frame.
std::vector<int> FramesAlong(const Bitmap& canvas, int x0, int y, int cellWidth, int cells) {
  std::vector<int> frames;
  for (int i = 0; i < cells; ++i) {
    const WinColor c = canvas.Pixel(x0 + i * cellWidth, y);
    // Green 0x40 marks a pixel that came from a frame, and taking 1 from its red undoes the + 1 in
    // Shade(). This needs a canvas fill with another green.
    frames.push_back(GreenOf(c) == 0x40 ? RedOf(c) - 1 : -1);
  }
  return frames;
}

TEST(SkinTextDrawing, TextCellsShowTheirGlyphsAndSkipGlyphsTheFontLacks) {
  const ImageList font = SolidFrames(5, 6, 40);  // glyphs 0..39: up to 'G' of the own font
  PaintBox box;
  box.resize(60, 10);
  // Glyphs count from the blank, character 32: 'A' is 65 - 32 = 33 and 'G' is 39. The text is
  // filled up with blanks, frame 0, to 5 cells; the sixth column looked at, x = 27, lies behind
  // them and stays undrawn.
  DrawSkinText("AGz", 5, 2, 1, font, box, 0);
  // 'z' is glyph 90, outside this font: its cell keeps the new canvas colour.
  EXPECT_EQ(FramesAlong(box.Canvas(), 2, 1, 5, 6), (std::vector<int>{33, 39, -1, 0, 0, -1}));
  EXPECT_EQ(box.Canvas().Pixel(1, 1), kNewBitmapFill);
  EXPECT_EQ(box.Canvas().Pixel(2, 0), kNewBitmapFill);
  // The last pixel of the first cell, which covers x 2 to 6 and y 1 to 6.
  EXPECT_EQ(box.Canvas().Pixel(6, 6), Shade(33));

  PaintBox winamp;
  winamp.resize(60, 10);
  // The last argument selects another glyph order, in which 'a' is frame 0. Here '@' takes two
  // cells, frames 27 and 28, so three characters fill four cells and 'b' lands at x = 15.
  DrawSkinText("a@b", 3, 0, 0, SolidFrames(5, 6, 93), winamp, 1);
  EXPECT_EQ(FramesAlong(winamp.Canvas(), 0, 0, 5, 5), (std::vector<int>{0, 27, 28, 1, -1}));
}

// Counts the paint events a widget gets.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // False passes the event on, so the widget still paints itself.
    return false;
  }
};

// The timers draw the same pictures tick after tick: only a change is repainted.
TEST(SkinTextDrawing, TheSamePictureAgainIsNotRepainted) {
  const ImageList font = SolidFrames(5, 6, 40);
  QWidget window;
  window.resize(100, 40);
  auto* box = new PaintBox(&window);
  box->setGeometry(0, 0, 60, 10);
  auto* image = new ImageControl(&window);
  image->setGeometry(0, 20, 5, 6);
  window.show();
  QApplication::processEvents();
  // The counters are attached only after the window has been shown and its events handled, so the
  // first painting is not counted.
  PaintCounter boxPaints, imagePaints;
  box->installEventFilter(&boxPaints);
  image->installEventFilter(&imagePaints);
  // Qt queues repaints and merges them, so the counts are right only once processEvents() has run.
  // The pair holds the box's paints first, then the image's.
  const auto paintsAfter = [&](auto draw) {
    boxPaints.paints = imagePaints.paints = 0;
    draw();
    QApplication::processEvents();
    return std::pair{boxPaints.paints, imagePaints.paints};
  };
  EXPECT_EQ(paintsAfter([&] { DrawSkinNumbers("12:34", 5, 0, 0, 0, font, *box, true); }).first, 1);
  EXPECT_EQ(paintsAfter([&] { DrawSkinNumbers("12:34", 5, 0, 0, 0, font, *box, true); }).first, 0);
  EXPECT_EQ(paintsAfter([&] { DrawSkinNumbers("12:35", 5, 0, 0, 0, font, *box, true); }).first, 1);
  EXPECT_EQ(paintsAfter([&] { image->SetPicture(*font.Frame(3)); }).second, 1);
  EXPECT_EQ(paintsAfter([&] { image->SetPicture(*font.Frame(3)); }).second, 0);
  EXPECT_EQ(paintsAfter([&] { image->SetPicture(*font.Frame(4)); }).second, 1);
}

TEST(SkinTextDrawing, NumbersLeaveSkippedCellsAndColonGapsUndrawn) {
  const ImageList digits = SolidFrames(9, 13, 12);
  PaintBox box;
  box.resize(80, 13);
  DrawWinampNumbers("-1:23", 5, 3, 0, 0, digits, box, false);
  // A digit is 9 wide plus a gap of 3, so the minus (frame 11) is at 0 and the 1 at 12. The colon
  // takes only 6, from 24 on, which puts the 2 at 30 and the 3 at 42. x + 8 is the last column of
  // a digit.
  for (const auto& [x, frame] : {std::pair{0, 11}, {12, 1}, {30, 2}, {42, 3}}) {
    EXPECT_EQ(box.Canvas().Pixel(x, 5), Shade(frame)) << x;
    EXPECT_EQ(box.Canvas().Pixel(x + 8, 5), Shade(frame)) << x;
  }
  EXPECT_EQ(box.Canvas().Pixel(9, 5), kNewBitmapFill);   // the gap after the minus
  EXPECT_EQ(box.Canvas().Pixel(21, 5), kNewBitmapFill);  // where the colon is in the skin's background

  PaintBox own;
  own.resize(80, 13);
  // Four characters in 5 cells are set to the right, and the spare cell in front is left undrawn.
  // Unlike above, the colon is drawn, as frame 13 in a cell of full width.
  DrawSkinNumbers("3:05", 5, 0, 0, 0, SolidFrames(9, 13, 14), own, false);
  EXPECT_EQ(FramesAlong(own.Canvas(), 0, 0, 9, 5), (std::vector<int>{-1, 3, 13, 0, 5}));
}

TEST(SkinTextDrawing, ScrollingWindowShowsTheShiftedText) {
  const ImageList font = SolidFrames(5, 6, 95);
  PaintBox box;
  box.resize(20, 6);
  ScrollingTextRecord rec;
  rec.Text = "abc";
  const ScrollSettingsRecord settings{4, 0};
  ScrollTextWindow(rec, 0, 0, font, box, settings, 0);
  EXPECT_EQ(FramesAlong(box.Canvas(), 0, 0, 5, 4), (std::vector<int>{0, 0, 0, 'a' - 32}));
  // The position is kept in rec, so the same call again shows the text one cell further left:
  // first three blanks and 'a', now two blanks, 'a' and 'b'.
  ScrollTextWindow(rec, 0, 0, font, box, settings, 0);
  EXPECT_EQ(FramesAlong(box.Canvas(), 0, 0, 5, 4), (std::vector<int>{0, 0, 'a' - 32, 'b' - 32}));
  EXPECT_EQ(rec.Pos, 3);
}

// A window with a vertical track of 100 pixels and a knob of 10 on it.
struct SliderWindow {
  SliderWindow() {
    window.resize(200, 200);
    track.setGeometry(20, 30, 14, 100);
    knob.setGeometry(21, 30, 11, 10);
    rec.LastFrame = 27;
    rec.Offset = 1;
  }
  // Must be declared before the track and the knob: members are destroyed in reverse order, so the
  // children leave their parent before it goes. Otherwise the window would delete them although
  // they are members.
  QWidget window;
  ImageControl track{&window};
  ImageControl knob{&window};
  // 28 frames, to match LastFrame = 27.
  ImageList frames = SolidFrames(14, 100, 28);
  SliderRecord rec;
};

TEST(SliderControlsOnWidgets, DraggedKnobMovesAndShowsItsValueAndFrame) {
  SliderWindow s;
  s.rec.DownY = 5;
  // The knob moves by MoveY - DownY = 20, from y 30 to 50. It can travel 100 - 10 = 90 pixels and
  // the top means 100, so 20 of 90 down gives 78.
  s.rec.MoveY = 5 + 20;
  VerticalSliderMouseMove(s.knob, s.track, s.frames, s.rec);
  EXPECT_EQ(s.knob.pos(), QPoint(21, 50));
  EXPECT_EQ(s.knob.size(), QSize(11, 10));
  EXPECT_EQ(s.rec.Value, 78);
  EXPECT_EQ(s.knob.Hint(), "78");
  EXPECT_EQ(s.rec.Frame, 27 - (22 * 27) / 100);
  EXPECT_EQ(s.track.Picture().Pixel(3, 50), Shade(s.rec.Frame));

  s.rec.DownY = 5;
  s.rec.MoveY = 500;  // far below the track: stops at its end
  VerticalSliderMouseMove(s.knob, s.track, s.frames, s.rec);
  EXPECT_EQ(s.knob.pos(), QPoint(21, 120));
  EXPECT_EQ(s.knob.Hint(), "0");
  EXPECT_EQ(s.track.Picture().Pixel(0, 0), Shade(0));
}

TEST(SliderControlsOnWidgets, ValuesSetPlaceTheKnobAndPickTheFrame) {
  SliderWindow s;
  // Half of the 90 pixels of travel puts the knob at 30 + 45 = 75. The frame is 27 - (50 * 27) /
  // 100 = 27 - 13 = 14.
  VerticalSliderSetValue(s.knob, s.track, s.frames, 50, s.rec);
  EXPECT_EQ(s.knob.pos(), QPoint(21, 75));
  EXPECT_EQ(s.knob.Hint(), "50");
  EXPECT_EQ(s.track.Picture().Pixel(0, 0), Shade(14));

  // The same controls as a horizontal balance slider: the knob sits at the
  // track's bottom + Offset.
  s.rec.Offset = -12;
  // Leaves 14 - 10 = 4 pixels of sideways travel, from x 20 to 24.
  s.knob.resize(10, 10);
  BalanceSliderSetValue(s.knob, s.track, s.frames, 49, s.rec);
  EXPECT_EQ(s.knob.pos(), QPoint(20 + (4 * 49) / 100, 30 + 100 - 12));
  EXPECT_EQ(s.knob.Hint(), "49");
  EXPECT_EQ(s.track.Picture().Pixel(0, 0), Shade(14));
  // The horizontal slider counts frames upwards, (50 * 27) / 100 = 13, where the balance slider at
  // 49 counted down from the last one, 27 - 13 = 14.
  HorizontalSliderSetValue(s.knob, s.track, s.frames, 50, s.rec);
  EXPECT_EQ(s.track.Picture().Pixel(0, 0), Shade(13));

  s.rec.DownX = 0;
  s.rec.MoveX = -100;
  BalanceSliderMouseMove(s.knob, s.track, s.frames, s.rec);
  EXPECT_EQ(s.knob.x(), 20);
  EXPECT_EQ(s.knob.Hint(), "0");
  EXPECT_EQ(s.track.Picture().Pixel(0, 0), Shade(27));
  // DownX is still 0, so this drag goes far past the right end and stops at 20 + 4 = 24.
  s.rec.MoveX = 100;
  HorizontalSliderMouseMove(s.knob, s.track, s.frames, s.rec);
  EXPECT_EQ(s.knob.x(), 24);
  EXPECT_EQ(s.knob.Hint(), "100");
  EXPECT_EQ(s.track.Picture().Pixel(0, 0), Shade(27));
}

std::unique_ptr<QWidget> TopWindow(int x, int y, int w, int h) {
  // Without a frame the window's position and its geometry are the same point, so pos() can be
  // compared with the numbers passed in.
  auto window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
  window->setGeometry(x, y, w, h);
  window->show();
  return window;
}

TEST(WindowDockingOnWidgets, TitleBarDragAndSnapMoveTheWindow) {
  auto deck = TopWindow(100, 100, 275, 116);
  auto eq = TopWindow(300, 400, 275, 116);
  // Moves by the difference of the two mouse points: 25 - 10 = 15 to the right and 3 - 5 = -2,
  // that is 2 up.
  MoveFormByMouse(*eq, 10, 5, 25, 3);
  EXPECT_EQ(eq->pos(), QPoint(315, 398));

  // The deck's bottom edge is at 100 + 116 = 216 and its left edge at 100. The window is 6 below
  // and 5 to the right, both within the distance of 10, so both coordinates are pulled in.
  eq->move(105, 222);
  std::uint8_t snappedTo = soSnappedToNoneObject;
  EXPECT_EQ(int{SnapFormToForm(*deck, *eq, snappedTo, soSnappedToDeck, 10)}, int{soSnappedBottom});
  EXPECT_EQ(eq->pos(), QPoint(100, 216));
  EXPECT_EQ(eq->size(), QSize(275, 116));
  EXPECT_EQ(int{snappedTo}, int{soSnappedToDeck});

  deck->hide();
  eq->move(105, 222);
  // Reset because the first snap changed it; the check below then shows that a hidden deck leaves
  // it untouched.
  snappedTo = soSnappedToNoneObject;
  EXPECT_EQ(int{SnapFormToForm(*deck, *eq, snappedTo, soSnappedToDeck, 10)}, int{soSnappedNoWhere});
  EXPECT_EQ(eq->pos(), QPoint(105, 222));
  EXPECT_EQ(int{snappedTo}, int{soSnappedToNoneObject});
}

TEST(EditControlsOnWidgets, DisabledFieldsTakeTheGreyBackgroundAndEnabledOnesTheWindowColour) {
  const QColor grey(212, 208, 200);
  QLineEdit edit;
  QComboBox combo;
  QPlainTextEdit memo;
  // Read before any call changes a palette, as the colour that enabling has to bring back.
  const QColor window = QApplication::palette(&edit).color(QPalette::Active, QPalette::Base);
  // If both colours were equal, the checks below could not tell a disabled field from an enabled
  // one.
  ASSERT_NE(window, grey);

  DisableEdit(edit);
  DisableComboBox(combo);
  DisableMemo(memo);
  // The element type has to be spelled out, since pointers to three different widget classes give
  // no common type to deduce.
  for (QWidget* w : std::initializer_list<QWidget*>{&edit, &combo, &memo}) {
    EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(w->palette().color(QPalette::Disabled, QPalette::Base), grey);
  }
  EnableEdit(edit);
  EnableComboBox(combo);
  EnableMemo(memo);
  for (QWidget* w : std::initializer_list<QWidget*>{&edit, &combo, &memo}) {
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->palette().color(QPalette::Active, QPalette::Base), window);
    // An enabled widget uses the Active or the Inactive colours depending on whether its window is
    // the active one, so both must be restored.
    EXPECT_EQ(w->palette().color(QPalette::Inactive, QPalette::Base), window);
  }
}

}  // namespace
}  // namespace vantrel
