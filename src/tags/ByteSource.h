// Where the tag readers take their bytes from: an open regular file or a
// memory buffer (the fuzz targets and hand-made test bytes). Offsets and
// sizes are 64-bit. A read either delivers every byte asked for or fails;
// nothing throws. Qt-free.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::int64_t Size() const = 0;
  // Exactly n bytes at offset into buffer; false on a short read or a failure.
  virtual bool ReadAt(std::int64_t offset, void* buffer, std::size_t n) const = 0;

  // Up to n bytes at offset (fewer at the end); empty on failure.
  std::string ReadUpTo(std::int64_t offset, std::size_t n) const;
};

// A file opened read-only. Only regular files are opened: a FIFO or a device
// would block or never end.
class FileSource final : public ByteSource {
 public:
  FileSource() = default;
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  bool Open(const std::string& path);
  bool IsOpen() const { return fd_ >= 0; }
  std::int64_t Size() const override { return size_; }
  bool ReadAt(std::int64_t offset, void* buffer, std::size_t n) const override;

 private:
  int fd_ = -1;
  std::int64_t size_ = 0;
};

class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_.size()); }
  bool ReadAt(std::int64_t offset, void* buffer, std::size_t n) const override;

 private:
  std::string_view bytes_;  // not owned
};

// Exactly n bytes of an open file at offset, retried after interruptions;
// false on a short read or a failure.
bool ReadFullyAt(int fd, void* buffer, std::size_t n, std::int64_t offset);

// True when the path names something other than a folder (what the dialog
// calls an existing file).
bool FileExists(const std::string& path);

}  // namespace vantrel
