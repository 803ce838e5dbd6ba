/*
 * Builds small BMP files byte by byte, writes them to a temporary folder and loads them through
 * Bitmap, then compares each pixel with the picture they were made from; damaged files must be
 * refused and leave the bitmap unchanged. TestPicture gives a picture as palette indices, BmpForm
 * says how to store it, and MakeBmp turns both into the file's bytes, with RunLengthRow for the
 * compressed forms. The other tests work in memory on filling, conversion from QImage, access
 * outside the edges, and clipped, overlapping and shared copies.
 */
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
// that every depth and both run-length encodings are covered (Qt writes only
// some).
struct Picture {
  // Each value in index must be below the palette's size, since At looks it up unchecked.
  int width;
  int height;
  std::vector<WinColor> palette;
  std::vector<int> index;  // width * height, row-major, top row first
  WinColor At(int x, int y) const { return palette[static_cast<std::size_t>(index[y * width + x])]; }
};

using testing_files::Put16;
using testing_files::Put32;

enum class Encoding { Plain, Rle8, Rle4, BitFields };

// The case tables fill this by position, so the order of the fields matters: {8, Encoding::Rle8,
// false, 1} is 8 bits, run-length, bottom-up, one stored row. Run-length forms stay bottom-up, as
// the BMP format has no compressed top-down files.
struct BmpForm {
  int bits;
  Encoding encoding = Encoding::Plain;
  bool topDown = false;
  int encodedRows = -1;  // run-length: the stored rows before the end code (-1 all)
  bool endCode = true;   // run-length: the end-of-bitmap code is written
};

// One stored row as runs: the first three pixels as they are (the absolute
// mode), then runs of equal pixels.
std::string RunLengthRow(const Picture& p, int y, bool rle4) {
  // For the indices 0 0 1 1 2 2 3 the 8-bit form gives 00 03 00 00 01 00 for the first three
  // pixels, then the runs 01 01, 02 02 and 01 03, then 00 00. The 4-bit form gives 00 03 00 10,
  // then 01 11, 02 22, 01 33 and 00 00.
  std::string row;
  const auto at = [&](int x) { return p.index[static_cast<std::size_t>(y * p.width + x)]; };
  int x = 0;
  // Absolute mode needs at least three pixels: after a zero byte the values 0, 1 and 2 are the
  // codes for end of line, end of bitmap and a move.
  if (p.width >= 3) {
    // The length is passed because the text starts with a zero byte, which would otherwise end it.
    row += std::string("\0\3", 2);
    if (rle4) {
      row.push_back(static_cast<char>(at(0) << 4 | at(1)));
      // Three 4-bit pixels fill two bytes with half a byte to spare, so this form already ends on
      // a 16-bit boundary.
      row.push_back(static_cast<char>(at(2) << 4));
    } else {
      for (int i = 0; i < 3; ++i) row.push_back(static_cast<char>(at(i)));
      row.push_back('\0');  // to a 16-bit boundary
    }
    x = 3;
  }
  while (x < p.width) {
    int run = 1;
    while (x + run < p.width && run < 255 && at(x + run) == at(x)) ++run;
    row.push_back(static_cast<char>(run));
    // A 4-bit run alternates between the two halves of its byte, so both must hold the same index
    // to give one colour.
    row.push_back(static_cast<char>(rle4 ? at(x) << 4 | at(x) : at(x)));
    x += run;
  }
  return row + std::string("\0\0", 2);  // end of line
}

