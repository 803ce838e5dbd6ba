/*
 * Draws mouse pointers on character grids and turns a finished picture into the bytes of a Windows
 * cursor file. DrawCursor picks a shape by file name, builds it in a Grid and hands it to Render,
 * which rings it if asked, maps characters to colours and records the hotspot. CursorFileBytes is
 * a separate second step that writes the directory, header, colour rows and mask from that
 * picture.
 */
#include "skingen/CursorArt.h"

#include <QtEndian>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <vector>

#include "skingen/Art.h"

namespace vantrel::skingen {
namespace {

// A cursor as a grid of characters: '.' clear, 'o' light outline, '#' dark
// body, 'a' accent.
using Grid = std::vector<std::string>;

Grid EmptyGrid() { return Grid(kCursorSize, std::string(kCursorSize, '.')); }

// A '.' in rows leaves the cell as it was, so shapes can be layered. Overhang past the right or
// bottom edge is cut; x and y must not be negative.
void Stamp(Grid& g, int x, int y, const std::vector<std::string>& rows) {
  for (int r = 0; r < int(rows.size()); ++r) {
    for (int c = 0; c < int(rows[r].size()); ++c) {
      if (rows[r][c] != '.' && y + r < kCursorSize && x + c < kCursorSize) g[y + r][x + c] = rows[r][c];
    }
  }
}

// Rings every body pixel with the light outline, so the pointer reads on
// dark and light backgrounds alike.
void AddOutline(Grid& g) {
  Grid out = g;
  for (int y = 0; y < kCursorSize; ++y) {
    for (int x = 0; x < kCursorSize; ++x) {
      // Only clear cells can turn into outline, and diagonal neighbours count, so corners are
      // closed too.
      if (g[y][x] != '.') continue;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= kCursorSize || ny >= kCursorSize) continue;
          if (g[ny][nx] == '#' || g[ny][nx] == 'a') out[y][x] = 'o';
        }
      }
    }
  }
  g = out;
}

// clang-format off
const std::vector<std::string> kArrow = {
  "o",
  "oo",
  "o#o",
  "oa#o",
  "oa##o",
  "oa###o",
  "oa####o",
  "oa#####o",
  "oa######o",
  "oa#######o",
  "oa####ooooo",
  "oa#o##o",
  "oao.o##o",
  "oo..o##o",
  "o....o##o",
  ".....o##o",
  "......oo",
};
const std::map<std::string, std::vector<std::string>> kBadges = {
  {"menu",  {".....", "#####", ".###.", "..#..", "....."}},
  {"min",   {".....", ".....", ".....", "#####", "#####"}},
  {"close", {"#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
  {"box",   {"#####", "#...#", "#...#", "#...#", "#####"}},
  {"slide", {"..#..", "..#..", "#####", "..#..", "..#.."}},
  {"text",  {"#####", ".....", "#####", ".....", "###.."}},
};
// clang-format on

Grid Arrow(const std::string& badge) {
  Grid g = EmptyGrid();
  Stamp(g, 0, 0, kArrow);
  if (!badge.empty()) {
    // A 9 x 9 plate right of the tail with the symbol in the accent.
    std::vector<std::string> plate(9, std::string(9, '#'));
    plate[0] = plate[8] = std::string(9, 'o');
    for (auto& row : plate) row.front() = row.back() = 'o';
    // The plate holds no '.', so it covers whatever lies under it. It spans cells 12 to 20 on both
    // axes, and the symbol at 14 to 18 keeps one dark cell between itself and the light border.
    Stamp(g, 12, 12, plate);
    const auto& sym = kBadges.at(badge);
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 5; ++c) {
        if (sym[r][c] == '#') g[14 + r][14 + c] = 'a';
      }
    }
  }
  return g;
}

// Double arrow from tip a to tip b through the centre (15, 15), with heads
// `half` pixels from the axis.
void HorizontalArrow(Grid& g, int a, int b, int half) {
  const int c = 15;
  // With a = 4, b = 26 and half = 5 the shaft covers columns 9 to 21, and each head widens from
  // one cell at its tip to rows 10 to 20.
  for (int x = a + half; x <= b - half; ++x) {
    for (int y = c - 1; y <= c + 1; ++y) g[y][x] = '#';
  }
  for (int i = 0; i <= half; ++i) {
    for (int y = c - i; y <= c + i; ++y) {
      g[y][a + i] = '#';
      g[y][b - i] = '#';
    }
  }
  for (int x = a + 2; x <= b - 2; ++x) g[c][x] = 'a';
}

// Swapping x and y turns a horizontal arrow into a vertical one; the centre (15, 15) maps to
// itself, so the hotspot needs no change.
Grid Transposed(const Grid& g) {
  Grid t = EmptyGrid();
  for (int y = 0; y < kCursorSize; ++y) {
    for (int x = 0; x < kCursorSize; ++x) t[x][y] = g[y][x];
  }
  return t;
}

Grid Merge(const Grid& a, const Grid& b) {
  Grid m = a;
  for (int y = 0; y < kCursorSize; ++y) {
    for (int x = 0; x < kCursorSize; ++x) {
      // Accent wins over body, and body fills only clear cells, so neither accent line is broken
      // where the shafts cross. An 'o' in b is dropped, so merging has to come before outlining.
      if (b[y][x] == 'a' || (b[y][x] == '#' && m[y][x] == '.')) m[y][x] = b[y][x];
    }
  }
  return m;
}

