// The program's atomic writer on a real file system: a disk that fills up
// part way (the file-size limit lowered in a child process, its signal
// ignored, so that writes come back short and then fail), targets it must
// not replace, what it keeps of the old file, and the clean-up of the
// temporary files that a kill leaves behind.
#include "common/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "support/InChild.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using test::InChild;

class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "atomic-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // The names in the folder.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) names.insert(entry.path().filename().string());
    return names;
  }

 private:
  std::string path_;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Files may grow to limit bytes in this process; past it a write is short and
// then fails with "File too large" instead of killing the process.
void LimitFileSize(rlim_t limit) {
  ::signal(SIGXFSZ, SIG_IGN);
  const rlimit lowered{limit, limit};
  ::setrlimit(RLIMIT_FSIZE, &lowered);
}

TEST(AtomicFile, ADiskThatFillsUpPartWayLeavesTheOldFileAsItWasAndNoTemporary) {
  const std::string oldText = "the user's settings\r\nas they were\r\n";
  const std::string newText(64 * 1024 + 7, 'n');  // more than one write of the kernel's at some limits
  struct Case {
    const char* name;
    bool oldFileExists;
    rlim_t limit;
    bool written;
  };
  const rlim_t size = newText.size();
  const Case cases[] = {
      {"nothing fits", true, 0, false},        {"one byte fits", true, 1, false},
      {"half fits", true, size / 2, false},    {"all but one byte fit", true, size - 1, false},
      {"new file, half fits", false, size / 2, false},
      {"exactly fits", true, size, true},      {"new file, exactly fits", false, size, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    const std::string target = folder.File("vantrel.pls");
    if (c.oldFileExists) WriteAll(target, oldText);
    const int code = InChild([&] {
      LimitFileSize(c.limit);
      const AtomicWriteResult result = WriteFileAtomically(target, newText);
      if (result.ok) return result.reason.empty() ? 10 : 11;
      // The reason is the system's; the error names the file.
      if (result.reason != "File too large") return 2;
      if (result.error != "Cannot write \"" + target + "\": File too large") return 3;
      return 0;
    });
    EXPECT_EQ(code, c.written ? 10 : 0);
    EXPECT_EQ(folder.Names(), c.oldFileExists || c.written ? std::set<std::string>{"vantrel.pls"}
                                                           : std::set<std::string>{});
    if (c.written) {
      EXPECT_TRUE(ReadAll(target) == newText);
    } else if (c.oldFileExists) {
      EXPECT_EQ(ReadAll(target), oldText);
    }
  }
}

TEST(AtomicFile, WritesInSeveralPiecesAndFailsForGoodAfterTheFirstFailedOne) {
  Folder folder;
  const std::string target = folder.File("vantrel.EQP");
  WriteAll(target, "old");
  const int code = InChild([&] {
    LimitFileSize(10);
    AtomicFile file(target);
    if (!file.Open() || !file.Write("12345") || !file.Write("678")) return 2;
    if (file.Write("9abc")) return 3;
    // Nothing after a failure succeeds: a later write that fits would leave a hole.
    if (file.Write("") || file.Write("x") || file.Commit()) return 4;
    return file.TemporaryPath().empty() ? 0 : 5;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadAll(target), "old");
  EXPECT_EQ(folder.Names(), std::set<std::string>{"vantrel.EQP"});

  AtomicFile file(target);
  ASSERT_TRUE(file.Open());
  EXPECT_TRUE(file.Write("new ") && file.Write("contents") && file.Commit());
  EXPECT_EQ(ReadAll(target), "new contents");
  EXPECT_EQ(folder.Names(), std::set<std::string>{"vantrel.EQP"});
}

TEST(AtomicFile, KeepsTheOldFilesPermissionsAndReplacesTheFileALinkNames) {
  Folder folder;
  const std::string real = folder.File("real.ini"), link = folder.File("vantrel.ini");
  WriteAll(real, "old");
  ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
  ASSERT_EQ(::symlink("real.ini", link.c_str()), 0);
  ASSERT_TRUE(WriteFileAtomically(link, "new").ok);
  EXPECT_EQ(ReadAll(real), "new");
  struct stat st {};
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // A new file gets the permissions of any file the user makes.
  const mode_t previous = ::umask(027);
  const bool written = WriteFileAtomically(folder.File("new.pls"), "x").ok;
  ::umask(previous);
  ASSERT_TRUE(written);
  ASSERT_EQ(::stat(folder.File("new.pls").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(AtomicFile, WhatItMustNotReplaceIsLeftAndTheReasonGiven) {
  Folder folder;
  const std::string aFolder = folder.File("vantrel.ini");
  ASSERT_EQ(::mkdir(aFolder.c_str(), 0755), 0);
  const std::string fifo = folder.File("vantrel.pls");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  struct Case {
    std::string target;
    std::string reason;
  };
  const Case cases[] = {
      {aFolder, "Is a directory"},
      {fifo, "it is not a regular file"},
      {folder.File("missing/vantrel.EQP"), "No such file or directory"},
      {"", "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const AtomicWriteResult result = WriteFileAtomically(c.target, "text");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, c.reason);
    EXPECT_EQ(result.error, "Cannot write \"" + c.target + "\": " + c.reason);
  }
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"vantrel.ini", "vantrel.pls"}));
  EXPECT_TRUE(fs::is_directory(aFolder));
  EXPECT_TRUE(fs::is_fifo(fifo));
}

// Root may write any file, so only an ordinary user meets a read-only one: as
// root, CTest runs this case as the user "nobody" (tests/support/run_unprivileged.sh).
TEST(AtomicFileUnprivileged, AReadOnlyFileIsLeftAndTheReasonGiven) {
  if (::geteuid() == 0) GTEST_SKIP() << "running as root: a read-only file can still be written";
  Folder folder;
  const std::string readOnly = folder.File("kept.EQP");
  WriteAll(readOnly, "kept");
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  const AtomicWriteResult result = WriteFileAtomically(readOnly, "new");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.reason, "Permission denied");
  EXPECT_EQ(ReadAll(readOnly), "kept");
}

TEST(AtomicFile, StaleTemporariesOfTheTargetAreRemovedAndNothingElse) {
  Folder folder;
  const std::string target = folder.File("vantrel.pls");
  WriteAll(target, "the playlist");
  // A write killed between writing and renaming leaves its temporary behind.
  const int code = InChild([&] {
    AtomicFile file(target);
    if (!file.Open() || !file.Write(std::string(100000, 'x'))) return 2;
    ::_exit(0);  // no destructor runs, as after a kill
  });
  ASSERT_EQ(code, 0);
  std::set<std::string> left = folder.Names();
  left.erase("vantrel.pls");
  ASSERT_EQ(left.size(), 1u);
  const std::string killed = *left.begin();
  EXPECT_TRUE(IsAtomicTemporaryName(killed, "vantrel.pls")) << killed;

  const std::set<std::string> others = {
      "vantrel.pls",
      ".vantrel.ini.vantrel-AbC123",   // another file's
      ".vantrel.pls.vantrel-AbC12",    // too short
      ".vantrel.pls.vantrel-AbC1234",  // too long
      ".vantrel.pls.vantrel-AbC_12",   // not a letter or digit
      "vantrel.pls.vantrel-AbC123",    // no leading dot
      ".vantrel.pls.vantrel-Dir123",   // a folder
      ".vantrel.pls.vantrel-Lnk123",   // a link
      "song.mp3",
  };
  for (const std::string& name : others) {
    if (name == "vantrel.pls") continue;
    if (name == ".vantrel.pls.vantrel-Dir123") {
      ASSERT_EQ(::mkdir(folder.File(name).c_str(), 0755), 0);
    } else if (name == ".vantrel.pls.vantrel-Lnk123") {
      ASSERT_EQ(::symlink("song.mp3", folder.File(name).c_str()), 0);
    } else {
      WriteAll(folder.File(name), "keep");
    }
  }
  WriteAll(folder.File(".vantrel.pls.vantrel-Old987"), "an older one");

  const std::vector<std::string> removed = RemoveStaleTemporaries(target);
  EXPECT_EQ(std::set<std::string>(removed.begin(), removed.end()),
            (std::set<std::string>{folder.File(killed), folder.File(".vantrel.pls.vantrel-Old987")}));
  EXPECT_EQ(folder.Names(), others);
  EXPECT_EQ(ReadAll(target), "the playlist");
  EXPECT_TRUE(RemoveStaleTemporaries(folder.File("missing/vantrel.pls")).empty());
}

}  // namespace
}  // namespace vantrel
