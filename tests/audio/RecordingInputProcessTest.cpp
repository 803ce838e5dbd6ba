// The real player, started from a temporary copy of the app folder on SDL's
// disk driver, whose capture device is a file: a FIFO here. Once the player
// has started, none of its descriptors may refer to it (the back end's own
// tests follow it through every kind of play).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <filesystem>
#include <string>

#include "AppFolder.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// The descriptors of process pid that refer to the file at path (the same
// device and inode).
int DescriptorsOn(qint64 pid, const std::string& path) {
  struct stat target {};
  if (::stat(path.c_str(), &target) != 0) return -1;
  int found = 0;
  std::error_code error;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    struct stat st {};
    if (::stat(fd.path().c_str(), &st) == 0 && st.st_dev == target.st_dev && st.st_ino == target.st_ino) ++found;
  }
  return error ? -1 : found;
}

TEST(VantrelRecordingInput, ThePlayerHoldsNoDescriptorOnItAfterStartUp) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  testing_app::CopyAppFolder(folder.path(), true);
  const std::string fifo = QFile::encodeName(folder.path() + "/capture.fifo").toStdString();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Held open for writing, so that a reader's open would not block (and
  // would show among the player's descriptors).
  const int holder = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(holder, 0);

  QProcess player;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("QT_LOGGING_RULES", "vantrel.lifecycle.debug=true");
  environment.insert("SDL_AUDIODRIVER", "disk");
  environment.insert("SDL_DISKAUDIOFILE", folder.path() + "/output.raw");
  environment.insert("SDL_DISKAUDIOFILEIN", QFile::decodeName(QByteArray::fromStdString(fifo)));
  player.setProcessEnvironment(environment);
  player.start(folder.path() + "/vantrel", {});
  ASSERT_TRUE(player.waitForStarted(10000)) << player.errorString().toStdString();

  QString log;
  const QDeadlineTimer deadline(30000);
  while (!log.contains("vantrel.lifecycle: message loop: running") && !deadline.hasExpired() &&
         player.state() == QProcess::Running) {
    player.waitForReadyRead(200);
    log += QString::fromUtf8(player.readAllStandardError());
  }
  ASSERT_TRUE(log.contains("vantrel.lifecycle: message loop: running")) << log.toStdString();
  QThread::msleep(300);  // the output runs meanwhile
  EXPECT_EQ(DescriptorsOn(player.processId(), fifo), 0);

  // The only writer goes first: a reader of the FIFO would otherwise wait
  // for data forever and hold up the player's shut-down.
  ::close(holder);
  player.terminate();
  ASSERT_TRUE(player.waitForFinished(10000)) << "still running after SIGTERM";
  EXPECT_EQ(player.exitCode(), 0);
}

}  // namespace
}  // namespace vantrel
