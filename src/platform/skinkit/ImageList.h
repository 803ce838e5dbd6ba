// ImageList: frames of one fixed size, as the skins' multi-state controls use
// them (button up/down, toggle states, slider track frames, font glyphs).
// Appending a bitmap clips or pads it to the frame size (padding is
// kNewBitmapFill). Frame k is the k-th appended; an index out of range is
// ignored wherever a frame is drawn or shown.
#pragma once

#include <vector>

#include "Bitmap.h"

namespace vantrel {

class ImageList {
 public:
  ImageList() = default;
  ImageList(int frameWidth, int frameHeight) : width_(frameWidth), height_(frameHeight) {}

  int Width() const { return width_; }    // frame width
  int Height() const { return height_; }  // frame height
  int Count() const { return static_cast<int>(frames_.size()); }

  // Changes the frame size; removes every frame.
  void SetSize(int frameWidth, int frameHeight);
  void Clear() { frames_.clear(); }

  // Appends the top-left frame-sized part of picture as the next frame.
  void Add(const Bitmap& picture);

  // Frame k, or nullptr when k is out of range.
  const Bitmap* Frame(int index) const;

  // Copies frame k to (x, y) of target; nothing when k is out of range.
  void Draw(Bitmap& target, int x, int y, int index) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Bitmap> frames_;
};

}  // namespace vantrel
