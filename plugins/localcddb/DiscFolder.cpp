/*
 * Stores, finds and loads disc entries, keeping no state between calls: each call opens the
 * database folder anew and Fd closes it on every return. StoreEntry checks both names before it
 * touches the disk, then works downwards from the database folder to the category folder to the
 * entry. LoadEntry relies on FindCategories, which walks the sorted list from CategoryFolders, so
 * the same disc always loads from the same category when several hold it.
 */
#include "DiscFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "common/AtomicFile.h"

namespace localcddb {

namespace {

// Owns one descriptor. Copying is deleted because two owners would close the same number twice.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }

 private:
  int fd_;
};

int OpenFolder(int at, const char* name) {
  return ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

bool IsRegularFileAt(int folderFd, const std::string& name) {
  struct stat info {};
  return ::fstatat(folderFd, name.c_str(), &info, 0) == 0 && S_ISREG(info.st_mode);
}

// The valid category folders of the database folder, in name order.
std::vector<std::string> CategoryFolders(int folderFd) {
  std::vector<std::string> names;
  // closedir closes the descriptor given to fdopendir, so the listing gets a duplicate and the
  // caller's folderFd stays open. The two share one read position, so list a folder only once per
  // open.
  const int listFd = ::dup(folderFd);
  if (listFd < 0) return names;
  DIR* dir = ::fdopendir(listFd);
  if (dir == nullptr) {
    ::close(listFd);
    return names;
  }
  while (const dirent* item = ::readdir(dir)) {
    std::string category;
    // Only names already in stored form count: "rock" passes, "Rock" is skipped, and "." and ".."
    // fail on the dot.
    if (!NormaliseCategory(item->d_name, category) || category != item->d_name) continue;
    struct stat info {};
    if (::fstatat(folderFd, item->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(info.st_mode)) continue;
    names.push_back(category);
  }
  ::closedir(dir);
  // readdir promises no order; LoadEntry's choice of the first category depends on this sort.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

bool NormaliseCategory(std::string_view text, std::string& category) {
  if (text.empty() || text.size() > kMaxCategoryLength) return false;
  std::string out;
  for (char c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c < 'a' || c > 'z') return false;
    out += c;
  }
  // Assigned only once the whole text has passed, so a rejected name leaves the caller's string
  // unchanged.
  category = std::move(out);
  return true;
}

bool NormaliseDiscId(std::string_view text, std::string& discId) {
  if (text.size() != 8) return false;
  std::string out;
  for (char c : text) {
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    out += c;
  }
  discId = std::move(out);
  return true;
}

StoreResult StoreEntry(const std::string& folder, const std::string& category, const std::string& discId,
                       std::string_view text) {
  std::string checked;
  // Normalising must change nothing: "Rock" is refused here, not lowered. The empty-folder test
  // also protects folder.back() below.
  if (folder.empty() || !NormaliseCategory(category, checked) || checked != category ||
      !NormaliseDiscId(discId, checked) || checked != discId)
    return StoreResult::InvalidArguments;
  const Fd base(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!base.ok()) return StoreResult::DirectoryError;
  // EEXIST may mean a file or a link has this name; OpenFolder then refuses anything but a real
  // folder.
  if (::mkdirat(base.get(), category.c_str(), 0755) != 0 && errno != EEXIST) return StoreResult::DirectoryError;
  const Fd categoryFd(OpenFolder(base.get(), category.c_str()));
  if (!categoryFd.ok()) return StoreResult::DirectoryError;
  // A new category folder reaches the disk with the database folder.
  if (::fsync(base.get()) != 0) return StoreResult::DirectoryError;
  // The writer follows a link at the entry's name: none may stand there.
  struct stat info {};
  if (::fstatat(categoryFd.get(), discId.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(info.st_mode))
    return StoreResult::CreateError;
  vantrel::AtomicFile file(folder + (folder.back() == '/' ? "" : "/") + category + "/" + discId);
  if (!file.Open()) return StoreResult::CreateError;
  if (!file.Write(text) || !file.Commit()) return StoreResult::WriteError;
  // The rename reaches the disk with the category folder.
  return ::fsync(categoryFd.get()) == 0 ? StoreResult::Stored : StoreResult::WriteError;
}

std::vector<std::string> FindCategories(const std::string& folder, const std::string& discId) {
  std::vector<std::string> found;
  const Fd base(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!base.ok()) return found;
  for (const std::string& category : CategoryFolders(base.get())) {
    const Fd categoryFd(OpenFolder(base.get(), category.c_str()));
    if (categoryFd.ok() && IsRegularFileAt(categoryFd.get(), discId)) found.push_back(category);
  }
  return found;
}

LoadResult LoadEntry(const std::string& folder, const std::string& discId, std::string& category, std::string& text) {
  const std::vector<std::string> categories = FindCategories(folder, discId);
  // An empty folder name cannot be opened, so it ends here as NotFound, before folder.back() is
  // reached.
  if (categories.empty()) return LoadResult::NotFound;
  category = categories.front();
  const std::string path = folder + (folder.back() == '/' ? "" : "/") + category + "/" + discId;
  // O_NONBLOCK keeps the open from waiting on a FIFO put at this name; fstat then checks the very
  // file that was opened.
  const Fd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (!file.ok() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return LoadResult::ReadError;
  if (static_cast<std::uint64_t>(info.st_size) > kMaxEntryFileBytes) return LoadResult::TooLarge;
  text.clear();
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return LoadResult::ReadError;
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    // The file may grow after fstat, so the limit is tested again per block. On this return text
    // holds what was read so far.
    if (text.size() > kMaxEntryFileBytes) return LoadResult::TooLarge;
  }
  return LoadResult::Loaded;
}

}  // namespace localcddb
