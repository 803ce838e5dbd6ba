// Skin folders for the loader tests: the generator's default skin and its
// probe skin (every piece a colour that names it), drawn once per test
// program into a temporary folder, and helpers that make skin folders from
// them with files left out, renamed or damaged.
#pragma once

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>
#include <cstdlib>
#include <memory>
#include <set>
#include <optional>
#include <string>

#include "platform/skinkit/Bitmap.h"
#include "skingen/SkinTable.h"

namespace vantrel::skintest {

inline int RunSkingen(const std::string& args) {
  const std::string cmd = std::string("QT_QPA_PLATFORM=offscreen '") + SKINGEN_EXE + "' " + args + " 2>/dev/null";
  return std::system(cmd.c_str());
}

// One temporary folder per test program holding the default skins of both
// formats and their probe skins.
class GeneratedSkins {
 public:
  static GeneratedSkins& Get() {
    static GeneratedSkins skins;
    return skins;
  }
  const std::string& Default() const { return default_; }
  const std::string& Probe() const { return probe_; }
  const std::string& WinampDefault() const { return winampDefault_; }
  const std::string& WinampProbe() const { return winampProbe_; }
  // A new empty folder under the temporary folder.
  std::string NewFolder(const std::string& name) {
    const std::string path = root_.path().toStdString() + "/" + name + std::to_string(++counter_);
    QDir().mkpath(QString::fromStdString(path));
    return path;
  }

 private:
  GeneratedSkins() {
    const std::string root = root_.path().toStdString();
    default_ = root + "/Default";
    probe_ = root + "/Probe";
    winampDefault_ = root + "/WinampDefault";
    winampProbe_ = root + "/WinampProbe";
    ok_ = RunSkingen("'" + default_ + "'") == 0 && RunSkingen("--probe '" + probe_ + "'") == 0 &&
          RunSkingen("--winamp '" + winampDefault_ + "'") == 0 &&
          RunSkingen("--winamp --probe '" + winampProbe_ + "'") == 0;
    if (!ok_) ADD_FAILURE() << "skingen could not draw the test skins";
  }
  QTemporaryDir root_;
  std::string default_, probe_, winampDefault_, winampProbe_;
  bool ok_ = false;
  int counter_ = 0;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path;
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

inline std::string ReadBytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

// Copies every file of from into to, but those named in leaveOut.
inline void CopySkin(const std::string& from, const std::string& to, const std::set<std::string>& leaveOut = {}) {
  QDir().mkpath(QString::fromStdString(to));
  const QDir source(QString::fromStdString(from));
  for (const QString& name : source.entryList(QDir::Files)) {
    if (leaveOut.count(name.toStdString()) != 0) continue;
    const QString target = QString::fromStdString(to) + "/" + name;
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(source.filePath(name), target)) << name.toStdString();
  }
}

// A BMP file of one flat colour.
inline std::string FlatBmp(int width, int height, WinColor colour) {
  QImage image(width, height, QImage::Format_RGB888);
  image.fill(QColor::fromRgb(WinColorToQRgb(colour)));
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return buffer.data().toStdString();
}

// The BMP variants skin authors ship besides 24-bit ones: indexed pictures,
// 4 bits a pixel uncompressed or 8 bits a pixel RLE-compressed (runs of one
// index, each row ended by an end-of-line code, the picture by end-of-bitmap).
enum class BmpKind { Indexed4, Rle8 };

inline std::string IndexedBmp(const QImage& source, BmpKind kind) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  std::vector<QRgb> palette;
  const auto indexOf = [&palette](QRgb c) {
    const auto it = std::find(palette.begin(), palette.end(), c);
    if (it != palette.end()) return static_cast<int>(it - palette.begin());
    palette.push_back(c);
    return static_cast<int>(palette.size()) - 1;
  };
  std::vector<std::vector<int>> rows(static_cast<std::size_t>(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) rows[static_cast<std::size_t>(y)].push_back(indexOf(image.pixel(x, y) | 0xFF000000u));
  }
  const bool rle = kind == BmpKind::Rle8;
  const std::size_t colours = rle ? 256 : 16;
  EXPECT_LE(palette.size(), colours) << "too many colours for the BMP variant";
  palette.resize(colours, 0xFF000000u);

  std::string pixels;
  for (int y = image.height() - 1; y >= 0; --y) {  // bottom-up
    const std::vector<int>& row = rows[static_cast<std::size_t>(y)];
    if (rle) {
      for (std::size_t x = 0; x < row.size();) {
        std::size_t run = 1;
        while (x + run < row.size() && run < 255 && row[x + run] == row[x]) ++run;
        pixels += static_cast<char>(run);
        pixels += static_cast<char>(row[x]);
        x += run;
      }
      pixels += std::string("\0\0", 2);  // end of line
    } else {
      std::string bytes((row.size() + 1) / 2, '\0');
      for (std::size_t x = 0; x < row.size(); ++x) bytes[x / 2] |= static_cast<char>(row[x] << (x % 2 == 0 ? 4 : 0));
      while (bytes.size() % 4 != 0) bytes += '\0';
      pixels += bytes;
    }
  }
  if (rle) pixels += std::string("\0\1", 2);  // end of bitmap

