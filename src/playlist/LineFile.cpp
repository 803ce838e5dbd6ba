#include "playlist/LineFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vantrel {

namespace {

QString ToQtPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

}  // namespace

std::vector<std::string> SplitTextLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      i += (c == '\r' && i + 1 < size && text[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < size) lines.emplace_back(text.substr(start));
  return lines;
}

std::string JoinLinesCRLF(const std::vector<std::string>& lines) {
  std::size_t total = 0;
  for (const std::string& line : lines) total += line.size() + 2;
  std::string text;
  text.reserve(total);
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

LineFileReadResult ReadLineFile(const std::string& path) {
  LineFileReadResult result;
  const QString qtPath = ToQtPath(path);
  const QFileInfo info(qtPath);
  if (!info.exists()) {
    result.status = LineFileStatus::Missing;
    return result;
  }
  QFile file(qtPath);
  if (info.isDir()) {
    result.status = LineFileStatus::Unreadable;
    result.error = "it is a folder";
    return result;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    result.status = LineFileStatus::Unreadable;
    result.error = file.errorString().toStdString();
    return result;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    result.status = LineFileStatus::Unreadable;
    result.error = file.errorString().toStdString();
    return result;
  }
  result.lines = SplitTextLines(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  return result;
}

bool WriteLineFile(const std::string& path, const std::vector<std::string>& lines, std::string& error) {
  QSaveFile file(ToQtPath(path));
  if (!file.open(QIODevice::WriteOnly)) {
    error = file.errorString().toStdString();
    return false;
  }
  const std::string text = JoinLinesCRLF(lines);
  if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
    error = file.errorString().toStdString();
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    error = file.errorString().toStdString();
    return false;
  }
  return true;
}

}  // namespace vantrel
