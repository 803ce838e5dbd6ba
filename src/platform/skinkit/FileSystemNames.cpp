/*
 * Turns file name bytes into text to show, and finds the bytes again from such text.
 * FileSystemPathOf first tries Qt's encoding of the whole path; only when nothing exists there
 * does it go part by part, searching a folder with EntryShownAs for a part that is not found. That
 * search uses DisplayTextOf as well as Qt's decoding, so text made either way leads back to the
 * entry.
 */
#include "FileSystemNames.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QFile>
#include <QStringDecoder>
#include <QStringList>
#include <array>
#include <optional>

namespace vantrel {

namespace {

// Windows-1252 at 0x80..0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool PathExists(const std::string& path) {
  // lstat looks at the entry itself, so a link whose target is gone still exists as a name.
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// The entry of folder whose name shows as part.
std::optional<std::string> EntryShownAs(const std::string& folder, const QString& part) {
  // An empty folder is the start of a relative path, hence ".".
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (QFile::decodeName(QByteArray::fromStdString(name)) != part && DisplayTextOf(name) != part) continue;
    if (!found || name < *found) found = name;
  }
  ::closedir(dir);
  return found;
}

}  // namespace

QString DisplayTextOf(const std::string& bytes) {
  // Stateless makes a sequence cut off at the end an error too, not a state kept for a next call.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (!utf8.hasError()) return text;
  text.clear();
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (const char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    // 0x80 takes index 0, U+20AC; 0xE9 lies above the table and stays U+00E9.
    text.append(QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t{b}));
  }
  return text;
}

std::string FileSystemPathOf(const QString& shown) {
  const std::string encoded = QFile::encodeName(shown).toStdString();
  if (encoded.empty() || PathExists(encoded)) return encoded;
  const QStringList parts = shown.split(QLatin1Char('/'));
  std::string path;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const QString& part = parts[i];
    if (i > 0) path += '/';
    const std::string asEncoded = QFile::encodeName(part).toStdString();
    // "/a" splits into "" and "a": the empty part adds nothing, and the slash comes back at i = 1.
    if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") || PathExists(path + asEncoded)) {
      path += asEncoded;
      continue;
    }
    const std::optional<std::string> entry = EntryShownAs(path, part);
    path += entry ? *entry : asEncoded;
  }
  return path;
}

}  // namespace vantrel
