/*
 * Turns the skin tables into files on disk, in a fixed order: folder, bitmaps, colour text,
 * cursors. WriteSkin produces the contents and passes them to two small writers, which both finish
 * through Commit. The first failure ends the run with the reason in *error, which must not be
 * null; files committed before it stay in the folder.
 */
#include "skingen/SkinWriter.h"

#include <QDir>
#include <QSaveFile>
#include <exception>

#include "skingen/CursorArt.h"
#include "skingen/PlaylistText.h"
#include "skingen/Sheets.h"
#include "skingen/SkinTable.h"
#include "skingen/WinampArt.h"

namespace vantrel::skingen {
namespace {

// Until commit() succeeds the data sits in a temporary file, so an earlier file at this path
// survives a failure.
bool Commit(QSaveFile& file, QString* error) {
  if (file.commit()) return true;
  *error = QStringLiteral("Cannot write %1: %2").arg(file.fileName(), file.errorString());
  return false;
}

bool WriteBytes(const QString& path, const QByteArray& bytes, QString* error) {
  QSaveFile file(path);
  // A short write counts as failure too; returning without a commit discards the temporary file.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    return false;
  }
  return Commit(file, error);
}

bool WriteBitmap(const QString& path, const QImage& img, QString* error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || !img.save(&file, "BMP")) {
    *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    return false;
  }
  return Commit(file, error);
}

}  // namespace

bool WriteSkin(const QString& folder, bool probe, QString* error, SkinFormat format) {
  QDir dir(folder);
  // Creates missing parent folders as well, and succeeds when the folder already exists.
  if (!dir.mkpath(QStringLiteral("."))) {
    *error = QStringLiteral("Cannot create folder %1").arg(folder);
    return false;
  }
  try {
    const bool winamp = format == SkinFormat::Winamp;
    // s is both the table index giving the file name and the sheet number DrawSheet paints, so the
    // two must stay in step.
    for (int s = 0; s < int(SkinSheets(format).size()); ++s) {
      const QString path = dir.filePath(QString::fromStdString(SkinSheets(format)[s].file));
      if (!WriteBitmap(path, DrawSheet(s, probe, format), error)) return false;
    }
    const std::string text = PlaylistColourFileText(winamp ? WinampPlaylistColours() : DefaultPlaylistColours());
    const char* textFile = winamp ? kWinampPlaylistTextFile : kPlaylistTextFile;
    if (!WriteBytes(dir.filePath(QString::fromLatin1(textFile)), QByteArray::fromStdString(text), error)) return false;
    if (winamp && !WriteBytes(dir.filePath(QString::fromLatin1(kVisColorFile)),
                              QByteArray::fromStdString(VisColorFileText(kDefaultVisColors)), error)) {
      return false;
    }
    const QColor accent = winamp ? AmberPalette().accent : GraphitePalette().accent;
    // Several cursor numbers share a name, so looping over distinct names writes each file once.
    for (const std::string& name : DistinctCursorFiles()) {
      if (!WriteBytes(dir.filePath(QString::fromStdString(name)), CursorFileBytes(DrawCursor(name, accent)), error)) {
        return false;
      }
    }
  } catch (const std::exception& e) {
    *error = QString::fromStdString(e.what());
    return false;
  }
  return true;
}

}  // namespace vantrel::skingen
