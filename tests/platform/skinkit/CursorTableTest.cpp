/*
 * Builds cursor files in memory and checks how they are parsed, loaded by number and handed to
 * widgets. The builders nest: an image goes into a cursor file, which can go into the frame list
 * of a RIFF animation, so a test can damage one part of an otherwise good file. The table tests
 * then show that a number without a cursor gives the arrow, and that assigned widgets pick up
 * changes when ReapplyAll runs.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "platform/skinkit/CursorTable.h"

namespace vantrel {
namespace {

using testing_files::Put16;
using testing_files::Put32;

// The image of an icon-directory entry: a 32-bit DIB of double height
// (colour rows, then the 1-bit AND mask), all pixels one opaque colour.
std::string CursorImage(int w, int h, QRgb colour) {
  std::string out;
  // The header size counts itself: three 32-bit fields, two 16-bit ones and six zero ones, 12 + 4
  // + 24 = 40 bytes.
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(w));
  Put32(out, static_cast<std::uint32_t>(2 * h));
  Put16(out, 1);
  Put16(out, 32);
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  for (int i = 0; i < w * h; ++i) Put32(out, colour);  // BGRA in memory: QRgb little-endian
  // Mask rows are padded to whole 32-bit units: a width of 8 gives 39 / 32 * 4 = 4 bytes, not 1.
  // The zero bits leave every pixel opaque.
  const int maskRow = (w + 31) / 32 * 4;
  out.append(static_cast<std::size_t>(maskRow * h), '\0');
  return out;
}

// Writes a file with a single directory entry; type 2 marks a cursor and 1 an icon. Width and
// height get one byte each, so keep them below 256.
std::string CursorFile(int w, int h, int hotX, int hotY, QRgb colour, std::uint32_t type = 2) {
  const std::string image = CursorImage(w, h, colour);
  std::string out;
  Put16(out, 0);
  Put16(out, type);
  Put16(out, 1);
  out.push_back(static_cast<char>(w));
  out.push_back(static_cast<char>(h));
  out.push_back('\0');
  out.push_back('\0');
  Put16(out, static_cast<std::uint32_t>(hotX));
  Put16(out, static_cast<std::uint32_t>(hotY));
  Put32(out, static_cast<std::uint32_t>(image.size()));
  // The image follows the 6-byte file header and the 16-byte entry, so it starts at 22. Another
  // field or entry would move it.
  Put32(out, 22);
  return out + image;
}

std::string Chunk(const std::string& id, const std::string& body) {
  std::string out = id;
  Put32(out, static_cast<std::uint32_t>(body.size()));
  out += body;
  // Chunks start on even offsets, but the size field leaves the pad byte out: "INFOodd" is stored
  // with size 7 and takes 8 bytes.
  if (body.size() % 2 != 0) out.push_back('\0');
  return out;
}

// The leading 36 is the byte count of the nine values, itself included. Flag bit 1 says the frames
// are icon or cursor files; 0 makes them raw bitmaps, which the parser refuses.
std::string AniHeader(std::uint32_t frames, std::uint32_t flags = 1) {
  std::string body;
  for (std::uint32_t v : {36u, frames, frames, 0u, 0u, 0u, 0u, 10u, flags}) Put32(body, v);
  return Chunk("anih", body);
}

std::string Riff(const std::string& body) {
  std::string out = "RIFF";
  // The RIFF size covers the four bytes of "ACON" as well as the chunks, but not the eight bytes
  // before it.
  Put32(out, static_cast<std::uint32_t>(4 + body.size()));
  return out + "ACON" + body;
}

std::string Frames(const std::vector<std::string>& cursors) {
  std::string body = "fram";
  for (const std::string& c : cursors) body += Chunk("icon", c);
  return Chunk("LIST", body);
}

constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kBlue = 0xFF0000FFu;

// The two frames differ in size, hotspot and colour, so taking the wrong one shows up in each
// check. The odd-sized chunks in front test that padding is skipped.
std::string GoodAni() {
  return Riff(Chunk("LIST", "INFOodd") + AniHeader(2) + Chunk("rate", "12345") +
              Frames({CursorFile(8, 6, 5, 4, kRed), CursorFile(4, 4, 1, 1, kBlue)}));
}

TEST(ParseCursorFile, ReadsCurAndFirstAniFrameWithTheirHotspots) {
  struct Case {
    const char* name;
    std::string bytes;
    QSize size;
    QPoint hotspot;
    QRgb colour;
  };
  // The expected hotspots follow from the picture size: (70, 9) in a 4 x 4 picture is limited to
  // (3, 3), while an 8 x 6 icon ignores its stored (1, 32) and gives 8 / 2, 6 / 2 = (4, 3).
  const Case cases[] = {
      {"cur", CursorFile(8, 6, 5, 4, kRed), {8, 6}, {5, 4}, kRed},
      {"cur hotspot past the picture is kept inside", CursorFile(4, 4, 70, 9, kBlue), {4, 4}, {3, 3}, kBlue},
      {"icon used as cursor points with its centre", CursorFile(8, 6, 1, 32, kRed, 1), {8, 6}, {4, 3}, kRed},
      {"ani: first frame, after odd-sized and unknown chunks", GoodAni(), {8, 6}, {5, 4}, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QCursor cursor;
    ASSERT_TRUE(ParseCursorFile(c.bytes, cursor));
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    const QImage picture = cursor.pixmap().toImage();
    EXPECT_EQ(picture.size(), c.size);
    EXPECT_EQ(cursor.hotSpot(), c.hotspot);
    EXPECT_EQ(picture.pixel(0, 0), c.colour);
  }
}

TEST(ParseCursorFile, RefusesDamagedFiles) {
  const std::string good = CursorFile(4, 4, 1, 1, kRed);
  // Overwrites a field in a copy, leaving good intact. The offsets used below follow CursorFile's
  // layout: type at 2, entry count at 4, image size at 14, image offset at 18.
  const auto with = [](std::string bytes, std::size_t at, std::uint32_t value) {
    std::string field;
    Put32(field, value);
    return bytes.replace(at, 4, field);
  };
  const auto with16 = [](std::string bytes, std::size_t at, std::uint32_t value) {
    std::string field;
    Put16(field, value);
    return bytes.replace(at, 2, field);
  };
  struct Case {
    const char* name;
    std::string bytes;
  };
  // In the wrapping case 0xFFFFFFF0 + 0x20 comes to 0x10 in 32 bits, which looks inside the file,
  // so a bounds check must not add the two that way. The literal ending in \x7f is split because
  // the f of "fram" would otherwise be read as another hex digit.
  const Case cases[] = {
      {"empty", ""},
      {"reserved not zero", with16(good, 0, 1)},
      {"unknown type", with16(good, 2, 3)},
      {"no entries", with16(good, 4, 0)},
      {"more entries than the file holds", with16(good, 4, 200)},
      {"image offset past the end", with(good, 18, 5000)},
      {"image size past the end", with(good, 14, 5000)},
      {"offset plus size wraps 32 bits", with(with(good, 18, 0xFFFFFFF0u), 14, 0x20)},
      {"zero image size", with(good, 14, 0)},
      {"image not a picture", good.substr(0, 22) + std::string(good.size() - 22, 'x')},
      {"RIFF only", "RIFF"},
      {"not ACON", "RIFF\4\0\0\0WAVE"},
      {"ani without a header", Riff(Frames({good}))},
      {"ani with raw-bitmap frames", Riff(AniHeader(1, 0) + Frames({good}))},
      {"ani header too short", Riff(Chunk("anih", "1234") + Frames({good}))},
      {"ani without frames", Riff(AniHeader(1))},
      {"ani frame list without icons", Riff(AniHeader(1) + Chunk("LIST", "fram"))},
      {"ani frame damaged", Riff(AniHeader(1) + Frames({good.substr(0, 30)}))},
      {"ani chunk size past the end", Riff(AniHeader(1)).append("LIST\xff\xff\xff\x7f" "fram", 12)},
  };
  for (const Case& c : cases) {
    QCursor cursor;
    EXPECT_FALSE(ParseCursorFile(c.bytes, cursor)) << c.name;
  }
}

TEST(ParseCursorFile, EveryTruncationFails) {
  for (const std::string& bytes : {CursorFile(4, 4, 1, 1, kRed), GoodAni()}) {
    // Stops one byte short of the whole file, which does parse. For the animation this includes
    // cuts after the complete first frame, so having that frame is not enough.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
      QCursor cursor;
      EXPECT_FALSE(ParseCursorFile(bytes.substr(0, length), cursor)) << length << " of " << bytes.size();
    }
  }
}

class CursorTableFiles : public testing_files::TempFiles {};

TEST_F(CursorTableFiles, AFileThatFailsLeavesTheNumberOnTheDefaultArrow) {
  CursorTable table;
  EXPECT_EQ(table.Get(22).shape(), Qt::ArrowCursor);
  // Loading a good file first matters: only then does the arrow after a failed load prove that the
  // old cursor was removed.
  ASSERT_TRUE(table.LoadFromFile(22, Write("PSize.Cur", CursorFile(8, 6, 5, 4, kRed))));
  EXPECT_EQ(table.Get(22).shape(), Qt::BitmapCursor);
  EXPECT_EQ(table.Get(22).hotSpot(), QPoint(5, 4));
  ASSERT_TRUE(table.LoadFromFile(21, Write("PVScroll.Cur", GoodAni())));

  // A later skin without the file, or with a broken one, removes the old cursor.
  EXPECT_FALSE(table.LoadFromFile(22, Folder() + "/missing.cur"));
  EXPECT_EQ(table.Get(22).shape(), Qt::ArrowCursor);
  EXPECT_FALSE(table.LoadFromFile(21, Write("broken.cur", "garbage")));
  EXPECT_EQ(table.Get(21).shape(), Qt::ArrowCursor);
  EXPECT_FALSE(table.LoadFromFile(20, Folder()));  // a folder
}

TEST(CursorTable, AssignedWidgetsFollowEachSkinLoad) {
  CursorTable table;
  QWidget list;
  QWidget grip;
  // Owned separately so it can be destroyed while the table lives on; ReapplyAll would reach it if
  // the table still held it.
  auto gone = std::make_unique<QWidget>();
  table.Assign(list, 17);
  table.Assign(grip, 17);
  table.Assign(grip, 22);  // the last number given wins
  table.Assign(*gone, 17);
  EXPECT_EQ(list.cursor().shape(), Qt::ArrowCursor);
  gone.reset();  // a deleted control is dropped, not touched

  // The two hotspots, (5, 4) and (2, 3), tell which number's cursor a widget has received.
  QCursor normal;
  ASSERT_TRUE(ParseCursorFile(CursorFile(8, 6, 5, 4, kRed), normal));
  QCursor size;
  ASSERT_TRUE(ParseCursorFile(CursorFile(4, 4, 2, 3, kBlue), size));
  table.Set(17, normal);
  table.Set(22, size);
  EXPECT_EQ(list.cursor().shape(), Qt::ArrowCursor);  // until the skin load ends
  table.ReapplyAll();
  EXPECT_EQ(list.cursor().hotSpot(), QPoint(5, 4));
  EXPECT_EQ(grip.cursor().hotSpot(), QPoint(2, 3));

  // The grip goes to the arrow rather than back to 17, its earlier number, because the later
  // assignment replaced that one.
  table.Remove(22);
  table.ReapplyAll();
  EXPECT_EQ(grip.cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(list.cursor().hotSpot(), QPoint(5, 4));
}

}  // namespace
}  // namespace vantrel
