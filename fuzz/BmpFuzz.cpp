// The skin kit's BMP decoder on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/skinkit/BmpFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vantrel::BmpPixels pixels;
  std::string reason;
  if (vantrel::DecodeBmp(std::string_view(reinterpret_cast<const char*>(data), size), pixels, reason)) {
    // An accepted picture must have one rgb entry per pixel: 3 by 2 needs 6. Both sides widen
    // before multiplying, so the product cannot overflow int.
    if (pixels.rgb.size() != static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height)) {
      __builtin_trap();
    }
  }
  return 0;
}
