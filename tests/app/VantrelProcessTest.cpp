// The real player, run from a temporary copy of the app folder on the
// offscreen platform, closed by SIGTERM as a desktop session's logout
// closes it: it must end cleanly, in the right order, and leave its files.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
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

// What a run of the player left: its standard error, how it ended.
struct PlayerRun {
  QString log;
  bool started = false;   // the message loop ran
  bool finished = false;  // it ended after SIGTERM
  QProcess::ExitStatus exitStatus = QProcess::CrashExit;
  int exitCode = -1;
};

// Starts the player of folder offscreen, waits until its message loop runs
// (at most startMs), then closes it with SIGTERM as a logout does. childSetup
// runs in the child before the player starts (limits for it).
PlayerRun RunPlayer(const QString& folder, const std::function<void()>& childSetup = {}, int startMs = 30000,
                    const QString& platform = QStringLiteral("offscreen")) {
  PlayerRun run;
  QProcess player;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", platform);
  environment.insert("QT_LOGGING_RULES", "vantrel.lifecycle.debug=true");
  player.setProcessEnvironment(environment);
  player.setWorkingDirectory(QDir::tempPath());  // the files go beside the executable, not here
  if (childSetup) player.setChildProcessModifier(childSetup);
  player.start(folder + "/vantrel", {});
  if (!player.waitForStarted(10000)) {
    run.log = player.errorString();
    return run;
  }
  const QDeadlineTimer startDeadline(startMs);
  while (!run.log.contains(QString(kLogPrefix) + "message loop: running") && !startDeadline.hasExpired() &&
         player.state() == QProcess::Running) {
    player.waitForReadyRead(200);
    run.log += QString::fromUtf8(player.readAllStandardError());
  }
  run.started = run.log.contains(QString(kLogPrefix) + "message loop: running");
  player.terminate();  // SIGTERM
  run.finished = player.waitForFinished(10000);
  if (!run.finished) {
    player.kill();
    player.waitForFinished(5000);
  }
  run.log += QString::fromUtf8(player.readAllStandardError());
  run.exitStatus = player.exitStatus();
  run.exitCode = player.exitCode();
  return run;
}

TEST_P(VantrelProcessTest, EndsCleanlyOnSigtermAndLeavesItsFiles) {
  const ProcessCase& param = GetParam();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  CopyAppFolder(folder.path(), true);
  const std::string playlistFile = QFile::encodeName(folder.path() + "/vantrel.pls").toStdString();
  const std::string settingsFile = QFile::encodeName(folder.path() + "/vantrel.ini").toStdString();
  if (param.playlistExists) WriteBytes(playlistFile, param.playlist);

  const PlayerRun run = RunPlayer(folder.path());
  const QString& log = run.log;
  ASSERT_TRUE(run.started) << log.toStdString();
  ASSERT_TRUE(run.finished) << "still running after SIGTERM";
  EXPECT_EQ(run.exitStatus, QProcess::NormalExit) << log.toStdString();
  EXPECT_EQ(run.exitCode, 0) << log.toStdString();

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

// The names in folder that are temporary files of the atomic writer.
std::vector<std::string> TemporaryFiles(const QString& folder) {
  std::vector<std::string> found;
  const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : names) {
    if (name.contains(QLatin1String(".vantrel-"))) found.push_back(name.toStdString());
  }
  return found;
}

std::string WithLF(std::string text) {
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
  return text;
}

// Closing the player on a full disk: each of its three files is written at
// shut-down, and each must either be replaced whole or stay as it was, with
// the user told which one. The files before the run end their lines with LF
// only, so a rewrite (always CR LF) shows.
TEST(VantrelProcessFullDisk, EveryFileIsReplacedWholeOrKeptAndTheUserTold) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  CopyAppFolder(folder.path(), true);
  const std::vector<std::string> files = {QFile::encodeName(folder.path() + "/vantrel.ini").toStdString(),
                                          QFile::encodeName(folder.path() + "/vantrel.pls").toStdString(),
                                          QFile::encodeName(folder.path() + "/vantrel.EQP").toStdString()};
  const std::string& playlist = files[1];
  WriteBytes(playlist, kEntryA + "\r\n" + kEntryLatin1 + "\r\n" + kEntryC + "\r\n");
  const PlayerRun first = RunPlayer(folder.path());
  ASSERT_TRUE(first.started && first.finished) << first.log.toStdString();
  std::vector<std::string> written;  // what the player writes for these files
  for (const std::string& file : files) written.push_back(ReadBytes(file));

  struct Case {
    const char* name;
    rlim_t fileSizeLimit;  // RLIM_INFINITY: the disk has room
    bool replaced;
  };
  for (const Case& c : {Case{"room on the disk", RLIM_INFINITY, true}, Case{"full disk", 16, false}}) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> before;
    for (std::size_t i = 0; i < files.size(); ++i) {
      before.push_back(WithLF(written[i]));
      WriteBytes(files[i], before[i]);
    }
    const PlayerRun run = RunPlayer(folder.path(), [limit = c.fileSizeLimit] {
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit lowered{limit, limit};
      ::setrlimit(RLIMIT_FSIZE, &lowered);
    });
    ASSERT_TRUE(run.started && run.finished) << run.log.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();
    for (std::size_t i = 0; i < files.size(); ++i) {
      SCOPED_TRACE(files[i]);
      const bool told = run.log.contains(QString::fromStdString("\"" + files[i] + "\" cannot be"));
      EXPECT_EQ(told, !c.replaced) << run.log.toStdString();
      EXPECT_TRUE(ReadBytes(files[i]) == (c.replaced ? written[i] : before[i]));
    }
    EXPECT_EQ(TemporaryFiles(folder.path()), std::vector<std::string>{});
  }
}

