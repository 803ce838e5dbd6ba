#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "platform/skinkit/Bitmap.h"

namespace vantrel {
namespace {

// A picture by palette index, rows top-down, written as BMP bytes by hand so
// that every depth and the RLE8 encoding are covered (Qt writes only some).
struct Picture {
  int width;
  int height;
  std::vector<WinColor> palette;
  std::vector<int> index;  // width * height, row-major, top row first
  WinColor At(int x, int y) const { return palette[static_cast<std::size_t>(index[y * width + x])]; }
};

using testing_files::Put16;
using testing_files::Put32;

enum class Encoding { Plain, Rle8 };

std::string MakeBmp(const Picture& picture, int bitsPerPixel, Encoding encoding = Encoding::Plain) {
  const bool paletted = bitsPerPixel <= 8;
  std::string pixels;
  for (int y = picture.height - 1; y >= 0; --y) {  // bottom-up
    std::string row;
    if (encoding == Encoding::Rle8) {
      for (int x = 0; x < picture.width; ++x) {  // runs of one pixel each, then one run of two where possible
        int run = 1;
        while (x + run < picture.width && run < 255 && picture.index[y * picture.width + x + run] ==
                                                           picture.index[y * picture.width + x]) {
          ++run;
        }
        row.push_back(static_cast<char>(run));
        row.push_back(static_cast<char>(picture.index[y * picture.width + x]));
        x += run - 1;
      }
      row.append("\0\0", 2);  // end of line
      pixels += row;
      continue;
    }
    std::uint32_t bits = 0;
    int used = 0;
    for (int x = 0; x < picture.width; ++x) {
      const int i = picture.index[y * picture.width + x];
      if (paletted) {
        bits = (bits << bitsPerPixel) | static_cast<std::uint32_t>(i);
        used += bitsPerPixel;
        if (used == 8) {
          row.push_back(static_cast<char>(bits));
          bits = 0;
          used = 0;
        }
      } else {
        const WinColor c = picture.At(x, y);
        row.push_back(static_cast<char>(BlueOf(c)));
        row.push_back(static_cast<char>(GreenOf(c)));
        row.push_back(static_cast<char>(RedOf(c)));
        if (bitsPerPixel == 32) row.push_back('\0');  // the fourth byte Windows ignores
      }
    }
    if (used > 0) row.push_back(static_cast<char>(bits << (8 - used)));
    while (row.size() % 4 != 0) row.push_back('\0');
    pixels += row;
  }
  if (encoding == Encoding::Rle8) pixels.append("\0\1", 2);  // end of bitmap

  const std::uint32_t paletteCount = paletted ? (1u << bitsPerPixel) : 0;
  const std::uint32_t offset = 14 + 40 + paletteCount * 4;
  std::string out = "BM";
  Put32(out, offset + static_cast<std::uint32_t>(pixels.size()));
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(picture.width));
  Put32(out, static_cast<std::uint32_t>(picture.height));
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(bitsPerPixel));
  Put32(out, encoding == Encoding::Rle8 ? 1 : 0);  // BI_RLE8 or BI_RGB
  Put32(out, static_cast<std::uint32_t>(pixels.size()));
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, paletteCount);
  Put32(out, 0);
  for (std::uint32_t i = 0; i < paletteCount; ++i) {
    const WinColor c = i < picture.palette.size() ? picture.palette[i] : 0;
    out.push_back(static_cast<char>(BlueOf(c)));
    out.push_back(static_cast<char>(GreenOf(c)));
    out.push_back(static_cast<char>(RedOf(c)));
    out.push_back('\0');
  }
  return out + pixels;
}

Picture TestPicture(int colours) {
  const std::vector<WinColor> all = {
      MakeWinColor(0, 0, 0),       MakeWinColor(255, 255, 255), MakeWinColor(255, 0, 0),   MakeWinColor(0, 255, 0),
      MakeWinColor(0, 0, 255),     MakeWinColor(255, 255, 0),   MakeWinColor(0, 255, 255), MakeWinColor(255, 0, 255),
      MakeWinColor(128, 0, 0),     MakeWinColor(0, 128, 0),     MakeWinColor(0, 0, 128),   MakeWinColor(128, 128, 0),
      MakeWinColor(12, 34, 56),    MakeWinColor(200, 100, 50),  MakeWinColor(1, 2, 3),     MakeWinColor(250, 251, 252)};
  Picture p{7, 3, {all.begin(), all.begin() + colours}, {}};  // odd width: rows need padding
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) p.index.push_back((x / 2 + y * 3) % colours);  // pairs make RLE runs
  }
  return p;
}

