/*
 * Checks how an image list fits pictures to its fixed frame size, treats indices outside the list
 * and reacts to a new size. Filled builds one-colour bitmaps, so a wrong pixel shows whether it
 * came from the picture, the fill or the untouched target.
 */
#include <gtest/gtest.h>

#include "platform/skinkit/ImageList.h"

namespace vantrel {
namespace {

Bitmap Filled(int w, int h, WinColor colour) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, colour);
  }
  return b;
}

TEST(ImageList, AddClipsLargerAndPadsSmallerPicturesToTheFrame) {
  ImageList list(3, 2);
  const WinColor red = MakeWinColor(255, 0, 0);
  const WinColor blue = MakeWinColor(0, 0, 255);
  list.Add(Filled(5, 4, red));   // larger: top-left 3x2 kept
  list.Add(Filled(1, 1, blue));  // smaller: the rest is the new-bitmap fill
  ASSERT_EQ(list.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(list.Frame(i)->Width(), 3);
    EXPECT_EQ(list.Frame(i)->Height(), 2);
  }
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(list.Frame(0)->Pixel(x, y), red);
      EXPECT_EQ(list.Frame(1)->Pixel(x, y), x == 0 && y == 0 ? blue : kNewBitmapFill);
    }
  }
}

TEST(ImageList, OutOfRangeFramesAreIgnored) {
  ImageList list(2, 2);
  list.Add(Filled(2, 2, MakeWinColor(0, 255, 0)));
  Bitmap target = Filled(4, 4, MakeWinColor(7, 7, 7));
  // The list holds one frame, so -1 lies below the range, 1 is the first index past the end and
  // 1000 is far past it.
  for (int index : {-1, 1, 1000}) {
    EXPECT_EQ(list.Frame(index), nullptr) << index;
    list.Draw(target, 0, 0, index);
  }
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(target.Pixel(x, y), MakeWinColor(7, 7, 7));
  }
  list.Draw(target, 3, 3, 0);  // clipped at the target's corner
  EXPECT_EQ(target.Pixel(3, 3), MakeWinColor(0, 255, 0));
  EXPECT_EQ(target.Pixel(2, 2), MakeWinColor(7, 7, 7));
}

TEST(ImageList, SetSizeRemovesFrames) {
  ImageList list(2, 2);
  list.Add(Bitmap(2, 2));
  list.SetSize(4, 1);
  EXPECT_EQ(list.Count(), 0);
  // Added after the size change, the 9x9 picture must come out as 4x1, the new frame size.
  list.Add(Bitmap(9, 9));
  EXPECT_EQ(list.Frame(0)->Width(), 4);
  EXPECT_EQ(list.Frame(0)->Height(), 1);
}

}  // namespace
}  // namespace vantrel