std::vector<std::string> SettingsLines(const std::string& file) {
  std::vector<std::string> lines;
  const std::string text = ReadBytes(file);
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

void WriteSettingsLines(const std::string& file, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  WriteBytes(file, text);
}

// Window places and sizes as a hostile or damaged settings file holds them,
// through the real start-up on one 800 x 600 screen (offscreen):
// the player starts at once within a bounded address space, and the places
// and sizes it saves at exit are usable ones.
TEST(VantrelProcessSettings, WindowPlacesAndSizesFromTheSettingsAreBroughtOntoTheScreen) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  CopyAppFolder(folder.path(), true);
  const std::string settings = QFile::encodeName(folder.path() + "/vantrel.ini").toStdString();
  const PlayerRun first = RunPlayer(folder.path());
  ASSERT_TRUE(first.started && first.finished) << first.log.toStdString();
  const std::vector<std::string> defaults = SettingsLines(settings);
  ASSERT_EQ(defaults.size(), 50u);
  const QString screens = folder.path() + "/screens.json";
  WriteBytes(QFile::encodeName(screens).toStdString(),
             R"({"screens": [{"name": "one", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96}]})");
  const QString platform = "offscreen:configfile=" + screens;

  struct Group {
    const char* name;
    std::vector<int> lines;
  };
  const Group groups[] = {{"deck left/top", {7, 8}}, {"playlist width/height", {41, 42}},
                          {"external visuals left/top/width/height", {45, 46, 47, 48}}};
  for (const Group& group : groups) {
    for (const char* value : {"-5000", "0", "100000", "2147483647"}) {
      SCOPED_TRACE(std::string(group.name) + " = " + value);
      std::vector<std::string> lines = defaults;
      for (int line : group.lines) lines[static_cast<std::size_t>(line)] = value;
      WriteSettingsLines(settings, lines);
      const PlayerRun run = RunPlayer(
          folder.path(),
          [] {
#ifndef __SANITIZE_ADDRESS__
            // (AddressSanitizer reserves terabytes of address space for its shadow: no cap there.)
            const rlimit space{rlim_t{1536} << 20, rlim_t{1536} << 20};  // the player needs about a third of it
            ::setrlimit(RLIMIT_AS, &space);
#endif
          },
          20000, platform);
      ASSERT_TRUE(run.started) << run.log.toStdString();
      ASSERT_TRUE(run.finished && run.exitStatus == QProcess::NormalExit && run.exitCode == 0)
          << run.log.toStdString();

      const std::vector<std::string> saved = SettingsLines(settings);
      ASSERT_EQ(saved.size(), 50u);
      const auto at = [&](int line) { return std::stoll(saved[static_cast<std::size_t>(line)]); };
      struct Window {
        const char* name;
        int leftLine;
        long long width;
      };
      // Every title bar (its top 20 pixels) lies on the screen, at least 32 pixels of it.
      for (const Window& w : {Window{"deck", 7, 300}, Window{"equalizer", 19, 300}, Window{"playlist", 39, at(41)},
                              Window{"external visuals", 45, at(47)}}) {
        const long long left = at(w.leftLine), top = at(w.leftLine + 1);
        EXPECT_TRUE(top >= 0 && top + 20 <= 600) << w.name << " top " << top;
        EXPECT_GE(std::min(left + w.width, 800LL) - std::max(left, 0LL), 32) << w.name << " left " << left;
      }
      EXPECT_TRUE(at(41) >= 300 && at(41) <= 800 && at(42) >= 130 && at(42) <= 600) << at(41) << " x " << at(42);
      EXPECT_TRUE(at(47) >= 100 && at(47) <= 800 && at(48) >= 50 && at(48) <= 600) << at(47) << " x " << at(48);
      const bool large = std::string(value) == "100000" || std::string(value) == "2147483647";
      if (group.lines.front() == 7) {
        EXPECT_EQ(at(7), large ? 500 : 0);
        EXPECT_EQ(at(8), large ? 470 : 0);
      } else if (group.lines.front() == 41) {
        EXPECT_EQ(at(41), large ? 800 : 300);
        EXPECT_EQ(at(42), large ? 600 : 130);
        EXPECT_EQ(at(39), 100);
        EXPECT_EQ(at(40), 300);
      } else {
        EXPECT_EQ(at(45), 0);
        EXPECT_EQ(at(46), 0);
      }
    }
  }
}

}  // namespace
}  // namespace vantrel
