// Writing a whole file so that it is either the old one or the new one,
// never half of either: the bytes go to a new temporary file beside it,
// which is synced, closed and renamed over the name, and the folder is
// synced after the rename. Every write, sync and close is checked. Names
// are taken inside an open folder, and a name that is a symbolic link is
// replaced, never followed. Qt-free.
#pragma once

#include <string>
#include <string_view>

namespace localcddb {

enum class AtomicWriteResult {
  Written,
  CreateFailed,  // no temporary file could be made in the folder
  WriteFailed,   // writing, syncing, closing or renaming failed; the old file is untouched
};

// folderFd: an open folder (O_DIRECTORY). name: a plain file name in it.
AtomicWriteResult WriteFileAtomically(int folderFd, const std::string& name, std::string_view bytes);

}  // namespace localcddb