class BitmapFiles : public testing_files::TempFiles {};

TEST_F(BitmapFiles, LoadsEveryDepthAndRle8AsRgb32) {
  struct Case {
    const char* name;
    int bits;
    int colours;
    Encoding encoding;
  };
  for (const Case& c : {Case{"1bit", 1, 2, Encoding::Plain}, Case{"4bit", 4, 16, Encoding::Plain},
                        Case{"8bit", 8, 16, Encoding::Plain}, Case{"24bit", 24, 16, Encoding::Plain},
                        Case{"32bit", 32, 16, Encoding::Plain}, Case{"rle8", 8, 16, Encoding::Rle8}}) {
    SCOPED_TRACE(c.name);
    const Picture picture = TestPicture(c.colours);
    Bitmap bitmap;
    std::string error;
    ASSERT_TRUE(bitmap.LoadFromFile(Write(std::string(c.name) + ".bmp", MakeBmp(picture, c.bits, c.encoding)), &error))
        << error;
    EXPECT_EQ(bitmap.Image().format(), QImage::Format_RGB32);
    ASSERT_EQ(bitmap.Width(), picture.width);
    ASSERT_EQ(bitmap.Height(), picture.height);
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        EXPECT_EQ(bitmap.Pixel(x, y), picture.At(x, y)) << x << "," << y;
        EXPECT_EQ(qAlpha(bitmap.Image().pixel(x, y)), 255) << x << "," << y;
      }
    }
  }
}

