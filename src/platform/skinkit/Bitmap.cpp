#include "Bitmap.h"

#include "BmpFile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vantrel {
namespace {

// Largest file a skin bitmap may be: every picture the decoder accepts fits
// in far less.
constexpr qint64 kMaxBitmapFileBytes = qint64{256} * 1024 * 1024;

// Windows draws 32-bit BMP pixels opaque whatever their fourth byte holds;
// Qt may read that byte as alpha. Keep the colour, make it opaque.
QImage ToOpaqueRgb32(QImage image) {
  if (image.format() == QImage::Format_RGB32) return image;
  if (image.format() == QImage::Format_ARGB32) {
    QImage opaque(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
      const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      auto* to = reinterpret_cast<QRgb*>(opaque.scanLine(y));
      for (int x = 0; x < image.width(); ++x) to[x] = from[x] | 0xFF000000u;
    }
    return opaque;
  }
  return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

Bitmap::Bitmap(int width, int height) { Reset(width, height); }

Bitmap::Bitmap(QImage image) : image_(ToOpaqueRgb32(std::move(image))) {}

bool Bitmap::LoadFromFile(const std::string& path, std::string* error) {
  const auto fail = [&](const std::string& reason) {
    if (error != nullptr) *error = reason;
    return false;
  };
  QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
  // Only regular files: opening a FIFO or a device would block or never end.
  if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) return fail("Cannot open file " + path);
  const auto invalid = [&](const std::string& why) { return fail("Bitmap image is not valid (" + path + "): " + why); };
  if (file.size() > kMaxBitmapFileBytes) return invalid("it is too large");
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return fail("Cannot open file " + path);

  BmpPixels pixels;
  std::string reason;
  if (!DecodeBmp(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), pixels, reason)) {
    return invalid(reason);
  }
  QImage image(pixels.width, pixels.height, QImage::Format_RGB32);
  if (image.isNull()) return invalid("it is too large");
  for (int y = 0; y < pixels.height; ++y) {
    const std::uint32_t* from = pixels.rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width);
    auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < pixels.width; ++x) to[x] = from[x] | 0xFF000000u;
  }
  image_ = std::move(image);
  return true;
}

void Bitmap::Reset(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == 0 || height == 0) {
    image_ = QImage();
    return;
  }
  image_ = QImage(width, height, QImage::Format_RGB32);
  image_.fill(WinColorToQRgb(kNewBitmapFill));
}

void Bitmap::CopyRect(int destX, int destY, const Bitmap& src, int srcX, int srcY, int w, int h) {
  // 64-bit so that no sum of a skin's coordinates can overflow.
  std::int64_t sx = srcX, sy = srcY, dx = destX, dy = destY, cw = w, ch = h;
  if (cw <= 0 || ch <= 0 || IsEmpty() || src.IsEmpty()) return;
  if (sx < 0) { dx -= sx; cw += sx; sx = 0; }
  if (sy < 0) { dy -= sy; ch += sy; sy = 0; }
  if (dx < 0) { sx -= dx; cw += dx; dx = 0; }
  if (dy < 0) { sy -= dy; ch += dy; dy = 0; }
  cw = std::min({cw, std::int64_t{src.Width()} - sx, std::int64_t{Width()} - dx});
  ch = std::min({ch, std::int64_t{src.Height()} - sy, std::int64_t{Height()} - dy});
  if (cw <= 0 || ch <= 0) return;

  // Detach our pixels first; when src is this bitmap the rows then come from
  // the same (detached) buffer, and overlapping rows are walked so that none
  // is overwritten before it is read.
  uchar* destBits = image_.bits();
  const uchar* srcBits = src.image_.constBits();
  const qsizetype destStride = image_.bytesPerLine();
  const qsizetype srcStride = src.image_.bytesPerLine();
  const std::size_t rowBytes = static_cast<std::size_t>(cw) * sizeof(QRgb);
  const bool backwards = srcBits == destBits && sy < dy;
  for (std::int64_t i = 0; i < ch; ++i) {
    const std::int64_t row = backwards ? ch - 1 - i : i;
    std::memmove(destBits + (dy + row) * destStride + dx * sizeof(QRgb),
                 srcBits + (sy + row) * srcStride + sx * sizeof(QRgb), rowBytes);
  }
}

WinColor Bitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
  return QRgbToWinColor(reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x]);
}

void Bitmap::SetPixel(int x, int y, WinColor colour) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = WinColorToQRgb(colour);
}

}  // namespace vantrel
