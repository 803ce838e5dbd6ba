/*
 * Cuts rectangles out of a synthetic skin sheet and checks where each pixel ends up. Sheet colours
 * every pixel by its own coordinates, so comparing a result with Origin proves both that something
 * was copied and from which place. The tests follow the route of a skin picture: from the sheet
 * into an ImageList, a control or a bitmap, and from a control onto a canvas. Areas that the
 * source does not cover are expected to hold kNewBitmapFill.
 */
#include <gtest/gtest.h>

#include "common/SkinImages.h"

namespace vantrel {
namespace {

// Every pixel of the sheet says where it came from.
WinColor Origin(int x, int y) { return MakeWinColor(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 1); }

// Coordinates go into single bytes, so the colours stay unique as long as neither side exceeds 256
// pixels.
Bitmap Sheet(int w, int h) {
  Bitmap sheet(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) sheet.SetPixel(x, y, Origin(x, y));
  }
  return sheet;
}

TEST(SkinImages, FramesAreTheRectanglesInTheOrderCut) {
  const Bitmap sheet = Sheet(69, 18);
  ImageList list(23, 18);
  for (int x : {0, 23, 46}) AddPartToImageList(sheet, x, 0, 23, 18, list);
  // The frames are dereferenced below, so a wrong count has to end the test here.
  ASSERT_EQ(list.Count(), 3);
  for (int k = 0; k < 3; ++k) {
    // The first and last pixel of a frame together fix its position and its size.
    EXPECT_EQ(list.Frame(k)->Pixel(0, 0), Origin(23 * k, 0)) << k;
    EXPECT_EQ(list.Frame(k)->Pixel(22, 17), Origin(23 * k + 22, 17)) << k;
  }

  ImageControl button;
  button.resize(23, 18);
  SetImageFromImageList(button, list, 1);
  ASSERT_EQ(button.Picture().Width(), 23);
  for (int y = 0; y < 18; ++y) {
    for (int x = 0; x < 23; ++x) ASSERT_EQ(button.Picture().Pixel(x, y), Origin(23 + x, y)) << x << "," << y;
  }
}

TEST(SkinImages, AFrameCutSmallerThanTheListIsPadded) {
  ImageList list(4, 4);
  AddPartToImageList(Sheet(10, 10), 8, 8, 4, 4, list);  // only 2 x 2 lie inside the sheet
  EXPECT_EQ(list.Frame(0)->Pixel(1, 1), Origin(9, 9));
  EXPECT_EQ(list.Frame(0)->Pixel(2, 1), kNewBitmapFill);
  EXPECT_EQ(list.Frame(0)->Pixel(1, 2), kNewBitmapFill);
}

TEST(SkinImages, ShowingAFrameOutsideTheListKeepsThePicture) {
  ImageList list(2, 2);
  AddPartToImageList(Sheet(2, 2), 0, 0, 2, 2, list);
  ImageControl light;
  light.resize(2, 2);
  SetImageFromImageList(light, list, 0);
  // These are one below the first index, one past the last, and far outside.
  for (int index : {-1, 1, 8}) {
    SetImageFromImageList(light, list, index);
    EXPECT_EQ(light.Picture().Pixel(1, 1), Origin(1, 1)) << index;
  }
}

TEST(SkinImages, CuttingIntoALargerControlFillsOnlyItsCorner) {
  ImageControl title;
  title.resize(20, 20);
  title.SetPicture(Sheet(20, 20));  // the previous skin's picture goes entirely
  CopyPartToImage(Sheet(40, 40), 5, 6, 10, 10, title);
  const Bitmap& picture = title.Picture();
  ASSERT_EQ(picture.Width(), 20);
  ASSERT_EQ(picture.Height(), 20);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      // The picture takes the control's 20 x 20, not the size of the cut; the part outside the 10
      // x 10 corner is fill.
      const WinColor expected = x < 10 && y < 10 ? Origin(x + 5, y + 6) : kNewBitmapFill;
      ASSERT_EQ(picture.Pixel(x, y), expected) << x << "," << y;
    }
  }
}

TEST(SkinImages, CopyPartToBitmapKeepsTheDestinationSize) {
  Bitmap posBar(6, 3);
  CopyPartToBitmap(Sheet(8, 8), 4, 6, 6, 3, posBar);  // the sheet ends after 4 x 2 of it
  ASSERT_EQ(posBar.Width(), 6);
  ASSERT_EQ(posBar.Height(), 3);
  EXPECT_EQ(posBar.Pixel(0, 0), Origin(4, 6));
  EXPECT_EQ(posBar.Pixel(3, 1), Origin(7, 7));
  EXPECT_EQ(posBar.Pixel(4, 0), kNewBitmapFill);
  EXPECT_EQ(posBar.Pixel(0, 2), kNewBitmapFill);

  // An empty destination has no size to keep, and copying does not give it one.
  Bitmap empty;
  CopyPartToBitmap(Sheet(8, 8), 0, 0, 8, 8, empty);
  EXPECT_TRUE(empty.IsEmpty());
}

TEST(SkinImages, DrawImageOnCanvasChangesExactlyThePicturesRectangle) {
  // The blue value 202 never occurs in the sheet, where blue is 1 throughout, so a marked pixel
  // cannot be mistaken for a copied one.
  constexpr WinColor kMark = MakeWinColor(200, 201, 202);
  Bitmap canvas(50, 60);
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 50; ++x) canvas.SetPixel(x, y, kMark);
  }
  ImageControl image;
  image.resize(3, 3);  // the picture's size counts, not the control's
  image.SetPicture(Sheet(30, 40));
  DrawImageOnCanvas(image, 5, 7, canvas);
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 50; ++x) {
      // The 30 x 40 picture drawn at 5, 7 ends at column 5 + 30 - 1 = 34 and row 7 + 40 - 1 = 46.
      const bool inside = x >= 5 && x <= 34 && y >= 7 && y <= 46;
      ASSERT_EQ(canvas.Pixel(x, y), inside ? Origin(x - 5, y - 7) : kMark) << x << "," << y;
    }
  }
  DrawImageOnCanvas(image, 45, 55, canvas);  // clipped at the canvas corner
  // Canvas pixel 49, 59 lies 4 right of and 4 below the drawing position 45, 55.
  EXPECT_EQ(canvas.Pixel(49, 59), Origin(4, 4));
}

}  // namespace
}  // namespace vantrel
