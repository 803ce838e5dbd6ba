/*
 * Tests two Qt widgets that show a bitmap. The drawing tests write single pixels, then read them
 * back from the bitmap itself or from a grabbed rendering of the widget or its window. Drawing
 * straight on a canvas is followed by Invalidate or Changed before the grab. Pixels left undrawn
 * are expected to hold kNewBitmapFill.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "platform/skinkit/ImageControl.h"
#include "platform/skinkit/PaintBox.h"

namespace vantrel {
namespace {

constexpr WinColor kRed = MakeWinColor(255, 0, 0);
// Must equal the rgb in the window's style sheet below, since it marks background the picture
// leaves uncovered.
constexpr WinColor kGrey = MakeWinColor(50, 60, 70);

TEST(PaintBox, CanvasFollowsTheSizeKeepingItsContentAlsoWhileHidden) {
  PaintBox box(nullptr, "EQDiagramImageCanvas");
  EXPECT_EQ(box.objectName(), "EQDiagramImageCanvas");
  box.resize(4, 3);  // hidden: Qt holds the resize event back until shown
  ASSERT_EQ(box.Canvas().Width(), 4);
  ASSERT_EQ(box.Canvas().Height(), 3);
  box.Canvas().SetPixel(3, 2, kRed);
  // (3, 2) was the last pixel of the 4 x 3 canvas and must survive; (5, 4) is new, so it holds the
  // fill.
  box.resize(6, 5);
  EXPECT_EQ(box.Canvas().Pixel(3, 2), kRed);
  EXPECT_EQ(box.Canvas().Pixel(5, 4), kNewBitmapFill);
  box.resize(2, 2);
  EXPECT_EQ(box.Canvas().Width(), 2);
  box.resize(6, 5);
  EXPECT_EQ(box.Canvas().Pixel(3, 2), kNewBitmapFill);  // cut off, not kept aside
}

TEST(PaintBox, PaintShowsTheCanvas) {
  PaintBox box;
  box.resize(3, 2);
  box.Canvas().SetPixel(1, 1, kRed);
  box.Invalidate();
  const QImage shown = box.grab().toImage();
  EXPECT_EQ(QRgbToWinColor(shown.pixel(1, 1)), kRed);
  EXPECT_EQ(QRgbToWinColor(shown.pixel(0, 0)), kNewBitmapFill);
}

TEST(ImageControl, ShowsItsOwnCopyUnscaledAtTheTopLeft) {
  QWidget window;
  window.setStyleSheet("background: rgb(50, 60, 70)");
  window.resize(10, 10);
  ImageControl image(&window, "TitleBarImage");
  image.setGeometry(0, 0, 6, 6);
  Bitmap picture(2, 2);
  picture.SetPixel(1, 1, kRed);
  image.SetPicture(picture);
  picture.SetPixel(0, 0, kRed);  // the control keeps its own copy
  EXPECT_EQ(image.Picture().Pixel(0, 0), kNewBitmapFill);

  image.Canvas().SetPixel(0, 1, kRed);
  image.Changed();
  window.show();
  const QImage shown = window.grab().toImage();
  EXPECT_EQ(QRgbToWinColor(shown.pixel(1, 1)), kRed);
  EXPECT_EQ(QRgbToWinColor(shown.pixel(0, 1)), kRed);
  EXPECT_EQ(QRgbToWinColor(shown.pixel(0, 0)), kNewBitmapFill);
  // (3, 3) is inside the 6 x 6 control but outside the 2 x 2 picture; stretched threefold, the red
  // (1, 1) would cover it.
  EXPECT_EQ(QRgbToWinColor(shown.pixel(3, 3)), kGrey);  // not stretched over the control
}

TEST(ImageControl, Hint) {
  ImageControl image;
  image.SetHint("Volume: 50%");
  EXPECT_EQ(image.Hint(), "Volume: 50%");
  EXPECT_EQ(image.toolTip(), "Volume: 50%");
}

}  // namespace
}  // namespace vantrel