  const auto u16 = [](std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
  };
  const auto u32 = [&u16](std::string& out, std::uint32_t v) {
    u16(out, v & 0xFFFF);
    u16(out, v >> 16);
  };
  const std::uint32_t offset = 14 + 40 + static_cast<std::uint32_t>(4 * colours);
  std::string bmp = "BM";
  u32(bmp, offset + static_cast<std::uint32_t>(pixels.size()));
  u32(bmp, 0);
  u32(bmp, offset);
  u32(bmp, 40);
  u32(bmp, static_cast<std::uint32_t>(image.width()));
  u32(bmp, static_cast<std::uint32_t>(image.height()));
  u16(bmp, 1);
  u16(bmp, rle ? 8 : 4);
  u32(bmp, rle ? 1 : 0);  // BI_RLE8 or BI_RGB
  u32(bmp, static_cast<std::uint32_t>(pixels.size()));
  u32(bmp, 2835);
  u32(bmp, 2835);
  u32(bmp, static_cast<std::uint32_t>(colours));
  u32(bmp, 0);
  for (const QRgb c : palette) {
    bmp += static_cast<char>(qBlue(c));
    bmp += static_cast<char>(qGreen(c));
    bmp += static_cast<char>(qRed(c));
    bmp += '\0';
  }
  return bmp + pixels;
}

// A BMP file of a picture, 24 bits a pixel.
inline std::string Bmp24(const QImage& image) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
  return buffer.data().toStdString();
}

inline QImage SheetOf(const std::string& folder, const std::string& file) {
  return QImage(QString::fromStdString(folder + "/" + file), "BMP").convertToFormat(QImage::Format_RGB32);
}

// What a target of w x h cut from rect of sheet holds: the rectangle's
// pixels at its top-left corner, the fill colour wherever the rectangle or
// the sheet does not reach.
inline QImage Cut(const QImage& sheet, const skingen::PieceRect& rect, int w, int h) {
  QImage out(w, h, QImage::Format_RGB32);
  out.fill(WinColorToQRgb(kNewBitmapFill));
  for (int y = 0; y < std::min(h, rect.h); ++y) {
    for (int x = 0; x < std::min(w, rect.w); ++x) {
      if (sheet.rect().contains(rect.x + x, rect.y + y)) out.setPixel(x, y, sheet.pixel(rect.x + x, rect.y + y));
    }
  }
  return out;
}

// What the Winamp table says a piece's target of size holds once read from a
// folder's sheets.
inline QImage WinampExpected(const std::string& folder, const skingen::SkinPiece& piece, QSize size) {
  const std::string& file = skingen::SkinSheets(skingen::SkinFormat::Winamp)[static_cast<std::size_t>(piece.sheet)].file;
  const QImage sheet = SheetOf(folder, file);
  QImage out = Cut(sheet, piece.rect, size.width(), size.height());
  if (piece.target == "NumbersImageList" && piece.index == 11) {
    // The minus: the middle bar of the digit 2 copied into the cell at x = 90.
    for (int x = 0; x < 5; ++x) out.setPixel(2 + x, 6, sheet.pixel(20 + x, 6));
  }
  if (piece.target == "VisExBottomExtraImage2") {
    // The fill tile drawn in again right of its width, twice.
    const QImage fill = Cut(sheet, {127, 81, 25, 38}, 25, 38);
    QPainter painter(&out);
    painter.drawImage(25, 0, fill);
    painter.drawImage(50, 0, fill);
  }
  return out;
}

// --- probe colours ---

inline std::optional<skingen::ProbeId> ProbeAt(const Bitmap& picture, int x, int y) {
  return skingen::DecodeProbeColour(WinColorToQRgb(picture.Pixel(x, y)) & 0xFFFFFF);
}

// The probe identity of a piece: its sheet and its place among the sheet's pieces.
inline skingen::ProbeId ProbeIdOf(const skingen::SkinPiece& piece) {
  const auto pieces = skingen::PiecesOfSheet(piece.sheet);
  for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
    if (pieces[static_cast<std::size_t>(i)] == &piece) return {piece.sheet, i};
  }
  return {-1, -1};
}

inline skingen::ProbeId ProbeIdOf(const char* sheet, const char* target, int index) {
  return ProbeIdOf(*skingen::FindPiece(skingen::SheetIndex(sheet), target, index));
}

// Pixels of a picture that do not name the expected piece.
inline int WrongPixels(const Bitmap& picture, const skingen::ProbeId& expected) {
  int wrong = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) wrong += ProbeAt(picture, x, y) != expected ? 1 : 0;
  }
  return wrong;
}

}  // namespace vantrel::skintest
