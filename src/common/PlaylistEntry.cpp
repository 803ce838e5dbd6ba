/*
 * Builds, reads and edits one-line playlist entries by searching for their tags. Getters and
 * setters share the same span finders, so a setter replaces exactly the bytes its getter returns;
 * an absent span reads as empty and is not written. New entries get artist and title from the file
 * name, through a trim step and then a default-and-capital step.
 */
#include "common/PlaylistEntry.h"

#include <algorithm>
#include <cstddef>

#include "common/Paths.h"

namespace vantrel {
namespace {

// Where a part of an entry lies; an absent part is empty at 0.
struct Span {
  std::size_t start = 0;
  std::size_t count = 0;
  bool present = false;
};

// Positions of missing tags count as the front of the entry, so a field
// whose end tag is missing (or lies in front of its start) has a negative
// length and is empty; a field whose own tag is missing is absent.
Span FieldBetween(std::string_view entry, std::string_view tag, std::string_view endTag) {
  const std::size_t at = entry.find(tag);
  if (at == std::string_view::npos) return {};
  const std::size_t start = at + tag.size();
  const std::size_t end = entry.find(endTag);
  // The end tag is searched from the entry's front, so one lying before the field gives end <
  // start; present stays false and the artist setter then leaves the entry alone.
  if (end == std::string_view::npos || end < start) return {start, 0, false};
  return {start, end - start, true};
}

Span FieldToEnd(std::string_view entry, std::string_view tag) {
  const std::size_t at = entry.find(tag);
  if (at == std::string_view::npos) return {};
  const std::size_t start = at + tag.size();
  // A title tag at the very end still counts as present with length 0, so an empty title can be
  // filled in.
  return {start, entry.size() - start, true};
}

std::string Cut(std::string_view entry, Span span) { return std::string(entry.substr(span.start, span.count)); }

// Without the unsigned cast, UTF-8 bytes above 127 would be negative where char is signed and be
// trimmed as blanks.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 32; }

// Control characters become blanks, then blanks and control characters go
// from both ends.
std::string Tidy(std::string_view text) {
  std::string s(text);
  std::replace_if(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }, ' ');
  const auto first = std::find_if_not(s.begin(), s.end(), IsBlankOrControl);
  const auto last = std::find_if_not(s.rbegin(), s.rend(), IsBlankOrControl).base();
  // In an all-blank text first stops at the end and last at the beginning, which gives the empty
  // string.
  return first < last ? std::string(first, last) : std::string();
}

std::string NameOrDefault(std::string s, const char* fallback) {
  if (s.empty()) return fallback;
  if (s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

}  // namespace

bool MakePLEntry(std::string_view path, std::string& entry) {
  // Cleared before path is read, so path must not be a view into entry.
  entry.clear();
  if (path.find_first_of("\n\r") != std::string_view::npos) return false;
  // Artist and title are cut from the path's own bytes, so this check covers them too.
  for (std::string_view tag : {kPLSongPathTag, kPLSongArtistTag, kPLSongTitleTag}) {
    if (path.find(tag) != std::string_view::npos) return false;
  }
  std::string artist, title;
  GetArtistAndTitleFromFileName(path, artist, title);
  entry.reserve(kPLSongPathTag.size() + path.size() + kPLSongArtistTag.size() + artist.size() +
                kPLSongTitleTag.size() + title.size());
  entry += kPLSongPathTag;
  entry += path;
  entry += kPLSongArtistTag;
  entry += artist;
  entry += kPLSongTitleTag;
  entry += title;
  return true;
}

std::string GetSongPathFromPLEntry(std::string_view entry) {
  return Cut(entry, FieldBetween(entry, kPLSongPathTag, kPLSongArtistTag));
}

std::string GetSongArtistFromPLEntry(std::string_view entry) {
  return Cut(entry, FieldBetween(entry, kPLSongArtistTag, kPLSongTitleTag));
}

std::string GetSongTitleFromPLEntry(std::string_view entry) { return Cut(entry, FieldToEnd(entry, kPLSongTitleTag)); }

void SetSongArtistInPLEntry(std::string_view artist, std::string& entry) {
  const Span span = FieldBetween(entry, kPLSongArtistTag, kPLSongTitleTag);
  if (span.present) entry.replace(span.start, span.count, artist);
}

void SetSongTitleInPLEntry(std::string_view title, std::string& entry) {
  const Span span = FieldToEnd(entry, kPLSongTitleTag);
  if (span.present) entry.replace(span.start, span.count, title);
}

void GetArtistAndTitleFromFileName(std::string_view path, std::string& artist, std::string& title) {
  // The views below point into this copy, so it has to stay alive until both results are set.
  const std::string fileName = FileNamePart(path);
  const std::string_view name =
      std::string_view(fileName).substr(0, fileName.size() - ExtensionPart(fileName).size());
  // "one - two - three.mp3" splits at the first dash: artist "One", title "Two - three".
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos) {
    artist = NameOrDefault({}, "Unknown Artist");
    title = NameOrDefault(Tidy(name), "Untitled");
    return;
  }
  artist = NameOrDefault(Tidy(name.substr(0, dash)), "Unknown Artist");
  title = NameOrDefault(Tidy(name.substr(dash + 1)), "Untitled");
}

void PadWithSpaces(std::string& s, std::int32_t len) {
  // Counts bytes, not visible characters; a len of 0 or less changes nothing.
  if (len > 0 && s.size() < static_cast<std::size_t>(len)) s.resize(static_cast<std::size_t>(len), ' ');
}

std::string CDTrackFileName(std::int32_t number, std::string_view extension) {
  // 3 gives "Track03", 12 gives "Track12"; a negative number gets no zero.
  std::string name = number >= 0 && number < 10 ? "Track0" : "Track";
  name += std::to_string(number);
  name += extension;
  return name;
}

}  // namespace vantrel