TEST_F(BitmapFiles, FailuresNameTheFileAndLeaveTheBitmapAsItWas) {
  const std::string good = MakeBmp(TestPicture(16), 24);
  std::string huge = good;  // header claims 40000 x 40000 pixels
  huge[18] = huge[22] = static_cast<char>(0x40);
  huge[19] = huge[23] = static_cast<char>(0x9C);
  QImage png(4, 4, QImage::Format_RGB32);
  png.fill(Qt::red);
  const std::string pngPath = Folder() + "/png.bmp";
  ASSERT_TRUE(png.save(QString::fromStdString(pngPath), "PNG"));

  struct Case {
    std::string path;
    std::string message;
  };
  const std::string missing = Folder() + "/missing.bmp";
  const std::string folder = Folder();
  const std::vector<Case> cases = {
      {missing, "Cannot open file " + missing},
      {folder, "Cannot open file " + folder},
      {Write("empty.bmp", ""), "Bitmap image is not valid"},
      {Write("text.bmp", "not a picture at all"), "Bitmap image is not valid"},
      {Write("short.bmp", good.substr(0, 30)), "Bitmap image is not valid"},
      {Write("huge.bmp", huge), "Bitmap image is not valid"},
      {pngPath, "Bitmap image is not valid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Bitmap bitmap(3, 2);
    bitmap.SetPixel(1, 1, MakeWinColor(9, 8, 7));
    std::string error;
    EXPECT_FALSE(bitmap.LoadFromFile(c.path, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_NE(error.find(c.path), std::string::npos) << error;
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Pixel(1, 1), MakeWinColor(9, 8, 7));
  }
  Bitmap bitmap;
  EXPECT_FALSE(bitmap.LoadFromFile(missing));  // no error text wanted
}

TEST(Bitmap, NewBitmapIsFilledAndNegativeSizesAreEmpty) {
  Bitmap bitmap(4, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(bitmap.Image().pixel(x, y), WinColorToQRgb(kNewBitmapFill));
  }
  bitmap.Reset(-5, 10);
  EXPECT_TRUE(bitmap.IsEmpty());
  EXPECT_EQ(bitmap.Width(), 0);
}

TEST(Bitmap, FromImageKeepsColoursOfTransparentPixelsAndIsOpaque) {
  QImage image(2, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, 0x00123456u);  // zero alpha, as 32-bit BMPs often carry
  image.setPixel(1, 0, 0x80FF0000u);
  const Bitmap bitmap(image);
  EXPECT_EQ(bitmap.Image().format(), QImage::Format_RGB32);
  EXPECT_EQ(bitmap.Image().pixel(0, 0), 0xFF123456u);
  EXPECT_EQ(bitmap.Image().pixel(1, 0), 0xFFFF0000u);
}

TEST(Bitmap, PixelOutsideIsZeroAndSetPixelOutsideIsIgnored) {
  Bitmap bitmap(2, 2);
  bitmap.SetPixel(1, 0, MakeWinColor(1, 2, 3));
  EXPECT_EQ(bitmap.Pixel(1, 0), MakeWinColor(1, 2, 3));
  for (auto [x, y] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{2, 0}, std::pair{0, 2}}) {
    bitmap.SetPixel(x, y, MakeWinColor(255, 255, 255));
    EXPECT_EQ(bitmap.Pixel(x, y), 0u);
  }
  EXPECT_EQ(bitmap.Pixel(1, 0), MakeWinColor(1, 2, 3));
  EXPECT_EQ(bitmap.Pixel(0, 0), kNewBitmapFill);
}

// Source 4x4 whose pixel (x, y) has colour 10 * y + x + 1, copied into a 4x4
// destination: compare every destination pixel with what the copy must give.
TEST(Bitmap, CopyRectIsClippedAtEveryEdgeOfBothBitmaps) {
  Bitmap source(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) source.SetPixel(x, y, static_cast<WinColor>(10 * y + x + 1));
  }
  struct Case {
    const char* name;
    int destX, destY, srcX, srcY, w, h;
  };
  const Case cases[] = {
      {"whole", 0, 0, 0, 0, 4, 4},          {"inside", 1, 1, 0, 0, 2, 2},
      {"dest left", -2, 0, 0, 0, 4, 4},     {"dest top", 0, -3, 0, 0, 4, 4},
      {"dest right", 3, 0, 0, 0, 4, 4},     {"dest bottom", 0, 2, 0, 0, 4, 4},
      {"src left", 0, 0, -1, 0, 4, 4},      {"src top", 0, 0, 0, -2, 4, 4},
      {"src right", 0, 0, 2, 0, 4, 4},      {"src bottom", 0, 0, 0, 3, 4, 4},
      {"both corners", -1, -1, -1, -1, 9, 9}, {"far outside", 100, 100, 0, 0, 4, 4},
      {"zero width", 0, 0, 0, 0, 0, 4},     {"negative height", 0, 0, 0, 0, 4, -1},
      {"huge", -2147483647, 0, 2147483647, 0, 2147483647, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap dest(4, 4);
    dest.CopyRect(c.destX, c.destY, source, c.srcX, c.srcY, c.w, c.h);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        const std::int64_t sx = std::int64_t{x} - c.destX + c.srcX;
        const std::int64_t sy = std::int64_t{y} - c.destY + c.srcY;
        const bool copied = x >= c.destX && y >= c.destY && std::int64_t{x} < std::int64_t{c.destX} + c.w &&
                            std::int64_t{y} < std::int64_t{c.destY} + c.h && sx >= 0 && sy >= 0 && sx < 4 && sy < 4;
        const WinColor expected = copied ? static_cast<WinColor>(10 * sy + sx + 1) : kNewBitmapFill;
        EXPECT_EQ(dest.Pixel(x, y), expected) << x << "," << y;
      }
    }
  }
}

TEST(Bitmap, CopyRectWithinOneBitmapHandlesOverlap) {
  Bitmap bitmap(1, 5);
  for (int y = 0; y < 5; ++y) bitmap.SetPixel(0, y, static_cast<WinColor>(y + 1));
  bitmap.CopyRect(0, 1, bitmap, 0, 0, 1, 4);  // shift down by one
  for (int y = 1; y < 5; ++y) EXPECT_EQ(bitmap.Pixel(0, y), static_cast<WinColor>(y)) << y;

  Bitmap row(5, 1);
  for (int x = 0; x < 5; ++x) row.SetPixel(x, 0, static_cast<WinColor>(x + 1));
  row.CopyRect(0, 0, row, 1, 0, 4, 1);  // shift left by one
  for (int x = 0; x < 4; ++x) EXPECT_EQ(row.Pixel(x, 0), static_cast<WinColor>(x + 2)) << x;
}

TEST(Bitmap, CopyIntoASharedCopyLeavesTheOriginalAlone) {
  Bitmap original(2, 2);
  Bitmap copy = original;  // QImage shares the pixels until one is written
  Bitmap red(2, 2);
  red.SetPixel(0, 0, MakeWinColor(255, 0, 0));
  copy.CopyRect(0, 0, red, 0, 0, 1, 1);
  EXPECT_EQ(copy.Pixel(0, 0), MakeWinColor(255, 0, 0));
  EXPECT_EQ(original.Pixel(0, 0), kNewBitmapFill);
}

}  // namespace
}  // namespace vantrel
