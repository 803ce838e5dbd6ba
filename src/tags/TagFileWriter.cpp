/*
 * Changes a regular file in place, or gives it a new start by building a fresh copy. WritableFile
 * owns one descriptor and a size that follows its writes and truncations; its calls fail until
 * Open has succeeded. RebuildFileWithPrefix works without that class: it streams the wanted tail
 * into an AtomicFile and replaces the original only at the final Commit. Failures are reported by
 * returning false.
 */
#include "tags/TagFileWriter.h"

#include "common/AtomicFile.h"
#include "tags/ByteSource.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

namespace vantrel {

namespace {

// pwrite may store fewer bytes than asked, so the loop moves data, offset and n on by what was put
// and tries again. With n 0 it succeeds without a call.
bool PWriteAll(int fd, const char* data, std::size_t n, std::int64_t offset) {
  while (n > 0) {
    const ssize_t put = ::pwrite(fd, data, n, static_cast<off_t>(offset));
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // Nothing stored and no error: another try might loop forever.
    if (put == 0) return false;
    data += put;
    offset += put;
    n -= static_cast<std::size_t>(put);
  }
  return true;
}

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// The file a path names, with every symbolic link resolved.
std::string ResolvedPath(const std::string& path) {
  std::unique_ptr<char, decltype(&::free)> resolved(::realpath(path.c_str(), nullptr), &::free);
  return resolved ? std::string(resolved.get()) : std::string();
}

}  // namespace

WritableFile::~WritableFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool WritableFile::Open(const std::string& path) {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  // The path may name something else by now than stat saw, so the opened descriptor is checked
  // again and the size is taken from it.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  size_ = static_cast<std::int64_t>(st.st_size);
  return true;
}

bool WritableFile::ReadAt(std::int64_t offset, void* buffer, std::size_t n) const {
  return fd_ >= 0 && offset >= 0 && ReadFullyAt(fd_, buffer, n, offset);
}

bool WritableFile::WriteAt(std::int64_t offset, std::string_view bytes) {
  if (fd_ < 0 || offset < 0 || !PWriteAll(fd_, bytes.data(), bytes.size(), offset)) return false;
  const std::int64_t end = offset + static_cast<std::int64_t>(bytes.size());
  // With size 100, ten bytes at 95 raise it to 105; ten bytes at 20 leave it alone.
  if (end > size_) size_ = end;
  return true;
}

bool WritableFile::Truncate(std::int64_t size) {
  if (fd_ < 0 || size < 0 || ::ftruncate(fd_, static_cast<off_t>(size)) != 0) return false;
  size_ = size;
  return true;
}

bool WritableFile::Sync() { return fd_ >= 0 && ::fsync(fd_) == 0; }

bool RebuildFileWithPrefix(const std::string& path, std::string_view prefix, std::int64_t keepFrom) {
  // The rename at the end would replace a symbolic link itself, so the real file's path is needed
  // first.
  const std::string target = ResolvedPath(path);
  if (target.empty()) return false;
  Fd original;
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // Opened for writing although only read: the rebuild must not replace a
  // file that the user could not write.
  original.fd = ::open(target.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (original.fd < 0 || ::fstat(original.fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const auto size = static_cast<std::int64_t>(st.st_size);
  if (keepFrom < 0 || keepFrom > size) return false;

  AtomicFile rebuilt(target);
  if (!rebuilt.Open() || !rebuilt.Write(prefix)) return false;
  std::vector<char> buffer(1 << 20);
  // With keepFrom equal to size the loop copies nothing and the new file is the prefix alone.
  for (std::int64_t in = keepFrom; in < size;) {
    const std::int64_t left = size - in;
    const std::size_t chunk = left < static_cast<std::int64_t>(buffer.size()) ? static_cast<std::size_t>(left)
                                                                             : buffer.size();
    if (!ReadFullyAt(original.fd, buffer.data(), chunk, in) ||
        !rebuilt.Write(std::string_view(buffer.data(), chunk))) {
      return false;
    }
    in += static_cast<std::int64_t>(chunk);
  }
  return rebuilt.Commit();
}

}  // namespace vantrel
