// The ID3v2 tag at the start of an audio file: versions 2.2, 2.3 and 2.4 are
// read, with the twelve fields the tag dialog shows. Texts are UTF-8 in
// memory; frames are decoded from Latin-1, UTF-16 (byte-order mark), UTF-16BE
// and UTF-8.
//
// Writing keeps everything the dialog does not edit: every frame of the old
// tag travels through a save byte for byte (pictures, lyrics, user frames, a
// second comment), and a field whose text did not change keeps its original
// frame. Changed fields are written as Latin-1 when they fit, otherwise as
// UTF-16 with a byte-order mark. The tag keeps its version (2.2, 2.3 or 2.4);
// a file without a tag gets a 2.3 tag. A tag of the old size is overwritten in
// place; any other size rebuilds the file through a temporary file (see
// TagFileWriter.h), so a failure leaves the file as it was. A tag that could
// not be read to its end is never rewritten: saving it fails.
//
// Results are Boolean and nothing throws. Qt-free.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tags/ByteSource.h"

namespace vantrel {

// One frame as stored: identifier, the two flag bytes (0 in 2.2) and its data
// (with the tag-wide unsynchronisation of 2.2/2.3 already undone).
struct ID3v2Frame {
  std::string id;
  std::uint16_t flags = 0;
  std::string data;
};

// The whole tag size from the 10 header bytes: the size field as 7-bit groups
// + 10, + 10 more for a footer; 0 when that exceeds the file.
std::int64_t GetTagSize(std::string_view header, std::int64_t fileSize);

class TID3v2 {
 public:
  TID3v2() { ResetData(); }

  void ResetData();

  // Each setter stores the text without characters of code 32 or less at
  // either end.
  void SetTitle(std::string_view value);
  void SetArtist(std::string_view value);
  void SetAlbum(std::string_view value);
  void SetYear(std::string_view value);
  void SetGenre(std::string_view value);
  void SetComment(std::string_view value);
  void SetComposer(std::string_view value);
  void SetEncoder(std::string_view value);
  void SetCopyright(std::string_view value);
  void SetLanguage(std::string_view value);
  void SetLink(std::string_view value);
  void SetTrack(std::uint16_t value) { Track = value; }

  // True when the 10 header bytes could be read, whether or not they are a
  // tag. textOnly skips the data of frames that carry none of the fields
  // (pictures), for the playlist's tag pass; such a read cannot be saved.
  bool ReadFromFile(const std::string& fileName);
  bool ReadFromSource(const ByteSource& source, bool textOnly = false);
  bool SaveToFile(const std::string& fileName);
  // Rebuilds the file without its tag; False when there is none.
  bool RemoveFromFile(const std::string& fileName);

  // The frames of the last read, in file order.
  const std::vector<ID3v2Frame>& Frames() const { return frames_; }
  // True when the last read reached the end of the frames (padding or the
  // tag's end) and loaded every frame.
  bool ReadComplete() const { return complete_; }

  bool Exists = false;
  std::uint8_t VersionID = 0;
  std::int64_t Size = 0;  // whole tag in bytes, header and footer included
  std::string Title, Artist, Album;
  std::uint16_t Track = 0;
  std::string Year, Genre, Comment, Composer, Encoder, Copyright, Language, Link;

 private:
  static constexpr int kFieldCount = 12;
  static constexpr int kTableSize = 16;

  const std::string* FieldText(int field) const;
  // The tag bytes that SaveToFile writes over the tag read from the file;
  // False when the tag would exceed what the format's size fields hold.
  bool RenderTag(const TID3v2& current, std::string& tag) const;

  std::vector<ID3v2Frame> frames_;
  std::array<int, kTableSize> chosen_{};  // per table index: frame index the text came from, -1 none
  std::array<std::string, kFieldCount> readText_;  // the fields as read (the track in decimal)
  std::uint8_t tagFlags_ = 0;
  bool complete_ = false;
};

}  // namespace vantrel
