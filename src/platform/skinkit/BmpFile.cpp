/*
 * Decodes a BMP file held in memory into one 0xRRGGBB value per pixel, top row first. DecodeBmp
 * has ReadHeader check the sizes, palette and pixel start, then builds a Decoder that loads the
 * palette and allocates the picture, and finally runs either Plain or RunLength. Both write
 * through Put, which clips and turns bottom-up rows over. The decoding loops rely on what
 * ReadHeader has established, so it must succeed before a Decoder is made.
 */
#include "BmpFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace vantrel {

namespace {

constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;

// Little-endian read without a bounds check: the caller must know that the bytes exist. The cast
// to unsigned char keeps bytes of 0x80 and up from being sign-extended into the upper bits.
std::uint32_t U16(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}
std::uint32_t U32(std::string_view b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }
std::int32_t S32(std::string_view b, std::size_t at) { return static_cast<std::int32_t>(U32(b, at)); }

// One colour channel of a bit-field mask, scaled to 8 bits: fewer bits are
// shifted up with the low bits zero (a 5-bit 31 is 248), more are cut.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  explicit Channel(std::uint32_t m) : mask(m) {
    // An empty mask has 32 trailing zeros, and shifting a 32-bit value by 32 is undefined. Leaving
    // shift and bits at 0 makes Of return 0 for that channel.
    if (m == 0) return;
    shift = std::countr_zero(m);
    bits = std::bit_width(m >> shift);
  }
  std::uint32_t Of(std::uint32_t pixel) const {
    const std::uint32_t value = (pixel & mask) >> shift;
    // For a green mask of 0x07E0, shift is 5 and bits is 6, so a full channel of 63 becomes 63 <<
    // 2 = 252. A 10-bit channel loses its lowest 2 bits.
    return bits >= 8 ? (value >> (bits - 8)) & 0xFF : value << (8 - bits);
  }
};

struct Header {
  std::int64_t width = 0, height = 0;  // height < 0: rows top-down
  std::uint32_t bits = 0, compression = 0, coloursUsed = 0;
  std::uint32_t masks[3] = {0, 0, 0};
  std::size_t paletteAt = 0, paletteEntrySize = 4, pixelsAt = 0;
};

bool Fail(std::string& reason, const char* why) {
  reason = why;
  return false;
}

bool ReadHeader(std::string_view file, Header& h, std::string& reason) {
  // 26 bytes cover the file header and the smallest info header, so the fixed reads below stay
  // inside the file. The longer headers are covered by the infoSize check.
  if (file.size() < 14 + 12 || file[0] != 'B' || file[1] != 'M') return Fail(reason, "it is no BMP file");
  const std::uint32_t offBits = U32(file, 10);
  const std::uint32_t infoSize = U32(file, 14);
  if (infoSize < 12 || infoSize > file.size() - 14) return Fail(reason, "its header is cut short");
  if (infoSize < 16) {  // OS/2 1.x: 16-bit sizes, 3-byte palette entries
    h.width = U16(file, 18);
    h.height = U16(file, 20);
    h.bits = U16(file, 24);
    h.paletteEntrySize = 3;
  } else {
    h.width = S32(file, 18);
    h.height = S32(file, 22);
    h.bits = U16(file, 28);
    if (infoSize >= 40) {
      h.compression = U32(file, 30);
      h.coloursUsed = U32(file, 46);
    }
  }
  h.paletteAt = 14 + infoSize;
  if (h.compression == kBitFields || h.compression == kAlphaBitFields) {
    std::size_t masksAt = 14 + 40;
    // A header of 52 bytes or more holds the masks itself, at offset 54. A shorter one is followed
    // by 12 bytes of masks, which push the palette back by as much.
    if (infoSize < 52) {  // the masks follow the header
      if (file.size() < h.paletteAt + 12) return Fail(reason, "its colour masks are cut short");
      masksAt = h.paletteAt;
      h.paletteAt += 12;
    }
    for (int i = 0; i < 3; ++i) h.masks[i] = U32(file, masksAt + 4 * static_cast<std::size_t>(i));
  } else if (h.bits == 16) {
    h.masks[0] = 0x7C00;
    h.masks[1] = 0x03E0;
    h.masks[2] = 0x001F;
  } else if (h.bits == 32) {
    h.masks[0] = 0xFF0000;
    h.masks[1] = 0x00FF00;
    h.masks[2] = 0x0000FF;
  }

  if (h.width <= 0 || h.height == 0 || h.height == INT32_MIN) return Fail(reason, "its size is not valid");
  const std::int64_t rows = h.height < 0 ? -h.height : h.height;
  // Both factors are 64-bit and at most 2^31, so the product cannot overflow before it is
  // compared.
  if (h.width * rows > kBmpMaxPixels) return Fail(reason, "it is too large");
  const bool knownDepth = h.bits == 1 || h.bits == 4 || h.bits == 8 || h.bits == 16 || h.bits == 24 || h.bits == 32;
  const bool knownCompression =
      h.compression == kRgb || (h.compression == kRle8 && h.bits == 8) || (h.compression == kRle4 && h.bits == 4) ||
      ((h.compression == kBitFields || h.compression == kAlphaBitFields) && (h.bits == 16 || h.bits == 32));
  if (!knownDepth || !knownCompression) return Fail(reason, "its kind of pixels is not supported");

  std::size_t paletteBytes = 0;
  if (h.bits <= 8) {
    const std::uint32_t full = 1u << h.bits;
    // For 8-bit pixels a stored count of 0 or 300 means 256 entries, while 20 means 20. The result
    // is written back to coloursUsed, which the palette loop and Palette() use as their limit.
    const std::uint32_t stored = h.coloursUsed == 0 || h.coloursUsed > full ? full : h.coloursUsed;
    paletteBytes = std::size_t{stored} * h.paletteEntrySize;
    if (file.size() < h.paletteAt + paletteBytes) return Fail(reason, "its palette is cut short");
    h.coloursUsed = stored;
  }
  // Some writers leave the pixel offset 0; pixels then follow the palette.
  h.pixelsAt = offBits >= h.paletteAt ? offBits : h.paletteAt + paletteBytes;
  // Later code subtracts pixelsAt from the file size, and in RunLength that is unsigned, so a
  // start past the end would wrap to a huge remainder.
  if (h.pixelsAt > file.size()) return Fail(reason, "the file ends before its pixels do");
  return true;
}

