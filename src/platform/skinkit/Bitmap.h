// Bitmap: the in-memory picture skins are cut from. A QImage in
// Format_RGB32. Loading reads Windows BMP files only, through our own
// decoder (BmpFile.h: 1, 4, 8, 16, 24 and 32 bits, RLE8 and RLE4, either
// row order), which refuses damaged files and pictures past its size limit,
// and fails with a reason instead of giving an empty or made-up picture. A new bitmap is always filled with
// kNewBitmapFill, never left uninitialised. Copies are unscaled and clipped to
// both bitmaps. Main thread only (as all of the skin kit).
#pragma once

#include <QImage>
#include <string>

#include "Colour.h"

namespace vantrel {

// What a new bitmap holds before anything is copied into it.
inline constexpr WinColor kNewBitmapFill = MakeWinColor(0, 0, 0);

class Bitmap {
 public:
  Bitmap() = default;  // 0 x 0
  Bitmap(int width, int height);
  explicit Bitmap(QImage image);  // converted to Format_RGB32

  // Reads a BMP file. On failure the bitmap is left as it was and *error
  // (when given) says why, naming the file.
  bool LoadFromFile(const std::string& path, std::string* error = nullptr);

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  bool IsEmpty() const { return image_.isNull() || image_.width() == 0 || image_.height() == 0; }

  // Makes the bitmap width x height, filled with kNewBitmapFill.
  void Reset(int width, int height);

  // Copies the w x h rectangle at (srcX, srcY) of src to (destX, destY),
  // pixel for pixel; whatever falls outside either bitmap is cut off.
  void CopyRect(int destX, int destY, const Bitmap& src, int srcX, int srcY, int w, int h);

  // Colour of a pixel; 0 outside the bitmap.
  WinColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, WinColor colour);  // ignored outside

  const QImage& Image() const { return image_; }
  QImage& Image() { return image_; }

 private:
  QImage image_;
};

}  // namespace vantrel
