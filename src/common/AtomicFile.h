// Replacing a file's contents so that nothing is ever lost: the new contents
// go into a temporary file beside the target, every write is checked (short
// writes are continued, interrupted ones retried), the temporary is flushed
// to disk, and only when all of that succeeded is it renamed over the
// target. On any failure the target is left byte for byte as it was, the
// temporary is removed, and the failure is described naming the file.
//
// Temporary files are named "." + target name + ".vantrel-" + six letters or
// digits, in the target's folder, so that start-up can find and remove the
// ones a crash or a kill left (RemoveStaleTemporaries).
//
// A target that exists keeps its permission bits, and its owner and group
// where this process may give them; a new one gets 0666 less the umask.
// Symbolic links are followed: the file they name is replaced and the link
// stays. A target that exists but is no regular file (a folder, a FIFO) is
// never replaced.
//
// Self-contained: only the C++ standard library and POSIX, so that any
// library of the program can compile it in as it is. Nothing throws. An
// AtomicFile is used by one thread at a time; different objects may be used
// on different threads at once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

class AtomicFile {
 public:
  explicit AtomicFile(std::string target);
  ~AtomicFile();  // an uncommitted temporary is removed
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary file. False when the target cannot be replaced
  // (it is a folder, its folder does not allow a new file, ...).
  bool Open();
  // Appends bytes to the temporary file.
  bool Write(std::string_view bytes);
  // Flushes the temporary file to disk and renames it over the target.
  bool Commit();
  // Removes the temporary file; the target stays as it was.
  void Discard();

  const std::string& TemporaryPath() const { return temporary_; }
  // After a failure: the system's reason ("No space left on device"), and
  // the same with the file named ("Cannot write \"/x/vantrel.pls\": No space
  // left on device").
  const std::string& Reason() const { return reason_; }
  std::string Error() const;

 private:
  bool Fail(int error);

  std::string target_;    // as given, for messages
  std::string replaced_;  // the file that is replaced (links resolved)
  std::string temporary_;
  int fd_ = -1;
  bool failed_ = false;
  std::string reason_;
};

struct AtomicWriteResult {
  bool ok = false;
  std::string reason;  // as AtomicFile::Reason
  std::string error;   // as AtomicFile::Error
};

// The whole of contents into path, through an AtomicFile.
AtomicWriteResult WriteFileAtomically(const std::string& path, std::string_view contents);

// True when name (a file name, no folder) is a temporary file of target's
// (also a file name): "." + target + ".vantrel-" + six letters or digits.
bool IsAtomicTemporaryName(std::string_view name, std::string_view target);

// Removes the temporary files of target that a write which never finished
// left beside it (regular files only; nothing else in the folder is
// touched). Returns the paths removed.
std::vector<std::string> RemoveStaleTemporaries(const std::string& target);

}  // namespace vantrel