// Holds a view of the file and references to the header and output, so all three must outlive it.
class Decoder {
 public:
  Decoder(std::string_view file, const Header& h, BmpPixels& out) : file_(file), h_(h), out_(out) {
    rows_ = h.height < 0 ? -h.height : h.height;
    for (std::uint32_t i = 0; i < h.coloursUsed && h.bits <= 8; ++i) {
      const std::size_t at = h.paletteAt + std::size_t{i} * h.paletteEntrySize;
      palette_[i] = static_cast<std::uint32_t>(static_cast<unsigned char>(file[at + 2])) << 16 |
                    static_cast<std::uint32_t>(static_cast<unsigned char>(file[at + 1])) << 8 |
                    static_cast<std::uint32_t>(static_cast<unsigned char>(file[at]));
    }
    out_.width = static_cast<int>(h.width);
    out_.height = static_cast<int>(rows_);
    // Run-length data may skip pixels, and those keep this fill, palette entry 0. For depths above
    // 8 bits no palette is loaded and the fill is 0.
    out_.rgb.assign(static_cast<std::size_t>(h.width * rows_), palette_[0]);
  }

  bool Plain(std::string& reason) {
    // Rows are padded to 4 bytes: 10 pixels of 24 bits take 30 bytes, and (240 + 31) / 32 * 4
    // gives 32. The size check below counts the last row's padding too.
    const std::int64_t stride = (h_.width * h_.bits + 31) / 32 * 4;
    if (static_cast<std::int64_t>(file_.size()) - static_cast<std::int64_t>(h_.pixelsAt) < stride * rows_) {
      return Fail(reason, "the file ends before its pixels do");
    }
    const Channel red(h_.masks[0]), green(h_.masks[1]), blue(h_.masks[2]);
    for (std::int64_t r = 0; r < rows_; ++r) {
      const std::size_t row = h_.pixelsAt + static_cast<std::size_t>(r * stride);
      for (std::int64_t x = 0; x < h_.width; ++x) {
        std::uint32_t colour = 0;
        switch (h_.bits) {
          case 1:
          case 4:
          case 8: {
            const std::int64_t bit = x * h_.bits;
            const auto byte = static_cast<unsigned char>(file_[row + static_cast<std::size_t>(bit / 8)]);
            // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12,
            // which is byte 1 with a shift of 8 - 4 - 4 = 0, so the low half is taken.
            const unsigned index = (byte >> (8 - h_.bits - bit % 8)) & ((1u << h_.bits) - 1);
            colour = Palette(index);
            break;
          }
          case 16:
          case 32: {
            const std::size_t at = row + static_cast<std::size_t>(x * (h_.bits / 8));
            const std::uint32_t pixel = h_.bits == 16 ? U16(file_, at) : U32(file_, at);
            colour = red.Of(pixel) << 16 | green.Of(pixel) << 8 | blue.Of(pixel);
            break;
          }
          default: {  // 24
            const std::size_t at = row + static_cast<std::size_t>(x * 3);
            colour = static_cast<std::uint32_t>(static_cast<unsigned char>(file_[at + 2])) << 16 |
                     static_cast<std::uint32_t>(static_cast<unsigned char>(file_[at + 1])) << 8 |
                     static_cast<std::uint32_t>(static_cast<unsigned char>(file_[at]));
          }
        }
        Put(x, r, colour);
      }
    }
    return true;
  }

