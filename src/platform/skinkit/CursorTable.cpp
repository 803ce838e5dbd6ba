#include "CursorTable.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vantrel {
namespace {

// Cursor files are a few kilobytes; anything much larger is not one.
constexpr qint64 kMaxCursorFileBytes = 4 * 1024 * 1024;

// Little-endian reads that fail instead of reading past the end.
class Bytes {
 public:
  explicit Bytes(std::string_view data) : data_(data) {}
  std::size_t Size() const { return data_.size(); }
  bool Has(std::uint64_t offset, std::uint64_t count) const {
    return offset <= data_.size() && count <= data_.size() - offset;
  }
  std::optional<std::uint32_t> U8(std::uint64_t at) const { return Read(at, 1); }
  std::optional<std::uint32_t> U16(std::uint64_t at) const { return Read(at, 2); }
  std::optional<std::uint32_t> U32(std::uint64_t at) const { return Read(at, 4); }
  bool Tag(std::uint64_t at, std::string_view tag) const {
    return Has(at, tag.size()) && data_.substr(static_cast<std::size_t>(at), tag.size()) == tag;
  }
  std::string_view Slice(std::uint64_t at, std::uint64_t count) const {
    return data_.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(count));
  }

 private:
  std::optional<std::uint32_t> Read(std::uint64_t at, int count) const {
    if (!Has(at, static_cast<std::uint64_t>(count))) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
      value = (value << 8) | static_cast<unsigned char>(data_[static_cast<std::size_t>(at) + i]);
    }
    return value;
  }
  std::string_view data_;
};

constexpr std::uint32_t kIconType = 1;
constexpr std::uint32_t kCursorType = 2;
constexpr std::uint64_t kDirectorySize = 6;
constexpr std::uint64_t kEntrySize = 16;

// A cursor file is an icon directory whose entries carry the hotspot where
// icons carry planes and bit count. Qt's ICO reader is given a one-entry
// icon made of the first entry and its image, so it never depends on
// whether the reader accepts the cursor type.
bool ParseCur(std::string_view data, QCursor& cursor) {
  const Bytes bytes(data);
  const auto reserved = bytes.U16(0);
  const auto type = bytes.U16(2);
  const auto count = bytes.U16(4);
  if (!reserved || !type || !count || *reserved != 0 || (*type != kIconType && *type != kCursorType) || *count == 0) {
    return false;
  }
  if (!bytes.Has(0, kDirectorySize + kEntrySize * *count)) return false;
  const std::uint64_t entry = kDirectorySize;
  const auto hotX = bytes.U16(entry + 4);
  const auto hotY = bytes.U16(entry + 6);
  const auto imageSize = bytes.U32(entry + 8);
  const auto imageOffset = bytes.U32(entry + 12);
  if (!hotX || !hotY || !imageSize || !imageOffset || *imageSize == 0 || !bytes.Has(*imageOffset, *imageSize)) {
    return false;
  }

  QByteArray icon;
  icon.reserve(static_cast<qsizetype>(kDirectorySize + kEntrySize + *imageSize));
  const auto put16 = [&](std::uint32_t v) {
    icon.append(static_cast<char>(v & 0xFF));
    icon.append(static_cast<char>((v >> 8) & 0xFF));
  };
  const auto put32 = [&](std::uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  put16(0);
  put16(kIconType);
  put16(1);
  const std::string_view head = bytes.Slice(entry, 4);  // width, height, colour count, reserved
  icon.append(head.data(), static_cast<qsizetype>(head.size()));
  put16(1);  // planes
  put16(0);  // bit count: the reader takes it from the image header
  put32(*imageSize);
  put32(static_cast<std::uint32_t>(kDirectorySize + kEntrySize));
  const std::string_view image = bytes.Slice(*imageOffset, *imageSize);
  icon.append(image.data(), static_cast<qsizetype>(image.size()));

  QBuffer buffer(&icon);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "ico");
  reader.setAutoDetectImageFormat(false);
  QImage picture;
  if (!reader.read(&picture) || picture.isNull()) return false;

  int x = static_cast<int>(*hotX);
  int y = static_cast<int>(*hotY);
  if (*type == kIconType) {  // an icon used as a cursor points with its centre, as Windows does
    x = picture.width() / 2;
    y = picture.height() / 2;
  }
  cursor = QCursor(QPixmap::fromImage(picture), std::clamp(x, 0, picture.width() - 1),
                   std::clamp(y, 0, picture.height() - 1));
  return true;
}

