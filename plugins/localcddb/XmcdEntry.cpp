/*
 * Turns a disc entry into xmcd text and reads such text back. Writing goes through WriteKeyword,
 * which escapes a value and then cuts it into lines that fit. Reading goes the other way:
 * ParseXmcdEntry splits the text into lines, joins the raw pieces of each keyword and only then
 * undoes the escapes, so a value survives a cut at any byte. The number of frame offsets sets the
 * number of tracks in both directions. The code keeps no state between calls, and the line views
 * used while reading point into the caller's text.
 */
#include "XmcdEntry.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace localcddb {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

template <class Int>
bool ParseNumber(std::string_view digits, Int& value) {
  // Signs are refused, so a result is never negative, and 18 digits fit in 64 bits. Narrower types
  // rely on from_chars: 2147483648 read into a 32-bit value fails and leaves it unchanged.
  if (digits.empty() || digits.size() > 18) return false;
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc() && end == digits.data() + digits.size();
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The length of the unit of an escaped value starting at i: an escape pair,
// one UTF-8 sequence, or a single byte that starts none.
std::size_t UnitLength(std::string_view s, std::size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  if (lead == '\\') return i + 1 < s.size() ? 2 : 1;
  std::size_t length = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // A sequence cut short by the end counts as single bytes, which keeps the reads below in range.
  if (length > s.size() - i) return 1;
  for (std::size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  return length;
}

void WriteKeyword(std::string& out, const std::string& keyword, std::string_view value) {
  const std::string escaped = EscapeValue(value);
  // For DTITLE this leaves 255 - 6 - 1 = 248 bytes, so 300 plain characters go out as lines of 248
  // and 52.
  const std::size_t room = kMaxLineBytes - keyword.size() - 1;
  std::size_t start = 0;
  // The test stands at the end so that an empty value still gets its line. A unit is at most 4
  // bytes, far below the room the keywords used here leave, so each pass moves on.
  do {
    std::size_t end = start;
    while (end < escaped.size()) {
      const std::size_t unit = UnitLength(escaped, end);
      if (end - start + unit > room) break;
      end += unit;
    }
    out += keyword;
    out += '=';
    out.append(escaped, start, end - start);
    out += '\n';
    start = end;
  } while (start < escaped.size());
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // CR LF is one line end; without the skip it would add an empty line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// "TTITLE12" -> 12 for prefix "TTITLE"; -1 when keyword is not prefix + a number.
long TrackKeywordIndex(std::string_view keyword, std::string_view prefix) {
  if (!StartsWith(keyword, prefix)) return -1;
  const std::string_view digits = keyword.substr(prefix.size());
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return -1;
  // A number too long to read is past every track.
  std::size_t index = kMaxTracks;
  // On failure index keeps kMaxTracks, so the result need not be tested. TTITLE500 also comes out
  // as 100, which the reader refuses because it allows at most 100 tracks, numbered from 0.
  ParseNumber(digits, index);
  return static_cast<long>(std::min(index, kMaxTracks));
}

}  // namespace

std::string EscapeValue(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      // Any line break is one \n: the format has no escape for CR.
      out += "\\n";
      if (i + 1 < value.size() && value[i + 1] == '\n') ++i;
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += c;
    }
  }
  return out;
}

std::string UnescapeValue(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A lone backslash at the end has nothing to escape and is kept.
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    const char next = value[i + 1];
    if (next == 'n') {
      out += '\n';
    } else if (next == 't') {
      out += '\t';
    } else if (next == '\\') {
      out += '\\';
    } else {
      // Not an escape of the format: kept as it stands.
      out += '\\';
      out += next;
    }
    // Steps over the character after the backslash so that it is not read again: two backslashes
    // and an n give a backslash and an n, not a line break.
    ++i;
  }
  return out;
}

void SplitDiscTitle(const std::string& dtitle, std::string& artist, std::string& title) {
  const std::size_t slash = dtitle.find(" / ");
  if (slash == std::string::npos) {
    artist = dtitle;
    title = dtitle;
    return;
  }
  artist = dtitle.substr(0, slash);
  // Only the first separator counts: "A / B / C" gives artist "A" and title "B / C".
  title = dtitle.substr(slash + 3);
}

std::string FormatXmcdEntry(const XmcdEntry& entry) {
  std::string out = "# xmcd\n#\n# Track frame offsets:\n";
  for (std::int64_t offset : entry.frameOffsets) out += "#\t" + std::to_string(offset) + "\n";
  out += "#\n# Disc length: " + std::to_string(entry.discLengthSeconds) + " seconds\n#\n";
  // Revisions count up from 0.
  out += "# Revision: " + std::to_string(std::max(entry.revision, 0)) + "\n";
  // A comment line cannot hold a line break.
  std::string via = entry.submittedVia;
  for (char& c : via)
    if (c == '\r' || c == '\n') c = ' ';
  out += "# Submitted via: " + via + "\n#\n";
  WriteKeyword(out, "DISCID", entry.discId);
  WriteKeyword(out, "DTITLE", entry.artist + " / " + entry.title);
  WriteKeyword(out, "DYEAR", entry.year);
  WriteKeyword(out, "DGENRE", entry.genre);
  // Titles and extended texts beyond the last offset are left out.
  const std::size_t tracks = entry.frameOffsets.size();
  for (std::size_t i = 0; i < tracks; ++i)
    WriteKeyword(out, "TTITLE" + std::to_string(i), i < entry.trackTitles.size() ? entry.trackTitles[i] : "");
  WriteKeyword(out, "EXTD", entry.extendedData);
  for (std::size_t i = 0; i < tracks; ++i)
    WriteKeyword(out, "EXTT" + std::to_string(i), i < entry.trackExtended.size() ? entry.trackExtended[i] : "");
  WriteKeyword(out, "PLAYORDER", entry.playOrder);
  return out;
}