// The pixels are built first because the header states their size and the whole file's size.
std::string MakeBmp(const Picture& picture, const BmpForm& form) {
  const bool paletted = form.bits <= 8;
  const bool runLength = form.encoding == Encoding::Rle8 || form.encoding == Encoding::Rle4;
  std::string pixels;
  for (int stored = 0; stored < picture.height; ++stored) {
    // BMP rows normally run from the bottom up: with 3 rows, stored row 0 is picture row 2.
    const int y = form.topDown ? stored : picture.height - 1 - stored;
    if (runLength) {
      // Since storing starts at the bottom, stopping early leaves out the picture's upper rows.
      if (form.encodedRows >= 0 && stored >= form.encodedRows) break;
      pixels += RunLengthRow(picture, y, form.encoding == Encoding::Rle4);
      continue;
    }
    std::string row;
    std::uint32_t bits = 0;
    int used = 0;
    for (int x = 0; x < picture.width; ++x) {
      const int i = picture.index[static_cast<std::size_t>(y * picture.width + x)];
      const WinColor c = picture.At(x, y);
      if (paletted) {
        // The leftmost pixel ends up in the highest bits. At 8 bits each pixel completes a byte at
        // once, at 4 bits every second one does, at 1 bit every eighth.
        bits = (bits << form.bits) | static_cast<std::uint32_t>(i);
        used += form.bits;
        if (used == 8) {
          row.push_back(static_cast<char>(bits));
          bits = 0;
          used = 0;
        }
      } else if (form.bits == 16) {  // 5-5-5
        // Each channel keeps its top five bits, with red highest: 255 becomes 31, so pure red is
        // stored as 0x7C00.
        Put16(row, (RedOf(c) >> 3) << 10 | (GreenOf(c) >> 3) << 5 | BlueOf(c) >> 3);
      } else {
        row.push_back(static_cast<char>(BlueOf(c)));
        row.push_back(static_cast<char>(GreenOf(c)));
        row.push_back(static_cast<char>(RedOf(c)));
        if (form.bits == 32) row.push_back('\x7F');  // the fourth byte Windows ignores
      }
    }
    // An unfinished byte is moved up so that its pixels start at the top bit: 7 pixels of 1 bit
    // shift by 1, a single 4-bit pixel by 4. The row is then padded to a multiple of four bytes,
    // for example from 21 to 24 for 7 pixels of 24 bits.
    if (used > 0) row.push_back(static_cast<char>(bits << (8 - used)));
    while (row.size() % 4 != 0) row.push_back('\0');
    pixels += row;
  }
  // This follows the last row's own end of line, so a complete file ends in 00 00 00 01.
  if (runLength && form.endCode) pixels.append("\0\1", 2);

  // The palette is written at its full size for the depth, whatever the picture uses: 256 entries
  // at 8 bits.
  const std::uint32_t paletteCount = paletted ? (1u << form.bits) : 0;
  const std::uint32_t masks = form.encoding == Encoding::BitFields ? 12 : 0;
  // The pixels start after the 14-byte file header, the 40-byte info header, the masks and the
  // palette: at 54 for plain 24-bit files, 62 at 1 bit, 66 with masks and 54 + 1024 = 1078 at 8
  // bits.
  const std::uint32_t offset = 14 + 40 + masks + paletteCount * 4;
  const std::uint32_t compression = form.encoding == Encoding::Rle8   ? 1
                                    : form.encoding == Encoding::Rle4 ? 2
                                    : form.encoding == Encoding::BitFields ? 3
                                                                           : 0;
  std::string out = "BM";
  Put32(out, offset + static_cast<std::uint32_t>(pixels.size()));
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(picture.width));
  // A negative height is how a BMP says that its rows are stored top-down; the cast keeps the bit
  // pattern, so -3 is written as 0xFFFFFFFD.
  Put32(out, static_cast<std::uint32_t>(form.topDown ? -picture.height : picture.height));
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(form.bits));
  Put32(out, compression);
  Put32(out, static_cast<std::uint32_t>(pixels.size()));
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, paletteCount);
  Put32(out, 0);
  if (masks > 0) {  // 32 bits: the usual places, written out
    Put32(out, 0x00FF0000);
    Put32(out, 0x0000FF00);
    Put32(out, 0x000000FF);
  }
  for (std::uint32_t i = 0; i < paletteCount; ++i) {
    // Entries past the picture's own colours are filled with 0.
    const WinColor c = i < picture.palette.size() ? picture.palette[i] : 0;
    out.push_back(static_cast<char>(BlueOf(c)));
    out.push_back(static_cast<char>(GreenOf(c)));
    out.push_back(static_cast<char>(RedOf(c)));
    out.push_back('\0');
  }
  return out + pixels;
}

