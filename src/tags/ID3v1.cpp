/*
 * Reads, writes and removes the 128-byte tag block at the end of a file, converting between its
 * Latin-1 fields and UTF-8 members. Reading takes the last block, checks its marker and cuts it at
 * fixed offsets; saving renders the members into a new block that replaces the old tag or is
 * appended. Both directions use the same offsets, so a change to one must be made in the other.
 */
#include "tags/ID3v1.h"

#include <cstring>

#include "tags/TagFileWriter.h"
#include "tags/TagText.h"

namespace vantrel {

namespace {

constexpr std::size_t kBlockSize = 128;

bool IsTag(std::string_view block) { return block.size() == kBlockSize && block.substr(0, 3) == "TAG"; }

// A field as stored: up to its first zero byte (the rest is padding),
// trailing blanks and control characters removed, Latin-1 to UTF-8.
std::string Field(std::string_view block, std::size_t offset, std::size_t width) {
  // A field that fills its whole width has no zero byte; find then gives npos and substr keeps
  // everything.
  std::string_view raw = block.substr(offset, width);
  raw = raw.substr(0, raw.find('\0'));
  return Latin1ToUtf8(TrimRightControls(raw));
}

void Store(std::string& field, std::string_view value, std::size_t width) {
  field = Utf8Left(TrimRightControls(value), width);
}

// Copies at most width bytes and adds no terminator. Shorter text leaves the rest of the field
// untouched, so the block must start out zeroed.
void Put(std::string& block, std::size_t offset, std::size_t width, const std::string& text) {
  const std::string latin1 = Utf8ToLatin1(text);
  std::memcpy(block.data() + offset, latin1.data(), latin1.size() < width ? latin1.size() : width);
}

bool ReadBlock(const ByteSource& source, std::string& block) {
  // Keeps the offset below from going negative. For a file of 300 bytes the block starts at 172.
  if (source.Size() < static_cast<std::int64_t>(kBlockSize)) return false;
  block.assign(kBlockSize, '\0');
  return source.ReadAt(source.Size() - static_cast<std::int64_t>(kBlockSize), block.data(), kBlockSize);
}

}  // namespace

// The position in the list is the genre number stored in the tag, Blues being 0, so entries must
// not be reordered or inserted. A tag can hold any byte, so check it against the count before
// indexing.
const std::array<std::string_view, kID3v1GenreCount>& ID3v1GenreNames() {
  static constexpr std::array<std::string_view, kID3v1GenreCount> kNames = {
      "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop", "Jazz", "Metal",
      "New Age", "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock", "Techno", "Industrial",
      "Alternative", "Ska", "Death Metal", "Pranks", "Soundtrack", "Euro-Techno", "Ambient", "Trip-Hop", "Vocal",
      "Jazz+Funk", "Fusion", "Trance", "Classical", "Instrumental", "Acid", "House", "Game", "Sound Clip",
      "Gospel", "Noise", "AlternRock", "Bass", "Soul", "Punk", "Space", "Meditative", "Instrumental Pop",
      "Instrumental Rock", "Ethnic", "Gothic", "Darkwave", "Techno-Industrial", "Electronic", "Pop-Folk",
      "Eurodance", "Dream", "Southern Rock", "Comedy", "Cult", "Gangsta", "Top 40", "Christian Rap", "Pop/Funk",
      "Jungle", "Native American", "Cabaret", "New Wave", "Psychadelic", "Rave", "Showtunes", "Trailer", "Lo-Fi",
      "Tribal", "Acid Punk", "Acid Jazz", "Polka", "Retro", "Musical", "Rock & Roll", "Hard Rock",
      // Winamp extensions
      "Folk", "Folk-Rock", "National Folk", "Swing", "Fast Fusion", "Bebob", "Latin", "Revival", "Celtic",
      "Bluegrass", "Avantgarde", "Gothic Rock", "Progessive Rock", "Psychedelic Rock", "Symphonic Rock",
      "Slow Rock", "Big Band", "Chorus", "Easy Listening", "Acoustic", "Humour", "Speech", "Chanson", "Opera",
      "Chamber Music", "Sonata", "Symphony", "Booty Bass", "Primus", "Porn Groove", "Satire", "Slow Jam", "Club",
      "Tango", "Samba", "Folklore", "Ballad", "Power Ballad", "Rhythmic Soul", "Freestyle", "Duet", "Punk Rock",
      "Drum Solo", "A capella", "Euro-House", "Dance Hall", "Goa", "Drum & Bass", "Club-House", "Hardcore",
      "Terror", "Indie", "BritPop", "Negerpunk", "Polsk Punk", "Beat", "Christian Gangsta Rap", "Heavy Metal",
      "Black Metal", "Crossover", "Contemporary Christian", "Christian Rock", "Merengue", "Salsa", "Trash Metal",
      "Anime", "JPop", "Synthpop"};
  return kNames;
}

// Version 2 keeps a track number in the last two bytes of the comment: a zero at 125, then the
// number at 126. A comment of 29 or 30 characters has text at 125 and so counts as version 1, as
// does a track of 0.
std::uint8_t GetTagVersion(std::string_view block) {
  return (block.size() == kBlockSize && block[125] == '\0' && block[126] != '\0') ? 2 : 1;
}

void TID3v1::ResetData() {
  Exists = false;
  VersionID = 1;
  Title.clear();
  Artist.clear();
  Album.clear();
  Year.clear();
  Comment.clear();
  Track = 0;
  GenreID = 255;
}

void TID3v1::SetTitle(std::string_view value) { Store(Title, value, 30); }
void TID3v1::SetArtist(std::string_view value) { Store(Artist, value, 30); }
void TID3v1::SetAlbum(std::string_view value) { Store(Album, value, 30); }
void TID3v1::SetYear(std::string_view value) { Store(Year, value, 4); }
void TID3v1::SetComment(std::string_view value) { Store(Comment, value, 30); }

bool TID3v1::ReadFromFile(const std::string& fileName) {
  // Clears the members even when the open fails, so nothing from an earlier file remains.
  ResetData();
  FileSource source;
  return source.Open(fileName) && ReadFromSource(source);
}

bool TID3v1::ReadFromSource(const ByteSource& source) {
  ResetData();
  std::string block;
  if (!ReadBlock(source, block)) return false;
  // A missing tag is not a failure: the result is true and Exists stays false.
  if (!IsTag(block)) return true;
  Exists = true;
  VersionID = GetTagVersion(block);
  Title = Field(block, 3, 30);
  Artist = Field(block, 33, 30);
  Album = Field(block, 63, 30);
  Year = Field(block, 93, 4);
  if (VersionID == 2) {
    Comment = Field(block, 97, 28);
    Track = static_cast<std::uint8_t>(block[126]);
  } else {
    Comment = Field(block, 97, 30);
  }
  GenreID = static_cast<std::uint8_t>(block[127]);
  return true;
}

bool TID3v1::RemoveFromFile(const std::string& fileName) {
  WritableFile file;
  FileSource reader;
  // A file without a tag is left alone, even when it could not be written.
  if (!reader.Open(fileName)) return false;
  std::string block;
  if (!ReadBlock(reader, block)) return false;
  if (!IsTag(block)) return true;
  // The tag was checked through the other handle, so a size that has changed since then stops the
  // cut, which could otherwise remove bytes that are not the tag.
  return file.Open(fileName) && file.Size() == reader.Size() &&
         file.Truncate(file.Size() - static_cast<std::int64_t>(kBlockSize)) && file.Sync();
}

std::string TID3v1::RenderBlock() const {
  std::string block(kBlockSize, '\0');
  std::memcpy(block.data(), "TAG", 3);
  Put(block, 3, 30, Title);
  Put(block, 33, 30, Artist);
  Put(block, 63, 30, Album);
  Put(block, 93, 4, Year);
  Put(block, 97, 30, Comment);
  // Must follow the comment, because it overwrites that field's last two bytes. With a track set,
  // a comment of 30 characters keeps its first 28.
  if (Track > 0) {
    block[125] = '\0';
    block[126] = static_cast<char>(Track);
  }
  block[127] = static_cast<char>(GenreID);
  return block;
}

bool TID3v1::SaveToFile(const std::string& fileName) {
  WritableFile file;
  if (!file.Open(fileName)) return false;
  const std::int64_t size = file.Size();
  if (size < static_cast<std::int64_t>(kBlockSize)) return false;
  std::string old(kBlockSize, '\0');
  if (!file.ReadAt(size - static_cast<std::int64_t>(kBlockSize), old.data(), kBlockSize)) return false;
  // With 1000 bytes, an existing tag is overwritten at 872 and a new one is appended at 1000.
  const std::int64_t at = IsTag(old) ? size - static_cast<std::int64_t>(kBlockSize) : size;
  if (!file.WriteAt(at, RenderBlock()) || !file.Sync()) {
    // An append that stopped half way is cut back, so the audio stays as it was.
    if (at == size) (void)file.Truncate(size);
    return false;
  }
  return true;
}

}  // namespace vantrel
