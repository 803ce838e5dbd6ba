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
#include <string>

#include "AppFolder.h"
#include "Descriptors.h"

namespace vantrel {
namespace {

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
  EXPECT_EQ(testing_audio::DescriptorsOn(std::to_string(player.processId()), fifo), 0);

  // The only writer goes first: a reader of the FIFO would otherwise wait
  // for data forever and hold up the player's shut-down.
  ::close(holder);
  player.terminate();
  ASSERT_TRUE(player.waitForFinished(10000)) << "still running after SIGTERM";
  EXPECT_EQ(player.exitCode(), 0);
}

}  // namespace
}  // namespace vantrel
