// Cutting skin sheets into the windows' pictures and image lists, and
// showing or composing them. Every copy is unscaled; whatever falls outside
// a bitmap is cut off, and the part of a new bitmap that nothing covers
// keeps kNewBitmapFill. Rectangles are left x, top y, width w, height h, in
// the order the skin loaders pass them: source, x, y, w, h, destination.
#pragma once

#include "platform/skinkit/Bitmap.h"
#include "platform/skinkit/ImageControl.h"
#include "platform/skinkit/ImageList.h"

namespace vantrel {

// The w x h rectangle at (x, y) of source becomes the top-left corner of a
// new picture of dest's (the control's) size.
void CopyPartToImage(const Bitmap& source, int x, int y, int w, int h, ImageControl& dest);

// The same for a bitmap held outside a control: dest keeps its size.
void CopyPartToBitmap(const Bitmap& source, int x, int y, int w, int h, Bitmap& dest);

// Appends the rectangle as the next frame of list (frame-sized).
void AddPartToImageList(const Bitmap& source, int x, int y, int w, int h, ImageList& list);

// Shows frame index of list as image's picture; an index outside the list
// leaves the picture as it is.
void SetImageFromImageList(ImageControl& image, const ImageList& list, int index);

// Copies image's whole picture onto canvas with its top-left corner at (x, y).
void DrawImageOnCanvas(const ImageControl& image, int x, int y, Bitmap& canvas);

}  // namespace vantrel
