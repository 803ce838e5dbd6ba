// Decoding Windows BMP files, as skins hold them, into plain pixels: the
// info headers of every Windows version and OS/2's, 1-, 4- and 8-bit
// palettes, 16- and 32-bit pixels with or without bit-field masks, 24-bit
// pixels, RLE8 and RLE4, rows stored bottom-up or top-down.
//
// A damaged file is refused rather than drawn with made-up pixels: a header
// that does not fit, a palette cut short, uncompressed pixels that end
// before offset + stride x |height| bytes, or run-length data that ends
// before its end-of-bitmap code while rows are still missing. An early
// end-of-bitmap code is valid (real skins rely on it): the pixels it leaves
// out, and those a delta skips, take the palette's first colour. A picture
// of more than kBmpMaxPixels pixels is refused.
//
// Qt-free; nothing throws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// 128 MB of 32-bit pixels: far beyond any skin sheet.
inline constexpr std::int64_t kBmpMaxPixels = std::int64_t{128} * 1024 * 1024 / 4;

struct BmpPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;  // 0x00RRGGBB, row by row from the top
};

// False with the reason ("the file ends before its pixels do") when the
// bytes are no valid BMP file.
bool DecodeBmp(std::string_view file, BmpPixels& pixels, std::string& reason);

}  // namespace vantrel