bool ParseXmcdEntry(std::string_view text, XmcdEntry& entry) {
  // Clears what the caller passed in. A false result can leave the entry partly filled, so its
  // fields count only after true.
  entry = XmcdEntry{};
  const std::vector<std::string_view> lines = SplitLines(text);
  if (lines.empty() || !StartsWith(lines[0], "# xmcd")) return false;

  // The raw (escaped) values, joined over continuation lines.
  std::map<std::string, std::string, std::less<>> values;
  std::map<long, std::string> titles, extended;
  bool inOffsets = false, haveLength = false;
  for (std::size_t n = 1; n < lines.size(); ++n) {
    const std::string_view line = lines[n];
    if (line.empty()) continue;
    if (line[0] == '#') {
      const std::string_view comment = Trim(line.substr(1));
      if (inOffsets) {
        std::int64_t offset = 0;
        if (ParseNumber(comment, offset)) {
          if (entry.frameOffsets.size() == kMaxTracks) return false;
          entry.frameOffsets.push_back(offset);
          continue;
        }
        // The first comment that is not a number ends the list, and the same line still goes
        // through the tests below, so a heading right after the offsets is not lost.
        inOffsets = false;
      }
      if (StartsWith(comment, "Track frame offsets:")) {
        // A second offsets heading is ignored once offsets have been read, so that two lists are
        // not run together.
        inOffsets = entry.frameOffsets.empty();
      } else if (StartsWith(comment, "Disc length:")) {
        // 12 is the length of the heading. Only the digits in front are read: "360 seconds" gives
        // 360.
        std::string_view rest = Trim(comment.substr(12));
        std::size_t digits = 0;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
        if (!ParseNumber(rest.substr(0, digits), entry.discLengthSeconds)) return false;
        haveLength = true;
      } else if (StartsWith(comment, "Revision:")) {
        if (!ParseNumber(Trim(comment.substr(9)), entry.revision)) return false;
      } else if (StartsWith(comment, "Submitted via:")) {
        entry.submittedVia = std::string(Trim(comment.substr(14)));
      }
      continue;
    }
    inOffsets = false;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0) return false;
    const std::string_view keyword = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    if (const long t = TrackKeywordIndex(keyword, "TTITLE"); t >= 0) {
      titles[t].append(value);
    } else if (const long e = TrackKeywordIndex(keyword, "EXTT"); e >= 0) {
      extended[e].append(value);
    } else {
      values[std::string(keyword)].append(value);
    }
  }

  const std::size_t tracks = entry.frameOffsets.size();
  if (tracks == 0 || !haveLength) return false;
  const auto discId = values.find("DISCID");
  const auto dtitle = values.find("DTITLE");
  if (discId == values.end() || dtitle == values.end()) return false;
  // The map is ordered, so its last key is the highest track number. Gaps below it are allowed and
  // come out as empty titles.
  if (!titles.empty() && static_cast<std::size_t>(titles.rbegin()->first) >= tracks) return false;
  if (!extended.empty() && static_cast<std::size_t>(extended.rbegin()->first) >= tracks) return false;

  // Without a comma, find gives npos and substr takes the whole value.
  const std::string ids = UnescapeValue(discId->second);
  entry.discId = std::string(Trim(std::string_view(ids).substr(0, ids.find(','))));
  SplitDiscTitle(UnescapeValue(dtitle->second), entry.artist, entry.title);
  const auto value = [&values](std::string_view keyword) {
    const auto found = values.find(keyword);
    return found == values.end() ? std::string() : UnescapeValue(found->second);
  };
  entry.year = value("DYEAR");
  entry.genre = value("DGENRE");
  entry.extendedData = value("EXTD");
  entry.playOrder = value("PLAYORDER");
  // Sized before the loops below, which write by index; the checks above keep each index under
  // tracks.
  entry.trackTitles.assign(tracks, std::string());
  entry.trackExtended.assign(tracks, std::string());
  for (const auto& [index, raw] : titles) entry.trackTitles[static_cast<std::size_t>(index)] = UnescapeValue(raw);
  for (const auto& [index, raw] : extended) entry.trackExtended[static_cast<std::size_t>(index)] = UnescapeValue(raw);
  return true;
}

}  // namespace localcddb