// An animated cursor: RIFF "ACON" holding an "anih" header and a
// "LIST" "fram" of "icon" chunks, each a complete cursor file. The first
// frame is shown; the animation is not played.
bool ParseAni(std::string_view data, QCursor& cursor) {
  const Bytes bytes(data);
  const auto riffSize = bytes.U32(4);
  if (!bytes.Tag(0, "RIFF") || !riffSize || !bytes.Tag(8, "ACON")) return false;
  const std::uint64_t end = std::min<std::uint64_t>(std::uint64_t{*riffSize} + 8, bytes.Size());

  bool headerSeen = false;
  std::uint64_t at = 12;
  while (at + 8 <= end) {
    const auto size = bytes.U32(at + 4);
    if (!size) return false;
    const std::uint64_t body = at + 8;
    if (body + *size > end) return false;
    if (bytes.Tag(at, "anih")) {
      const auto flags = bytes.U32(body + 32);
      // Bit 0 says the frames are cursor files; raw-bitmap frames are not supported.
      if (*size < 36 || !flags || (*flags & 1u) == 0) return false;
      headerSeen = true;
    } else if (bytes.Tag(at, "LIST") && *size >= 4 && bytes.Tag(body, "fram")) {
      if (!headerSeen) return false;
      std::uint64_t frame = body + 4;
      const std::uint64_t listEnd = body + *size;
      while (frame + 8 <= listEnd) {
        const auto frameSize = bytes.U32(frame + 4);
        if (!frameSize || frame + 8 + *frameSize > listEnd) return false;
        if (bytes.Tag(frame, "icon")) return ParseCur(bytes.Slice(frame + 8, *frameSize), cursor);
        frame += 8 + *frameSize + (*frameSize & 1u);
      }
      return false;
    }
    at = body + *size + (*size & 1u);  // chunks are word-aligned
  }
  return false;
}

}  // namespace

bool ParseCursorFile(const std::string& bytes, QCursor& cursor) {
  if (bytes.compare(0, 4, "RIFF") == 0) return ParseAni(bytes, cursor);
  return ParseCur(bytes, cursor);
}

bool CursorTable::LoadFromFile(int number, const std::string& path) {
  QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
  QCursor cursor;
  const bool loaded = QFileInfo(file).isFile() && file.size() <= kMaxCursorFileBytes &&
                      file.open(QIODevice::ReadOnly) && ParseCursorFile(file.readAll().toStdString(), cursor);
  if (!loaded) {
    Remove(number);
    return false;
  }
  Set(number, cursor);
  return true;
}

void CursorTable::Set(int number, const QCursor& cursor) { cursors_[number] = cursor; }

void CursorTable::Remove(int number) { cursors_.erase(number); }

QCursor CursorTable::Get(int number) const {
  const auto found = cursors_.find(number);
  return found != cursors_.end() ? found->second : QCursor(Qt::ArrowCursor);
}

void CursorTable::Assign(QWidget& widget, int number) {
  std::erase_if(assigned_, [&](const auto& entry) { return entry.first.isNull() || entry.first == &widget; });
  assigned_.emplace_back(&widget, number);
  widget.setCursor(Get(number));
}

void CursorTable::ReapplyAll() {
  std::erase_if(assigned_, [](const auto& entry) { return entry.first.isNull(); });
  for (const auto& [widget, number] : assigned_) widget->setCursor(Get(number));
}

}  // namespace vantrel
