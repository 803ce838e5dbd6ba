#include "common/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <random>
#include <system_error>

namespace vantrel {

namespace {

constexpr std::string_view kTemporaryMark = ".vantrel-";
constexpr std::size_t kRandomLetters = 6;
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string RandomLetters() {
  thread_local std::mt19937_64 generator{(std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}() ^
                                         static_cast<std::uint64_t>(::getpid())};
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  std::string letters(kRandomLetters, 'A');
  for (char& c : letters) c = kLetters[pick(generator)];
  return letters;
}

// The file that a write to path replaces: the file a link names, or path
// itself when nothing (or a dangling link) is there.
std::string ReplacedFile(const std::string& path) {
  const std::unique_ptr<char, decltype(&::free)> resolved(::realpath(path.c_str(), nullptr), &::free);
  return resolved ? std::string(resolved.get()) : path;
}

// Folder part with its trailing '/', or empty for a bare name.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string SystemReason(int error) { return std::error_code(error, std::generic_category()).message(); }

bool IsAsciiLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

}  // namespace

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::Fail(int error) {
  reason_ = SystemReason(error);
  failed_ = true;
  Discard();
  return false;
}

void AtomicFile::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
}

std::string AtomicFile::Error() const { return "Cannot write \"" + target_ + "\": " + reason_; }

bool AtomicFile::Open() {
  Discard();
  failed_ = false;
  reason_.clear();
  if (target_.empty()) return Fail(ENOENT);
  replaced_ = ReplacedFile(target_);

  struct stat old {};
  bool exists = false;
  if (::stat(replaced_.c_str(), &old) == 0) {
    exists = true;
    if (S_ISDIR(old.st_mode)) return Fail(EISDIR);
    if (!S_ISREG(old.st_mode)) {
      failed_ = true;
      reason_ = "it is not a regular file";
      return false;
    }
    // A file the user keeps read-only is not replaced behind their back.
    if (::access(replaced_.c_str(), W_OK) != 0) return Fail(errno);
  } else if (errno != ENOENT) {
    return Fail(errno);
  }

  const std::string prefix = FolderOf(replaced_) + "." + NameOf(replaced_) + std::string(kTemporaryMark);
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    const std::string name = prefix + RandomLetters();
    // 0666 so that a new file gets the umask's permissions, as any other file the user makes.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      fd_ = fd;
      temporary_ = name;
    } else if (errno != EEXIST && errno != EINTR) {
      return Fail(errno);
    }
  }
  if (fd_ < 0) return Fail(EEXIST);

  if (exists) {
    if (::fchmod(fd_, old.st_mode & 07777) != 0) return Fail(errno);
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      // Only root may give a file away; anyone else keeps the group where allowed.
      if (::fchown(fd_, old.st_uid, old.st_gid) != 0) (void)::fchown(fd_, static_cast<uid_t>(-1), old.st_gid);
    }
  }
  return true;
}

bool AtomicFile::Write(std::string_view bytes) {
  if (failed_) return false;
  if (fd_ < 0) return Fail(EBADF);
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t put = ::write(fd_, data, left);
    if (put < 0) {
      if (errno == EINTR) continue;
      return Fail(errno);
    }
    // A regular file that takes nothing has no room left.
    if (put == 0) return Fail(ENOSPC);
    data += put;
    left -= static_cast<std::size_t>(put);
  }
  return true;
}

bool AtomicFile::Commit() {
  if (failed_) return false;
  if (fd_ < 0) return Fail(EBADF);
  while (::fsync(fd_) != 0) {
    if (errno != EINTR) return Fail(errno);
  }
  const int fd = fd_;
  fd_ = -1;
  // Some file systems report a failed write only when the file is closed.
  if (::close(fd) != 0 && errno != EINTR) return Fail(errno);
  if (::rename(temporary_.c_str(), replaced_.c_str()) != 0) return Fail(errno);
  temporary_.clear();
  // The rename itself reaches the disk with the folder; the new contents are
  // in place already, so a failure here loses nothing.
  const std::string folder = FolderOf(replaced_);
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
  return true;
}

AtomicWriteResult WriteFileAtomically(const std::string& path, std::string_view contents) {
  AtomicFile file(path);
  AtomicWriteResult result;
  result.ok = file.Open() && file.Write(contents) && file.Commit();
  if (!result.ok) {
    result.reason = file.Reason();
    result.error = file.Error();
  }
  return result;
}

bool IsAtomicTemporaryName(std::string_view name, std::string_view target) {
  const std::size_t prefix = 1 + target.size() + kTemporaryMark.size();
  if (target.empty() || name.size() != prefix + kRandomLetters || name[0] != '.') return false;
  if (name.substr(1, target.size()) != target || name.substr(1 + target.size(), kTemporaryMark.size()) != kTemporaryMark)
    return false;
  for (char c : name.substr(prefix)) {
    if (!IsAsciiLetterOrDigit(c)) return false;
  }
  return true;
}

std::vector<std::string> RemoveStaleTemporaries(const std::string& target) {
  std::vector<std::string> removed;
  const std::string replaced = ReplacedFile(target);
  const std::string folder = FolderOf(replaced);
  const std::string name = NameOf(replaced);
  const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return removed;
  DIR* dir = ::fdopendir(::dup(dirFd));
  if (dir != nullptr) {
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
      if (IsAtomicTemporaryName(entry->d_name, name)) stale.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    for (const std::string& file : stale) {
      struct stat st {};
      // Only the regular files a write made; a link or folder of that name is someone else's.
      if (::fstatat(dirFd, file.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
      if (::unlinkat(dirFd, file.c_str(), 0) == 0) removed.push_back(folder + file);
    }
  }
  ::close(dirFd);
  return removed;
}

}  // namespace vantrel
