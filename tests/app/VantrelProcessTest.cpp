// The real player, run from a temporary copy of the app folder on the
// offscreen platform, closed by SIGTERM as a desktop session's logout
// closes it: it must end cleanly, in the right order, and leave its files.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <string>
#include <vector>

#include "AppFolder.h"

namespace vantrel {
namespace {

using namespace testing_app;

constexpr char kLogPrefix[] = "vantrel.lifecycle: ";

struct ProcessCase {
  const char* name;
  bool playlistExists;
  std::string playlist;  // the default playlist before the run (when it exists) and after it
};

class VantrelProcessTest : public ::testing::TestWithParam<ProcessCase> {};

// The lifecycle lines of the log, without their prefix.
std::vector<std::string> LifecycleLines(const QString& log) {
  std::vector<std::string> lines;
  for (const QString& line : log.split(QLatin1Char('\n'))) {
    const std::string text = line.toStdString();
    if (text.rfind(kLogPrefix, 0) == 0) lines.push_back(text.substr(sizeof kLogPrefix - 1));
  }
  return lines;
}

std::vector<std::string> After(const std::vector<std::string>& lines, const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    if (line.rfind(prefix, 0) == 0) found.push_back(line.substr(prefix.size()));
  }
  return found;
}

TEST_P(VantrelProcessTest, EndsCleanlyOnSigtermAndLeavesItsFiles) {
  const ProcessCase& param = GetParam();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  CopyAppFolder(folder.path(), true);
  const std::string playlistFile = QFile::encodeName(folder.path() + "/vantrel.pls").toStdString();
  const std::string settingsFile = QFile::encodeName(folder.path() + "/vantrel.ini").toStdString();
  if (param.playlistExists) WriteBytes(playlistFile, param.playlist);

  QProcess player;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("QT_LOGGING_RULES", "vantrel.lifecycle.debug=true");
  player.setProcessEnvironment(environment);
  player.setWorkingDirectory(QDir::tempPath());  // the files go beside the executable, not here
  player.start(folder.path() + "/vantrel", {});
  ASSERT_TRUE(player.waitForStarted(10000)) << player.errorString().toStdString();

  QString log;
  const QDeadlineTimer startDeadline(30000);
  while (!log.contains(QString(kLogPrefix) + "message loop: running") && !startDeadline.hasExpired() &&
         player.state() == QProcess::Running) {
    player.waitForReadyRead(200);
    log += QString::fromUtf8(player.readAllStandardError());
  }
  ASSERT_TRUE(log.contains(QString(kLogPrefix) + "message loop: running")) << log.toStdString();

  player.terminate();  // SIGTERM
  ASSERT_TRUE(player.waitForFinished(10000)) << "still running after SIGTERM";
  log += QString::fromUtf8(player.readAllStandardError());
  EXPECT_EQ(player.exitStatus(), QProcess::NormalExit) << log.toStdString();
  EXPECT_EQ(player.exitCode(), 0) << log.toStdString();

  const std::vector<std::string> lines = LifecycleLines(log);
  EXPECT_EQ(After(lines, "window created: "), CreationOrder());
  std::vector<std::string> shutdown;
  for (const std::string& line : lines) {
    for (const std::string& step : ShutdownOrder()) {
      if (line.rfind(step, 0) == 0) shutdown.push_back(step);
    }
  }
  EXPECT_EQ(shutdown, ShutdownOrder()) << log.toStdString();
  std::vector<std::string> reverse = CreationOrder();
  std::reverse(reverse.begin(), reverse.end());
  EXPECT_EQ(After(lines, "window deleted: "), reverse);

  EXPECT_TRUE(Exists(settingsFile));
  ASSERT_TRUE(Exists(playlistFile));
  EXPECT_EQ(ReadBytes(playlistFile), param.playlist);
}

INSTANTIATE_TEST_SUITE_P(
    DefaultPlaylist, VantrelProcessTest,
    ::testing::Values(ProcessCase{"Missing", false, ""},
                      ProcessCase{"Kept", true, kEntryA + "\r\n" + kEntryLatin1 + "\r\n" + kEntryC + "\r\n"}),
    [](const ::testing::TestParamInfo<ProcessCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vantrel