  // x and r are a cursor in stored rows that only codes move on: a run past the right edge does
  // not wrap to the next row, and Put drops the excess. Each pass consumes at least two bytes, so
  // the loop ends with the data.
  bool RunLength(std::string& reason) {
    const bool rle4 = h_.compression == kRle4;
    std::size_t at = h_.pixelsAt;
    std::int64_t x = 0, r = 0;
    const auto ended = [&] {
      // The data may stop without its end code once every row is there.
      if (r >= rows_ || (r == rows_ - 1 && x >= h_.width)) return true;
      return Fail(reason, "the file ends before its end-of-bitmap code");
    };
    while (true) {
      if (file_.size() - at < 2) return ended();
      const auto count = static_cast<unsigned char>(file_[at]);
      const auto value = static_cast<unsigned char>(file_[at + 1]);
      at += 2;
      if (count > 0) {
        for (unsigned i = 0; i < count; ++i, ++x) {
          // An RLE4 run alternates the two halves of its byte: count 5 with value 0x3A gives 3, A,
          // 3, A, 3.
          const unsigned index = !rle4 ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F);
          Put(x, r, Palette(index));
        }
        continue;
      }
      if (value == 0) {  // end of line
        x = 0;
        ++r;
      } else if (value == 1) {  // end of bitmap
        return true;
      } else if (value == 2) {  // delta
        if (file_.size() - at < 2) return ended();
        x += static_cast<unsigned char>(file_[at]);
        r += static_cast<unsigned char>(file_[at + 1]);
        at += 2;
      } else {  // value pixels as they are, padded to a 16-bit boundary
        // Five RLE4 pixels fill 3 bytes and are padded to 4. The whole padded block must be
        // present before any of it is drawn.
        const std::size_t bytes = rle4 ? (value + 1u) / 2 : value;
        const std::size_t padded = bytes + bytes % 2;
        if (file_.size() - at < padded) return ended();
        for (unsigned i = 0; i < value; ++i, ++x) {
          const auto byte = static_cast<unsigned char>(file_[at + (rle4 ? i / 2 : i)]);
          const unsigned index = !rle4 ? byte : (i % 2 == 0 ? byte >> 4 : byte & 0x0F);
          Put(x, r, Palette(index));
        }
        at += padded;
      }
    }
  }

 private:
  // A pixel may name an entry the file did not store; it then comes out black.
  std::uint32_t Palette(unsigned index) const { return index < h_.coloursUsed ? palette_[index] : 0; }

  // Pixel x of stored row r; whatever lies outside the picture is dropped.
  void Put(std::int64_t x, std::int64_t r, std::uint32_t colour) {
    if (x < 0 || x >= h_.width || r < 0 || r >= rows_) return;
    // In a bottom-up picture of 4 rows, stored row 0 goes to y = 3.
    const std::int64_t y = h_.height < 0 ? r : rows_ - 1 - r;
    out_.rgb[static_cast<std::size_t>(y * h_.width + x)] = colour;
  }

  std::string_view file_;
  const Header& h_;
  BmpPixels& out_;
  std::int64_t rows_ = 0;
  std::array<std::uint32_t, 256> palette_{};
};

}  // namespace

bool DecodeBmp(std::string_view file, BmpPixels& pixels, std::string& reason) {
  Header header;
  if (!ReadHeader(file, header, reason)) return false;
  // Decoding goes into a local picture, so a failure halfway leaves the caller's pixels as they
  // were.
  BmpPixels decoded;
  Decoder decoder(file, header, decoded);
  const bool runLength = header.compression == kRle8 || header.compression == kRle4;
  if (!(runLength ? decoder.RunLength(reason) : decoder.Plain(reason))) return false;
  pixels = std::move(decoded);
  return true;
}

}  // namespace vantrel
