/*
 * Keeps copies of pictures cut to one frame size and copies them onto a target by index; Draw
 * relies on Frame's nullptr to skip an index out of range.
 */
#include "ImageList.h"

#include <algorithm>

namespace vantrel {

void ImageList::SetSize(int frameWidth, int frameHeight) {
  width_ = std::max(frameWidth, 0);
  height_ = std::max(frameHeight, 0);
  // Frames of the old size would break the one-size rule.
  frames_.clear();
}

void ImageList::Add(const Bitmap& picture) {
  Bitmap frame(width_, height_);
  frame.CopyRect(0, 0, picture, 0, 0, width_, height_);
  frames_.push_back(std::move(frame));
}

const Bitmap* ImageList::Frame(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return &frames_[static_cast<std::size_t>(index)];
}

void ImageList::Draw(Bitmap& target, int x, int y, int index) const {
  if (const Bitmap* frame = Frame(index)) target.CopyRect(x, y, *frame, 0, 0, frame->Width(), frame->Height());
}

}  // namespace vantrel
