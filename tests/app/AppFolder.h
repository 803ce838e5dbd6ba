// Helpers of the start-up tests: a copy of the built app folder in a
// temporary folder (the program finds its files beside its own resolved
// path, so the executable is copied, never linked), and whole-file reads
// and writes of raw bytes.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <string>

namespace vantrel::testing_app {

inline QString Q(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// Copies every file and folder of the app folder into target; the
// executable only when withExecutable. The files a run of the player leaves
// beside it are not copied: every test starts as on a fresh machine.
inline void CopyAppFolder(const QString& target, bool withExecutable) {
  const QStringList runFiles = {QStringLiteral("vantrel.ini"), QStringLiteral("vantrel.pls"),
                                QStringLiteral("vantrel.EQP")};
  const QDir source(QStringLiteral(VANTREL_APP_DIR));
  QDirIterator it(source.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString from = it.next();
    const QString relative = source.relativeFilePath(from);
    const QString to = target + "/" + relative;
    if (it.fileInfo().isDir()) {
      ASSERT_TRUE(QDir().mkpath(to)) << to.toStdString();
    } else if ((withExecutable || relative != QLatin1String("vantrel")) && !runFiles.contains(relative)) {
      ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString() << " -> " << to.toStdString();
    }
  }
}

inline bool Exists(const std::string& path) { return QFileInfo::exists(Q(path)); }

inline std::string ReadBytes(const std::string& path) {
  QFile file(Q(path));
  if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
  return file.readAll().toStdString();
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  QFile file(Q(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path;
  ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

// The windows in creation order, by form variable name.
inline const std::vector<std::string>& CreationOrder() {
  static const std::vector<std::string> names = {
      "DeckForm",           "EqualizerFormSkinned",     "PlayListEditorForm",      "PreferencesDialogForm",
      "FrontEndSkinForm",   "EqualizerPresetsForm",     "FreeDBInterfaceForm",     "freedbMatchesDialogForm",
      "freedbSubmitToServerForm", "SoniqueVisPluginRenderingForm", "TAGDialogForm", "WinAmpSkinForm"};
  return names;
}

// The shut-down steps that must run in this order before any window is deleted.
inline const std::vector<std::string>& ShutdownOrder() {
  static const std::vector<std::string> lines = {
      "hand-over: SoniqueVisPluginRenderingForm", "hand-over: PlayListEditorForm", "hand-over: EqualizerFormSkinned",
      "FormDestroy 1",  "FormDestroy 2", "FormDestroy 3", "FormDestroy 4", "FormDestroy 5"};
  return lines;
}

// Non-UTF-8 bytes and both line ends: the default playlist as a user may have it.
inline const std::string kEntryA = ";PL_SONGPATH_ID=/music/a.mp3;PL_SONGARTIST_ID=Ann;PL_SONGTITLE_ID=Ay";
inline const std::string kEntryLatin1 =
    ";PL_SONGPATH_ID=/music/\xE9t\xE9.ogg;PL_SONGARTIST_ID=Caf\xE9;PL_SONGTITLE_ID=\xFF\xFE";
inline const std::string kEntryC = ";PL_SONGPATH_ID=/music/c.wav;PL_SONGARTIST_ID=;PL_SONGTITLE_ID=c";

}  // namespace vantrel::testing_app
