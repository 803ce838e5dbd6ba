// The 128-byte ID3v1 tag at the end of an MPEG audio file (layouts 1.0 and
// 1.1) and the table of genre names. Texts are UTF-8 in memory and Latin-1
// in the file (characters outside Latin-1 are written as '?'). Every call
// opens, uses and closes the file itself; results are Boolean and nothing
// throws. Qt-free.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "tags/ByteSource.h"

namespace vantrel {

inline constexpr int kID3v1GenreCount = 148;

// Genres 0..147: the ID3v1 list followed by the Winamp extensions. The table
// is constant data, so it needs no filling at start-up.
const std::array<std::string_view, kID3v1GenreCount>& ID3v1GenreNames();

class TID3v1 {
 public:
  TID3v1() { ResetData(); }

  void ResetData();

  // Each setter removes trailing characters of code 32 or less and keeps at
  // most 30 characters (year: 4).
  void SetTitle(std::string_view value);
  void SetArtist(std::string_view value);
  void SetAlbum(std::string_view value);
  void SetYear(std::string_view value);
  void SetComment(std::string_view value);
  void SetTrack(std::uint8_t value) { Track = value; }
  void SetGenreID(std::uint8_t value) { GenreID = value; }

  // True when the last 128 bytes could be read (Exists tells whether they
  // were a tag); a file shorter than 128 bytes gives False.
  bool ReadFromFile(const std::string& fileName);
  bool ReadFromSource(const ByteSource& source);
  // Cuts the tag off; True and nothing changed when there is none.
  bool RemoveFromFile(const std::string& fileName);
  // Overwrites an existing tag in place, otherwise appends one.
  bool SaveToFile(const std::string& fileName);

  // The 128 bytes SaveToFile writes.
  std::string RenderBlock() const;

  bool Exists = false;
  std::uint8_t VersionID = 1;  // 1: layout 1.0, 2: layout 1.1
  std::string Title, Artist, Album, Year, Comment;
  std::uint8_t Track = 0;      // 0: none
  std::uint8_t GenreID = 255;  // 255: none
};

// 2 (layout 1.1) when byte 125 is 0 and byte 126 is not, else 1.
std::uint8_t GetTagVersion(std::string_view block);

}  // namespace vantrel
