// The playlist entry: one line of text that carries a song's path, artist and
// title, in this stored form (the playlist file holds one entry per line):
//   ";PL_SONGPATH_ID=" + path + ";PL_SONGARTIST_ID=" + artist + ";PL_SONGTITLE_ID=" + title
// Each part is found by the first occurrence of its tag, so an artist or path
// that itself holds a tag text makes the entry ambiguous. A part whose tag is
// missing reads as empty. Texts are UTF-8 bytes (a path is whatever bytes the
// file name has). Stateless and Qt-free; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

inline constexpr std::string_view kPLSongPathTag = ";PL_SONGPATH_ID=";
inline constexpr std::string_view kPLSongArtistTag = ";PL_SONGARTIST_ID=";
inline constexpr std::string_view kPLSongTitleTag = ";PL_SONGTITLE_ID=";

// Builds the entry of path with artist and title guessed from its file name.
// A path holding a line feed or carriage return would split the playlist
// file, and one holding an entry tag would read back cut short: both are
// refused (false) and entry is left empty.
bool MakePLEntry(std::string_view path, std::string& entry);

// The characters after the first path tag up to the first artist tag.
std::string GetSongPathFromPLEntry(std::string_view entry);
// The characters after the first artist tag up to the first title tag.
std::string GetSongArtistFromPLEntry(std::string_view entry);
// Everything after the first title tag.
std::string GetSongTitleFromPLEntry(std::string_view entry);

// Replaces what GetSongArtistFromPLEntry reads by artist; path and title stay.
// An entry without that field (a tag missing, or the title tag in front of
// the artist's) is left unchanged.
void SetSongArtistInPLEntry(std::string_view artist, std::string& entry);
// Replaces everything after the first title tag by title; an entry without
// title tag is left unchanged.
void SetSongTitleInPLEntry(std::string_view title, std::string& entry);

// Guesses from the file name (after the last '/', extension removed): the
// artist is what comes before the first '-', the title what comes after it
// (no '-': no artist, the whole name is the title). Control characters
// become blanks; both are trimmed of blanks and control characters; an empty
// artist becomes "Unknown Artist", an empty title "Untitled"; otherwise a
// first letter a..z is made upper case.
void GetArtistAndTitleFromFileName(std::string_view path, std::string& artist, std::string& title);

// Appends blanks until s is len bytes long; a longer s stays as it is.
void PadWithSpaces(std::string& s, std::int32_t len);

// The file name of an audio-CD track entry: "Track" + the track number, in
// at least two digits, + extension ("Track03.cda").
std::string CDTrackFileName(std::int32_t number, std::string_view extension = ".cda");

}  // namespace vantrel