// Colours that 5 bits per channel keep exactly come first.
Picture TestPicture(int colours, int width = 7, int height = 3) {
  // At most 16 colours can be asked for. The first eight have channels of 0 or 255, and the 16-bit
  // case uses just these, so its expected values are simple to state.
  const std::vector<WinColor> all = {
      MakeWinColor(0, 0, 0),       MakeWinColor(255, 255, 255), MakeWinColor(255, 0, 0),   MakeWinColor(0, 255, 0),
      MakeWinColor(0, 0, 255),     MakeWinColor(255, 255, 0),   MakeWinColor(0, 255, 255), MakeWinColor(255, 0, 255),
      MakeWinColor(128, 0, 0),     MakeWinColor(0, 128, 0),     MakeWinColor(0, 0, 128),   MakeWinColor(128, 128, 0),
      MakeWinColor(12, 34, 56),    MakeWinColor(200, 100, 50),  MakeWinColor(1, 2, 3),     MakeWinColor(250, 251, 252)};
  Picture p{width, height, {all.begin(), all.begin() + colours}, {}};  // odd width: rows need padding
  for (int y = 0; y < p.height; ++y) {
    // With 16 colours the rows start at 0, 3 and 6, so rows loaded upside down or shifted show up
    // as wrong colours.
    for (int x = 0; x < p.width; ++x) p.index.push_back((x / 2 + y * 3) % colours);  // pairs make RLE runs
  }
  return p;
}

class BitmapFiles : public testing_files::TempFiles {};