Grid Diagonal() {
  Grid g = EmptyGrid();
  const int lo = 6, hi = 24;
  for (int y = lo; y <= hi; ++y) {
    for (int x = lo; x <= hi; ++x) {
      const bool shaft = std::abs(x - y) <= 1 && x >= lo + 4 && x <= hi - 4;
      // Each head is a right triangle with its corner at (6, 6) or (24, 24): the distances from
      // the corner add up to at most 8, giving legs of 9 cells.
      const bool headA = (x - lo) + (y - lo) <= 8;
      const bool headB = (hi - x) + (hi - y) <= 8;
      if (shaft || headA || headB) g[y][x] = '#';
      if (x == y && x >= lo + 2 && x <= hi - 2) g[y][x] = 'a';
    }
  }
  return g;
}

// Takes the grid by value, so outlining leaves the caller's copy alone. Pass outline as false for
// a grid that already has its 'o' cells, as kArrow does.
CursorPicture Render(Grid g, int hotX, int hotY, bool outline, const QColor& accent) {
  if (outline) AddOutline(g);
  CursorPicture cur;
  cur.image = QImage(kCursorSize, kCursorSize, QImage::Format_ARGB32);
  cur.image.fill(Qt::transparent);
  for (int y = 0; y < kCursorSize; ++y) {
    for (int x = 0; x < kCursorSize; ++x) {
      QColor c;
      switch (g[y][x]) {
        case 'o': c = QColor(0xF2, 0xF5, 0xF7); break;
        case '#': c = QColor(0x1C, 0x20, 0x24); break;
        case 'a': c = accent; break;
        default: continue;
      }
      cur.image.setPixel(x, y, c.rgba());
    }
  }
  cur.hotX = hotX;
  cur.hotY = hotY;
  return cur;
}

}  // namespace

CursorPicture DrawCursor(const std::string& name, const QColor& accent) {
  static const std::map<std::string, std::string> kArrowBadges = {
      {"Normal.Cur", ""},      {"EQNormal.Cur", ""},  {"PNormal.Cur", ""},    {"PWSNorm.Cur", ""},
      {"WSNormal.Cur", ""},    {"MainMenu.Cur", "menu"}, {"Min.Cur", "min"},  {"WSMin.Cur", "min"},
      {"Close.Cur", "close"},  {"EQClose.Cur", "close"}, {"PClose.Cur", "close"}, {"WSClose.Cur", "close"},
      {"WinBut.Cur", "box"},   {"PWinBut.Cur", "box"},   {"WSWinBut.Cur", "box"}, {"VolBal.Cur", "slide"},
      {"SongName.Cur", "text"},
  };
  // An empty badge is still a hit and means the plain arrow; the tip is at (0, 0), hence that
  // hotspot.
  if (auto it = kArrowBadges.find(name); it != kArrowBadges.end()) return Render(Arrow(it->second), 0, 0, false, accent);

  Grid horizontal = EmptyGrid();
  HorizontalArrow(horizontal, 4, 26, 5);
  if (name == "PosBar.Cur" || name == "WSPosBar.Cur") return Render(horizontal, 15, 15, true, accent);
  if (name == "EQSlid.Cur" || name == "PVScroll.Cur") return Render(Transposed(horizontal), 15, 15, true, accent);
  if (name == "TitleBar.Cur" || name == "EQTitle.Cur" || name == "PTBar.Cur") {
    // Smaller heads, so the four arms stay apart.
    Grid arms = EmptyGrid();
    HorizontalArrow(arms, 3, 27, 4);
    return Render(Merge(arms, Transposed(arms)), 15, 15, true, accent);
  }
  if (name == "PSize.Cur" || name == "PWSSize.Cur") return Render(Diagonal(), 15, 15, true, accent);
  throw std::invalid_argument("no pointer is drawn for " + name);
}

QByteArray CursorFileBytes(const CursorPicture& cursor) {
  const QImage img = cursor.image.convertToFormat(QImage::Format_ARGB32);
  const int n = kCursorSize;
  const int xorBytes = n * n * 4;
  // Mask rows hold one bit per pixel and are padded to 4 bytes, so 32 pixels take 4 bytes. The
  // image part is then 40 + 4096 + 128 = 4264 bytes.
  const int andStride = ((n + 31) / 32) * 4;
  const int andBytes = andStride * n;
  const int imageBytes = 40 + xorBytes + andBytes;

  QByteArray out;
  auto u8 = [&out](int v) { out.append(char(v & 0xFF)); };
  auto u16 = [&u8](int v) { u8(v); u8(v >> 8); };
  auto u32 = [&u16](std::uint32_t v) { u16(int(v & 0xFFFF)); u16(int(v >> 16)); };

  u16(0);  // reserved
  u16(2);  // type: cursor
  u16(1);  // one image
  u8(n);
  u8(n);
  u8(0);  // no palette
  u8(0);
  u16(cursor.hotX);
  u16(cursor.hotY);
  u32(imageBytes);
  u32(6 + 16);  // the image follows the directory

  u32(40);     // BITMAPINFOHEADER
  u32(n);
  u32(2 * n);  // colour rows and mask rows
  u16(1);
  u16(32);
  u32(0);
  u32(xorBytes + andBytes);
  u32(0);
  u32(0);
  u32(0);
  u32(0);

  for (int y = n - 1; y >= 0; --y) {  // bottom-up
    for (int x = 0; x < n; ++x) {
      const QRgb p = img.pixel(x, y);
      u8(qBlue(p));
      u8(qGreen(p));
      u8(qRed(p));
      u8(qAlpha(p));
    }
  }
  for (int y = n - 1; y >= 0; --y) {
    QByteArray row(andStride, '\0');
    for (int x = 0; x < n; ++x) {
      // The leftmost pixel is the highest bit, and a set bit marks a clear pixel: x = 10 sets 0x20
      // in byte 1.
      if (qAlpha(img.pixel(x, y)) == 0) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
    }
    out.append(row);
  }
  return out;
}

}  // namespace vantrel::skingen
