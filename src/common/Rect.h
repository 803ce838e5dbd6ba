// A control's or window's place: left and top edge, width and height, in
// pixels. Qt-free, for the slider and docking arithmetic.
#pragma once

#include <cstdint>

namespace vantrel {

struct Rect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace vantrel