// Every kind of BMP that skins are made of, as the issue of Winamp skins
// needs them too. With an early end code the rows left out take the
// palette's first colour.
TEST_F(BitmapFiles, LoadsEveryKindOfBmpAsRgb32) {
  struct Case {
    const char* name;
    BmpForm form;
    int colours;
    int rowsShown;  // stored rows that carry the picture; the others show palette colour 0
  };
  // With one encoded row of three, only the bottom row shows the picture and the two above it are
  // palette colour 0. A missing end code is accepted when all rows are there; the test of damaged
  // files has the opposite case.
  const Case cases[] = {
      {"1bit", {1}, 2, 3},
      {"4bit", {4}, 16, 3},
      {"8bit", {8}, 16, 3},
      {"16bit", {16}, 8, 3},
      {"24bit", {24}, 16, 3},
      {"32bit", {32}, 16, 3},
      {"32bit bit fields", {32, Encoding::BitFields}, 16, 3},
      {"rle8", {8, Encoding::Rle8}, 16, 3},
      {"rle4", {4, Encoding::Rle4}, 16, 3},
      {"rle8 early end code", {8, Encoding::Rle8, false, 1}, 16, 1},
      {"rle4 early end code", {4, Encoding::Rle4, false, 2}, 16, 2},
      {"rle8 without end code after its last row", {8, Encoding::Rle8, false, -1, false}, 16, 3},
      {"8bit top-down", {8, Encoding::Plain, true}, 16, 3},
      {"24bit top-down", {24, Encoding::Plain, true}, 16, 3},
      {"1bit top-down", {1, Encoding::Plain, true}, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Picture picture = TestPicture(c.colours);
    Bitmap bitmap;
    std::string error;
    ASSERT_TRUE(bitmap.LoadFromFile(Write(std::string(c.name) + ".bmp", MakeBmp(picture, c.form)), &error)) << error;
    EXPECT_EQ(bitmap.Image().format(), QImage::Format_RGB32);
    ASSERT_EQ(bitmap.Width(), picture.width);
    ASSERT_EQ(bitmap.Height(), picture.height);
    for (int y = 0; y < picture.height; ++y) {
      const int stored = picture.height - 1 - y;  // run-length rows are stored bottom-up
      // Top-down files need no formula of their own: all their rows are shown, and stored never
      // exceeds 2.
      const bool shown = stored < c.rowsShown;
      for (int x = 0; x < picture.width; ++x) {
        // Five bits per channel are shifted up with the low bits zero: 255 shows as 248.
        const WinColor expected = shown ? picture.At(x, y) : picture.palette[0];
        EXPECT_EQ(bitmap.Pixel(x, y), c.form.bits == 16 ? expected & 0xF8F8F8u : expected) << x << "," << y;
        // The 32-bit files carry 0x7F in the fourth byte, which must not come through as
        // transparency.
        EXPECT_EQ(qAlpha(bitmap.Image().pixel(x, y)), 255) << x << "," << y;
      }
    }
  }
}

// A damaged file is refused, so that the skin loader takes the default
// folder's file instead of drawing a black or invisible piece.
TEST_F(BitmapFiles, DamagedFilesAreRefusedNamingTheFileAndTheBitmapIsLeftAsItWas) {
  const Picture big = TestPicture(16, 40, 20);
  const std::string good24 = MakeBmp(big, {24});
  const std::string good8 = MakeBmp(big, {8});
  const std::string good1 = MakeBmp(big, {1});
  const std::string good32 = MakeBmp(big, {32});
  const std::string rle8 = MakeBmp(big, {8, Encoding::Rle8});
  const std::string rle4 = MakeBmp(big, {4, Encoding::Rle4});
  std::string huge = good24;  // header claims 40000 x 40000 pixels
  // Bytes 18 to 21 hold the width and 22 to 25 the height, low byte first: 0x9C40 is 40000. The
  // upper two bytes of each are already zero.
  huge[18] = huge[22] = static_cast<char>(0x40);
  huge[19] = huge[23] = static_cast<char>(0x9C);
  std::string declaredLarge = good32;  // 5000 x 6000 x 32 with the pixels of 40 x 20
  // 0x1388 is 5000 and 0x1770 is 6000, so the header promises 120,000,000 bytes of pixels while
  // the file has 3200.
  declaredLarge[18] = static_cast<char>(0x88), declaredLarge[19] = static_cast<char>(0x13);
  declaredLarge[22] = static_cast<char>(0x70), declaredLarge[23] = static_cast<char>(0x17);
  // Twelve of the 20 rows are stored and then the data just stops. With an end code this would be
  // a valid picture with its upper rows left out.
  std::string noEndCode = MakeBmp(big, {8, Encoding::Rle8, false, 12, false});
  // Qt can read this file as a PNG, so it must be refused for its content, whatever its name says.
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
  // Where the cut falls depends on the form. The 24-bit file of 2454 bytes loses half its pixels,
  // while the 8-bit one of 1878 bytes is cut at 939, inside the palette that runs up to 1078.
  const auto half = [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); };
  const std::vector<Case> cases = {
      {missing, "Cannot open file " + missing},
      {folder, "Cannot open file " + folder},
      {Write("empty.bmp", ""), "Bitmap image is not valid"},
      {Write("text.bmp", "not a picture at all"), "Bitmap image is not valid"},
      {Write("short.bmp", good24.substr(0, 30)), "Bitmap image is not valid"},
      {Write("100bytes.bmp", good24.substr(0, 100)), "Bitmap image is not valid"},
      {Write("half24.bmp", half(good24)), "Bitmap image is not valid"},
      {Write("half8.bmp", half(good8)), "Bitmap image is not valid"},
      {Write("half1.bmp", half(good1)), "Bitmap image is not valid"},
      {Write("one byte short.bmp", good32.substr(0, good32.size() - 1)), "Bitmap image is not valid"},
      {Write("half rle8.bmp", half(rle8)), "Bitmap image is not valid"},
      {Write("half rle4.bmp", half(rle4)), "Bitmap image is not valid"},
      {Write("rle8 without end code.bmp", noEndCode), "Bitmap image is not valid"},
      {Write("palette cut.bmp", good8.substr(0, 54 + 100)), "Bitmap image is not valid"},
      {Write("declared large.bmp", declaredLarge), "Bitmap image is not valid"},
      {Write("huge.bmp", huge), "Bitmap image is not valid"},
      {pngPath, "Bitmap image is not valid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // A bitmap with its own size and one marked pixel shows whether a failed load changed
    // anything.
    Bitmap bitmap(3, 2);
    bitmap.SetPixel(1, 1, MakeWinColor(9, 8, 7));
    std::string error;
    EXPECT_FALSE(bitmap.LoadFromFile(c.path, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // The path must be in the text for both kinds of failure, though the expected message names it
    // just for files that cannot be opened.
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
    // Image() gives Qt's pixel values while Pixel() works in WinColor, so the fill has to be
    // converted before comparing.
    for (int x = 0; x < 4; ++x) EXPECT_EQ(bitmap.Image().pixel(x, y), WinColorToQRgb(kNewBitmapFill));
  }
  // One negative side is enough to make the bitmap empty, even though the height of 10 is valid.
  bitmap.Reset(-5, 10);
  EXPECT_TRUE(bitmap.IsEmpty());
  EXPECT_EQ(bitmap.Width(), 0);
}

TEST(Bitmap, FromImageKeepsColoursOfTransparentPixelsAndIsOpaque) {
  QImage image(2, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, 0x00123456u);  // zero alpha, as 32-bit BMPs often carry
  image.setPixel(1, 0, 0x80FF0000u);
  // The colour bits must be taken over as they are, with alpha set to 255. Blending or
  // premultiplying would turn the first pixel black and darken the second.
  const Bitmap bitmap(image);
  EXPECT_EQ(bitmap.Image().format(), QImage::Format_RGB32);
  EXPECT_EQ(bitmap.Image().pixel(0, 0), 0xFF123456u);
  EXPECT_EQ(bitmap.Image().pixel(1, 0), 0xFFFF0000u);
}

TEST(Bitmap, PixelOutsideIsZeroAndSetPixelOutsideIsIgnored) {
  Bitmap bitmap(2, 2);
  bitmap.SetPixel(1, 0, MakeWinColor(1, 2, 3));
  EXPECT_EQ(bitmap.Pixel(1, 0), MakeWinColor(1, 2, 3));
  // Each pair lies one step outside a different edge, which catches a bounds check that is off by
  // one.
  for (auto [x, y] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{2, 0}, std::pair{0, 2}}) {
    bitmap.SetPixel(x, y, MakeWinColor(255, 255, 255));
    EXPECT_EQ(bitmap.Pixel(x, y), 0u);
  }
  // The ignored writes must not have landed on a neighbouring pixel inside the bitmap either.
  EXPECT_EQ(bitmap.Pixel(1, 0), MakeWinColor(1, 2, 3));
  EXPECT_EQ(bitmap.Pixel(0, 0), kNewBitmapFill);
}

// Source 4x4 whose pixel (x, y) has colour 10 * y + x + 1, copied into a 4x4
// destination: compare every destination pixel with what the copy must give.
TEST(Bitmap, CopyRectIsClippedAtEveryEdgeOfBothBitmaps) {
  // The colours run from 1 to 34 without repeats, so a wrong pixel tells which source position it
  // came from.
  Bitmap source(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) source.SetPixel(x, y, static_cast<WinColor>(10 * y + x + 1));
  }
  struct Case {
    const char* name;
    int destX, destY, srcX, srcY, w, h;
  };
  // In the last case the right edge is -2147483647 + 2147483647 = 0, so nothing is copied, but the
  // source position of column 0 is 4294967294, which does not fit in 32 bits.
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
        // Worked out in 64 bits so that the extreme case cannot overflow. For "dest left", column
        // 0 takes source column 2 and column 1 takes column 3; columns 2 and 3 lie past the right
        // edge of -2 + 4 = 2 and keep the fill.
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
  // Rows copied from the top down would read what was just written and spread the value 1 over the
  // whole column; the right result is 1, 2, 3, 4 below the first row.
  bitmap.CopyRect(0, 1, bitmap, 0, 0, 1, 4);  // shift down by one
  for (int y = 1; y < 5; ++y) EXPECT_EQ(bitmap.Pixel(0, y), static_cast<WinColor>(y)) << y;

  Bitmap row(5, 1);
  for (int x = 0; x < 5; ++x) row.SetPixel(x, 0, static_cast<WinColor>(x + 1));
  // Here the danger is reversed: copying from right to left would spread the 5, where 2, 3, 4, 5
  // is expected.
  row.CopyRect(0, 0, row, 1, 0, 4, 1);  // shift left by one
  for (int x = 0; x < 4; ++x) EXPECT_EQ(row.Pixel(x, 0), static_cast<WinColor>(x + 2)) << x;
}

TEST(Bitmap, CopyIntoASharedCopyLeavesTheOriginalAlone) {
  Bitmap original(2, 2);
  Bitmap copy = original;  // QImage shares the pixels until one is written
  Bitmap red(2, 2);
  red.SetPixel(0, 0, MakeWinColor(255, 0, 0));
  // CopyRect has to write through an access that makes QImage separate the shared pixels first, or
  // the original would turn red as well.
  copy.CopyRect(0, 0, red, 0, 0, 1, 1);
  EXPECT_EQ(copy.Pixel(0, 0), MakeWinColor(255, 0, 0));
  EXPECT_EQ(original.Pixel(0, 0), kNewBitmapFill);
}

}  // namespace
}  // namespace vantrel
