/*
 * Reads byte ranges from a file descriptor or a memory buffer behind one interface. ReadUpTo
 * clamps a request to the source's size and passes it to the virtual ReadAt, which for files ends
 * in the ReadFullyAt loop. Reads carry their own offset, so they neither use nor move a file
 * position.
 */
#include "tags/ByteSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vantrel {

std::string ByteSource::ReadUpTo(std::int64_t offset, std::size_t n) const {
  const std::int64_t size = Size();
  if (offset < 0 || offset >= size) return {};
  const auto available = static_cast<std::uint64_t>(size - offset);
  // Compared in 64 bits before narrowing, so a large remainder is not cut off.
  const std::size_t count = available < n ? static_cast<std::size_t>(available) : n;
  std::string out(count, '\0');
  if (!ReadAt(offset, out.data(), count)) return {};
  return out;
}

FileSource::~FileSource() {
  if (fd_ >= 0) ::close(fd_);
}

bool FileSource::Open(const std::string& path) {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  // O_NONBLOCK keeps the open from waiting on a FIFO; fstat then rejects it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  size_ = static_cast<std::int64_t>(st.st_size);
  return true;
}

bool FileSource::ReadAt(std::int64_t offset, void* buffer, std::size_t n) const {
  return fd_ >= 0 && ReadFullyAt(fd_, buffer, n, offset);
}

bool ReadFullyAt(int fd, void* buffer, std::size_t n, std::int64_t offset) {
  if (offset < 0) return false;
  auto* out = static_cast<char*>(buffer);
  while (n > 0) {
    const ssize_t got = ::pread(fd, out, n, static_cast<off_t>(offset));
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // The file ended before n bytes arrived.
    if (got == 0) return false;
    out += got;
    offset += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

bool MemorySource::ReadAt(std::int64_t offset, void* buffer, std::size_t n) const {
  // Subtracting avoids the overflow that offset + n could give.
  if (offset < 0 || static_cast<std::uint64_t>(offset) > bytes_.size() ||
      n > bytes_.size() - static_cast<std::size_t>(offset))
    return false;
  if (n > 0) std::memcpy(buffer, bytes_.data() + offset, n);
  return true;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace vantrel
