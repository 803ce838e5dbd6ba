#include "skingen/SkinWriter.h"

#include <QDir>
#include <QSaveFile>
#include <exception>

#include "skingen/CursorArt.h"
#include "skingen/PlaylistText.h"
#include "skingen/Sheets.h"
#include "skingen/SkinTable.h"

namespace vantrel::skingen {
namespace {

bool Commit(QSaveFile& file, QString* error) {
  if (file.commit()) return true;
  *error = QStringLiteral("Cannot write %1: %2").arg(file.fileName(), file.errorString());
  return false;
}

bool WriteBytes(const QString& path, const QByteArray& bytes, QString* error) {
  QSaveFile file(path);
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

bool WriteSkin(const QString& folder, bool probe, QString* error) {
  QDir dir(folder);
  if (!dir.mkpath(QStringLiteral("."))) {
    *error = QStringLiteral("Cannot create folder %1").arg(folder);
    return false;
  }
  try {
    for (int s = 0; s < int(SkinSheets().size()); ++s) {
      const QString path = dir.filePath(QString::fromStdString(SkinSheets()[s].file));
      if (!WriteBitmap(path, DrawSheet(s, probe), error)) return false;
    }
    const std::string text = PlaylistColourFileText(DefaultPlaylistColours());
    if (!WriteBytes(dir.filePath(QString::fromLatin1(kPlaylistTextFile)), QByteArray::fromStdString(text), error)) {
      return false;
    }
    for (const std::string& name : DistinctCursorFiles()) {
      if (!WriteBytes(dir.filePath(QString::fromStdString(name)), CursorFileBytes(DrawCursor(name)), error)) return false;
    }
  } catch (const std::exception& e) {
    *error = QString::fromStdString(e.what());
    return false;
  }
  return true;
}

}  // namespace vantrel::skingen
