/*
 * Reads and writes text files as lists of lines and parses the numbers and flags found on such
 * lines. Reading accepts CR, LF and CRLF breaks, while writing ends each line with CRLF and
 * replaces the file through the atomic writer. Failures come back as a status or false with a
 * reason text. The flag parser builds on the number parser.
 */
#include "playlist/LineFile.h"

#include "common/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <limits>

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
      // CRLF counts as one break, so "a\r\nb\n\nc" gives "a", "b", an empty line and "c".
      i += (c == '\r' && i + 1 < size && text[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  // Text after the last break is a line of its own, but a final break adds no empty one: "a" and
  // "a\n" both give one line.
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
  // A missing file gets its own status, so callers can tell it from one that exists but cannot be
  // read.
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
  // readAll returns whatever it got before a failure, so the error state is what separates a
  // partial read from a whole one.
  if (file.error() != QFileDevice::NoError) {
    result.status = LineFileStatus::Unreadable;
    result.error = file.errorString().toStdString();
    return result;
  }
  result.lines = SplitTextLines(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  return result;
}

bool WriteLineFile(const std::string& path, const std::vector<std::string>& lines, std::string& error) {
  const AtomicWriteResult written = WriteFileAtomically(path, JoinLinesCRLF(lines));
  if (!written.ok) error = written.reason;
  return written.ok;
}

// A signed decimal number: an optional sign and at least one digit, nothing
// else. Numbers past 64 bits saturate.
bool ParseLineNumber(std::string_view text, std::int64_t& value) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  std::uint64_t magnitude = 0;
  bool saturated = false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tests before multiplying, since unsigned overflow would wrap unnoticed. With magnitude
    // 1844674407370955161, digit 5 still fits and digit 6 saturates. The loop runs on so that a
    // later non-digit is still refused.
    if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) saturated = true;
    if (!saturated) magnitude = magnitude * 10 + digit;
  }
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  // "-9223372036854775808" also lands here, one past kMax, and the minimum is its exact value.
  if (saturated || magnitude > kMax) {
    value = negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
  } else {
    value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  }
  return true;
}

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

}  // namespace

// A number counts as a Boolean (non-zero is True), otherwise "True" or
// "False" in any letter case.
bool ParseLineFlag(std::string_view text, bool& value) {
  std::int64_t number = 0;
  // Numbers are tried first: "0" is False, "-1" is True, and a saturated number is non-zero and so
  // True.
  if (ParseLineNumber(text, number)) {
    value = number != 0;
    return true;
  }
  if (EqualsNoCase(text, "true")) {
    value = true;
    return true;
  }
  if (EqualsNoCase(text, "false")) {
    value = false;
    return true;
  }
  // value is left untouched when the text is neither.
  return false;
}

}  // namespace vantrel
