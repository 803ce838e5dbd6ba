// Whole files as bytes, for tests that check exactly what was written.
#pragma once

#include <QFile>
#include <string>

namespace vantrel::test {

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
  QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// "<unreadable>" when the file cannot be read.
inline std::string ReadFileBytes(const std::string& path) {
  QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
  if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
  return file.readAll().toStdString();
}

}  // namespace vantrel::test
