/*
 * Judges the dialog's field texts before a disc is submitted or saved, and converts an extended
 * text to memo lines and back. The check gathers every complaint instead of stopping at the first.
 * Going out and back is not lossless: splitting drops blank lines, and taking back leaves LF line
 * ends and a trimmed end.
 */
#include "cddb/SubmitFields.h"

#include <algorithm>

namespace vantrel {

namespace {

// Counts the bytes that are not UTF-8 continuation bytes, so "199é" is 4 characters although it
// has 5 bytes.
std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

SubmitCheck CheckSubmitFields(const SubmitFields& fields) {
  SubmitCheck check;
  if (fields.artist.empty()) check.messages.emplace_back("The Artist field is Empty");
  if (fields.title.empty()) check.messages.emplace_back("The Title field is Empty");
  if (fields.discId.empty()) check.messages.emplace_back("The DiscID field is Invalid");
  if (fields.revision.empty()) check.messages.emplace_back("The Revision field is Invalid");
  if (fields.category.empty()) check.messages.emplace_back("The Category field is Empty");
  // "19x9" is reported and flagged for clearing; "199" is reported but stays for the user to
  // complete.
  if (CharacterCount(fields.year) == 4) {
    if (!AllDigits(fields.year)) {
      check.messages.emplace_back("The Year field is Invalid");
      check.clearYear = true;
    }
  } else if (!fields.year.empty()) {
    check.messages.emplace_back("The Year field is Invalid");
  }
  for (std::size_t i = 0; i < fields.trackTitles.size(); ++i) {
    if (fields.trackTitles[i].empty()) check.messages.push_back("Track " + std::to_string(i + 1) + " field is Empty");
  }
  return check;
}

std::vector<std::string> SplitIntoMemoLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The index runs one past the last byte so that the end of the text closes the last line. In
  // "a\r\nb" the CR closes "a", the LF finds nothing since then, and the end closes "b".
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
    if (i > start) lines.emplace_back(text.substr(start, i - start));
    start = i + 1;
  }
  return lines;
}

std::string RemoveAllOccurrences(std::string_view sub, std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // An empty sub would match everywhere without moving i, so it is ruled out first.
    if (!sub.empty() && text.substr(i, sub.size()) == sub) {
      i += sub.size();
    } else {
      out += text[i++];
    }
  }
  while (!out.empty() && static_cast<unsigned char>(out.back()) <= 32) out.pop_back();
  return out;
}

std::string TakeMemoText(const std::vector<std::string>& lines) {
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += "\r\n";
    joined += lines[i];
  }
  return RemoveAllOccurrences("\r", joined);
}

}  // namespace vantrel
