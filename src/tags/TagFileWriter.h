// Writing tags into the user's audio files without putting them at risk.
// A file is written only when it is a regular file that this process may
// write; its permissions are never changed. A file that must change size at
// its start is rebuilt through the program's atomic writer (a temporary
// file in the same folder, flushed to disk and renamed over the original;
// common/AtomicFile.h), so that a failure at any step (full disk, unwritable
// folder, crash) leaves the original byte-identical. Symbolic links are followed: the file they name is
// rebuilt and the link stays. Qt-free; nothing throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

// A regular file opened for reading and writing.
class WritableFile {
 public:
  WritableFile() = default;
  ~WritableFile();
  WritableFile(const WritableFile&) = delete;
  WritableFile& operator=(const WritableFile&) = delete;

  // False when the path is no regular file or cannot be opened for writing.
  bool Open(const std::string& path);
  std::int64_t Size() const { return size_; }
  bool ReadAt(std::int64_t offset, void* buffer, std::size_t n) const;
  bool WriteAt(std::int64_t offset, std::string_view bytes);
  bool Truncate(std::int64_t size);
  bool Sync();

 private:
  int fd_ = -1;
  std::int64_t size_ = 0;
};

// Replaces the file's contents by prefix followed by the original bytes from
// keepFrom to the end, through a temporary file and a rename. Mode and, where
// allowed, owner and group of the original are given to the new file. False
// on any failure; the original is then unchanged and no temporary is left.
bool RebuildFileWithPrefix(const std::string& path, std::string_view prefix, std::int64_t keepFrom);

}  // namespace vantrel
