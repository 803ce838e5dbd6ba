// The open descriptors of a process, as /proc shows them.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace vantrel::testing_audio {

// How many descriptors of process pid ("self" for this one) refer to the
// file at path (the same device and inode), leaving out the descriptor
// `except`; -1 when path or the process cannot be looked at.
inline int DescriptorsOn(const std::string& pid, const std::string& path, int except = -1) {
  struct stat target {};
  if (::stat(path.c_str(), &target) != 0) return -1;
  int found = 0;
  std::error_code error;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/" + pid + "/fd", error)) {
    struct stat st {};
    if (fd.path().filename().string() == std::to_string(except) || ::stat(fd.path().c_str(), &st) != 0) continue;
    if (st.st_dev == target.st_dev && st.st_ino == target.st_ino) ++found;
  }
  return error ? -1 : found;
}

}  // namespace vantrel::testing_audio
