#include "AtomicWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace localcddb {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A hidden, unused name beside the target; -1 when none can be made.
int CreateTemporary(int folderFd, const std::string& name, std::string& tempName) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempName = "." + name + "." + std::to_string(random() % 1000000000ULL) + ".tmp";
    const int fd = ::openat(folderFd, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) return fd;
    if (errno != EEXIST) return -1;
  }
  return -1;
}

}  // namespace

AtomicWriteResult WriteFileAtomically(int folderFd, const std::string& name, std::string_view bytes) {
  std::string tempName;
  const int fd = CreateTemporary(folderFd, name, tempName);
  if (fd < 0) return AtomicWriteResult::CreateFailed;
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // close() reports a failed delayed write; it must be checked too.
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::renameat(folderFd, tempName.c_str(), folderFd, name.c_str()) == 0;
  if (!ok) {
    ::unlinkat(folderFd, tempName.c_str(), 0);
    return AtomicWriteResult::WriteFailed;
  }
  // The rename itself reaches the disk only with the folder.
  return ::fsync(folderFd) == 0 ? AtomicWriteResult::Written : AtomicWriteResult::WriteFailed;
}

}  // namespace localcddb
