/*
 * Cuts rectangles out of skin sheets by copying them into a fresh bitmap, which then becomes a
 * control's picture, replaces a bitmap or joins an image list as a frame.
 */
#include "common/SkinImages.h"

namespace vantrel {

void CopyPartToImage(const Bitmap& source, int x, int y, int w, int h, ImageControl& dest) {
  Bitmap picture(dest.width(), dest.height());
  picture.CopyRect(0, 0, source, x, y, w, h);
  dest.SetPicture(picture);
}

void CopyPartToBitmap(const Bitmap& source, int x, int y, int w, int h, Bitmap& dest) {
  Bitmap picture(dest.Width(), dest.Height());
  picture.CopyRect(0, 0, source, x, y, w, h);
  // Replaced only after the copy, so source may be dest itself.
  dest = std::move(picture);
}

void AddPartToImageList(const Bitmap& source, int x, int y, int w, int h, ImageList& list) {
  Bitmap frame(list.Width(), list.Height());
  frame.CopyRect(0, 0, source, x, y, w, h);
  list.Add(frame);
}

void SetImageFromImageList(ImageControl& image, const ImageList& list, int index) {
  const Bitmap* frame = list.Frame(index);
  // Without this return, a bad index would replace the picture with a blank new bitmap.
  if (frame == nullptr) return;
  Bitmap picture(list.Width(), list.Height());
  list.Draw(picture, 0, 0, index);
  image.SetPicture(picture);
}

void DrawImageOnCanvas(const ImageControl& image, int x, int y, Bitmap& canvas) {
  const Bitmap& picture = image.Picture();
  canvas.CopyRect(x, y, picture, 0, 0, picture.Width(), picture.Height());
}

}  // namespace vantrel
