// The freedb/xmcd database-entry format: one disc as text.
//
//   # xmcd
//   #
//   # Track frame offsets:
//   #	150
//   #	15750
//   #
//   # Disc length: 360 seconds
//   #
//   # Revision: 0
//   # Submitted via: <client>
//   #
//   DISCID=05016602
//   DTITLE=Artist / Title
//   DYEAR=, DGENRE=, TTITLEn=, EXTD=, EXTTn=, PLAYORDER=
//
// Every keyword is written, empty or not. Values escape backslash, line
// break and tab as \\, \n and \t; a line keeps to 256 bytes with its line
// end, so a longer value goes on in further lines of the same keyword, cut
// between characters and never inside an escape or a UTF-8 sequence. The
// reader joins the lines of a keyword before it undoes the escapes, so it
// also reads values another writer cut anywhere. Qt-free.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace localcddb {

inline constexpr std::size_t kMaxTracks = 100;  // what the disc record holds
inline constexpr std::size_t kMaxLineBytes = 255;  // a line without its line end

struct XmcdEntry {
  std::string discId;  // the first id of the DISCID line
  std::string artist;
  std::string title;
  std::string year;
  std::string genre;
  std::string extendedData;
  std::vector<std::string> trackTitles;    // one per track offset
  std::vector<std::string> trackExtended;  // one per track offset
  std::string playOrder;
  std::vector<std::int64_t> frameOffsets;  // absolute, in frames (75 a second), 2 s lead-in included
  std::int64_t discLengthSeconds = 0;
  std::int32_t revision = 0;
  std::string submittedVia;
};

// The entry's text, lines ended by LF. trackTitles and trackExtended may be
// shorter than frameOffsets (missing ones are written empty).
std::string FormatXmcdEntry(const XmcdEntry& entry);

// Reads an entry's text (lines ended by LF, CR LF or CR). False when it is
// not a valid entry: no "# xmcd" first line, no or more than 100 track
// offsets, no disc length, no DISCID or DTITLE, a line that is neither a
// comment nor a keyword, a track keyword beyond the offsets, or a number
// that does not fit. Unknown keywords are skipped.
bool ParseXmcdEntry(std::string_view text, XmcdEntry& entry);

// DTITLE's parts: the text before the first " / " and after it; without
// one, artist and title are the same.
void SplitDiscTitle(const std::string& dtitle, std::string& artist, std::string& title);

// The value's escaped form and back.
std::string EscapeValue(std::string_view value);
std::string UnescapeValue(std::string_view value);

}  // namespace localcddb
