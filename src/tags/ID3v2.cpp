/*
 * Parses an ID3v2 tag into text fields and merges edited fields back into the tag that is on disk.
 * Reading cuts the tag body into frames, decodes the frames named in a fixed table, and remembers
 * for each table index which frame supplied the text and what each field then said. Saving reads
 * the file again into a second object and compares this object's fields with that one's remembered
 * texts; a field that differs has its frames replaced, added or dropped, and the rest is copied. A
 * save is refused unless that second read was complete, because frames that were not loaded could
 * not be copied.
 */
#include "tags/ID3v2.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "tags/ID3v1.h"
#include "tags/TagFileWriter.h"
#include "tags/TagText.h"

namespace vantrel {

namespace {

constexpr std::int64_t kHeaderSize = 10;
// A rebuilt tag is padded up to this total, so a 600-byte tag gets 3496 zero bytes and later edits
// can reuse the room. It is also the largest old tag whose padding is adjusted to keep its size.
constexpr std::int64_t kRewriteTagSize = 4096;

// Header flags.
constexpr std::uint8_t kTagUnsync = 0x80;
constexpr std::uint8_t kTagExtendedOrCompressed = 0x40;  // 2.2: compressed; 2.3/2.4: extended header
constexpr std::uint8_t kTagFooter = 0x10;

// Frame format flags (second flag byte).
constexpr std::uint16_t k23Compressed = 0x0080, k23Encrypted = 0x0040, k23Grouped = 0x0020;
// The same bit has different meanings in the two versions: 0x0040 is "encrypted" in 2.3 but
// "grouped" in 2.4, so the version must be tested before the flags.
constexpr std::uint16_t k24Grouped = 0x0040, k24Compressed = 0x0008, k24Encrypted = 0x0004, k24Unsync = 0x0002,
                        k24DataLength = 0x0001;

// Table index -> identifier in 2.3/2.4 and in 2.2. 0..11 are the fields in
// the order of TID3v2's field index, 12..15 their fallbacks.
struct FrameName {
  const char* v34;
  const char* v22;
};
// The position is the key: Field, the fallback constants, chosen_ and the local text array in
// ReadFromSource all index by it, so rows cannot be reordered alone.
constexpr std::array<FrameName, 16> kTable = {{{"TIT2", "TT2"},
                                               {"TPE1", "TP1"},
                                               {"TALB", "TAL"},
                                               {"TRCK", "TRK"},
                                               {"TYER", "TYE"},
                                               {"TCON", "TCO"},
                                               {"COMM", "COM"},
                                               {"TCOM", "TCM"},
                                               {"TENC", "TEN"},
                                               {"TCOP", "TCR"},
                                               {"TLAN", "TLA"},
                                               {"WXXX", "WXX"},
                                               {"TDRC", "TOR"},
                                               {"TOPE", "TOA"},
                                               {"TIT1", "TT1"},
                                               {"TOAL", "TOT"}}};

// These values also index readText_. kTrack is the one field held as a number, which is why
// FieldText has no string for it.
enum Field { kTitle, kArtist, kAlbum, kTrack, kYear, kGenre, kComment, kComposer, kEncoder, kCopyright, kLanguage, kLink };
// These lie beyond kFieldCount: a fallback has a chosen_ entry but no readText_ entry, since it is
// a source for a field and not a field itself.
constexpr int kYearFallback = 12, kArtistFallback = 13, kTitleFallback = 14, kAlbumFallback = 15;

// The index is not checked and must be 0..15.
const char* TableId(int index, std::uint8_t version) {
  return version > 2 ? kTable[static_cast<std::size_t>(index)].v34 : kTable[static_cast<std::size_t>(index)].v22;
}

// The frame a changed field goes to: 2.4 has no TYER, its year is TDRC.
int PrimaryIndex(int field, std::uint8_t version) { return field == kYear && version == 4 ? kYearFallback : field; }

// n may be at most 4; with more, the first bytes would be shifted out. The bytes 00 01 02 with n =
// 3 give 258.
std::uint32_t BigEndian(const unsigned char* p, int n) {
  std::uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
  return v;
}

// Seven bits count in each byte and the top bit is masked off: 00 00 02 01 is 2 * 128 + 1 = 257,
// where BigEndian would give 513.
std::uint32_t SyncSafe(const unsigned char* p) {
  return (std::uint32_t{p[0]} & 0x7F) << 21 | (std::uint32_t{p[1]} & 0x7F) << 14 | (std::uint32_t{p[2]} & 0x7F) << 7 |
         (std::uint32_t{p[3]} & 0x7F);
}

// The inverse of SyncSafe: 257 becomes 00 00 02 01. Bits above the 28th are dropped silently, so
// callers must check the range first.
void PutSyncSafe(std::string& out, std::uint32_t v) {
  out += static_cast<char>((v >> 21) & 0x7F);
  out += static_cast<char>((v >> 14) & 0x7F);
  out += static_cast<char>((v >> 7) & 0x7F);
  out += static_cast<char>(v & 0x7F);
}

// Writes the low n bytes, highest first; a larger value loses its upper part without notice.
void PutBigEndian(std::string& out, std::uint32_t v, int n) {
  for (int i = n - 1; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Drops one zero byte after each 0xFF. The skipped zero is not looked at again, so FF 00 00
// becomes FF 00, and an FF at the very end is kept.
std::string UndoUnsync(std::string_view data) {
  std::string out;
  out.reserve(data.size());
  for (std::size_t i = 0; i < data.size(); ++i) {
    out += data[i];
    if (static_cast<unsigned char>(data[i]) == 0xFF && i + 1 < data.size() && data[i + 1] == '\0') ++i;
  }
  return out;
}

bool IsIdChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool IsFrameId(std::string_view id) {
  for (char c : id)
    if (!IsIdChar(c)) return false;
  return !id.empty();
}

// A window of a byte source: the frames of one tag.
class SubSource final : public ByteSource {
 public:
  // Offset 0 of the window is byte `start` of the base. The base is held by reference and must
  // outlive the window.
  SubSource(const ByteSource& base, std::int64_t start, std::int64_t size) : base_(base), start_(start), size_(size) {}
  std::int64_t Size() const override { return size_; }
  bool ReadAt(std::int64_t offset, void* buffer, std::size_t n) const override {
    // The negative test has to come first, because the cast would turn a negative offset into a
    // huge one. A read that crosses the window's end fails as a whole.
    return offset >= 0 && static_cast<std::uint64_t>(offset) + n <= static_cast<std::uint64_t>(size_) &&
           base_.ReadAt(start_ + offset, buffer, n);
  }

 private:
  const ByteSource& base_;
  std::int64_t start_, size_;
};

// Whether a frame header (or the end of the frames) can start at pos: used to
// tell 2.4 frame sizes written as plain numbers from sync-safe ones.
bool PlausibleFrameStart(const ByteSource& src, std::int64_t pos) {
  if (pos == src.Size()) return true;
  if (pos > src.Size()) return false;
  unsigned char id[4] = {};
  const std::int64_t left = src.Size() - pos;
  // With fewer than four bytes left no identifier fits, so just a zero byte, meaning padding, is
  // accepted there.
  const std::size_t n = left < 4 ? static_cast<std::size_t>(left) : 4;
  if (!src.ReadAt(pos, id, n)) return false;
  if (id[0] == 0) return true;
  if (n < 4) return false;
  return IsFrameId(std::string_view(reinterpret_cast<const char*>(id), 4));
}

// The bytes of a frame that hold its content: flag-announced extra bytes
// skipped and per-frame unsynchronisation undone. False for compressed or
// encrypted frames, whose content cannot be read.
bool FramePayload(const ID3v2Frame& frame, std::uint8_t version, bool tagUnsync, std::string& payload) {
  // Works on a view and copies the result, so frame.data keeps its stored form and can be written
  // back unchanged. 2.2 frames have no flags and pass straight through, and 2.3 data was
  // unsynchronised back before the frames were cut.
  std::string_view data = frame.data;
  if (version == 3) {
    if (frame.flags & (k23Compressed | k23Encrypted)) return false;
    if (frame.flags & k23Grouped) {
      if (data.empty()) return false;
      data.remove_prefix(1);
    }
  } else if (version == 4) {
    if (frame.flags & (k24Compressed | k24Encrypted)) return false;
    // The extra bytes are removed in the order they are stored, the group byte before the four
    // length bytes. The length itself is not used.
    if (frame.flags & k24Grouped) {
      if (data.empty()) return false;
      data.remove_prefix(1);
    }
    if (frame.flags & k24DataLength) {
      if (data.size() < 4) return false;
      data.remove_prefix(4);
    }
    if ((frame.flags & k24Unsync) || tagUnsync) {
      payload = UndoUnsync(data);
      return true;
    }
  }
  payload.assign(data);
  return true;
}

// Splits off the first string of an encoded text; the terminator is one zero
// byte, or two on a 2-byte boundary for UTF-16. rest receives what follows.
std::string_view FirstString(std::string_view text, std::uint8_t encoding, std::string_view* rest) {
  // When no terminator is found the whole text is the string and rest becomes empty.
  std::size_t end = std::string_view::npos;
  std::size_t termLength = 1;
  if (encoding == 1 || encoding == 2) {
    termLength = 2;
    // Stepping by two keeps zero bytes of neighbouring characters from being taken for a
    // terminator: 41 00 00 01 is "A" and U+0100 in little-endian, and its middle zeros belong to
    // two characters.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
      if (text[i] == '\0' && text[i + 1] == '\0') {
        end = i;
        break;
      }
    }
  } else {
    end = text.find('\0');
  }
  if (end == std::string_view::npos) {
    if (rest) *rest = {};
    return text;
  }
  if (rest) *rest = text.substr(end + termLength);
  return text.substr(0, end);
}

std::string DecodeString(std::string_view s, std::uint8_t encoding) {
  switch (encoding) {
    case 0:
      return Latin1ToUtf8(s);
    case 1: {
      // UTF-16 without a byte-order mark is read as little-endian. The mark is removed so that it
      // does not become part of the text.
      bool bigEndian = false;
      if (s.size() >= 2 && static_cast<unsigned char>(s[0]) == 0xFE && static_cast<unsigned char>(s[1]) == 0xFF) {
        bigEndian = true;
        s.remove_prefix(2);
      } else if (s.size() >= 2 && static_cast<unsigned char>(s[0]) == 0xFF &&
                 static_cast<unsigned char>(s[1]) == 0xFE) {
        s.remove_prefix(2);
      }
      return Utf16ToUtf8(s, bigEndian);
    }
    case 2:
      return Utf16ToUtf8(s, true);
    default:
      return SanitizeUtf8(s);
  }
}

bool KnownEncoding(std::string_view payload) {
  // The cast matters where char is signed: a byte such as 0xFF would otherwise be negative and
  // pass as an encoding.
  return !payload.empty() && static_cast<unsigned char>(payload[0]) <= 3;
}

// A text frame's first string, trimmed at both ends.
std::string TextOf(std::string_view payload) {
  // Further strings after the first terminator are ignored, and an unknown encoding byte gives an
  // empty text.
  if (!KnownEncoding(payload)) return {};
  const auto encoding = static_cast<std::uint8_t>(payload[0]);
  return TrimControls(DecodeString(FirstString(payload.substr(1), encoding, nullptr), encoding));
}

// A comment (with its 3-letter language) or a user link: the description
// first, then the text; a link's text is Latin-1 whatever the encoding byte.
struct DescribedText {
  std::string description;
  std::string text;
};
DescribedText DescribedOf(std::string_view payload, bool hasLanguage) {
  DescribedText out;
  if (!KnownEncoding(payload)) return out;
  const auto encoding = static_cast<std::uint8_t>(payload[0]);
  std::string_view body = payload.substr(1);
  // A body too short for its language code becomes empty, which leaves both description and text
  // empty.
  if (hasLanguage) body = body.size() >= 3 ? body.substr(3) : std::string_view();
  std::string_view rest;
  // The description is not trimmed, unlike the text, so one made of blanks still counts as a
  // description when comments are ranked.
  out.description = DecodeString(FirstString(body, encoding, &rest), encoding);
  if (hasLanguage)
    out.text = TrimControls(DecodeString(FirstString(rest, encoding, nullptr), encoding));
  else
    out.text = TrimControls(Latin1ToUtf8(FirstString(rest, 0, nullptr)));
  return out;
}

bool AllDigits(std::string_view s) {
  // Rejecting the empty string also protects the std::stoi calls in GenreOf, which would throw on
  // it.
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// "(17)Rock" gives "Rock"; a genre given only by its number, "(17)" or "17",
// gives the name of that ID3v1 genre.
std::string GenreOf(const std::string& text) {
  // The name is what follows the last bracket, so "(17)(4)Rock" also gives "Rock".
  const std::size_t close = text.rfind(')');
  std::string name = close == std::string::npos ? text : text.substr(close + 1);
  if (!name.empty()) {
    // The limit of three digits is tested before std::stoi, which throws on overflow. A bare
    // number outside the table, such as "200", is returned as text.
    if (AllDigits(name) && name.size() <= 3 && std::stoi(name) < kID3v1GenreCount)
      return std::string(ID3v1GenreNames()[static_cast<std::size_t>(std::stoi(name))]);
    return name;
  }
  if (close != std::string::npos && !text.empty() && text[0] == '(') {
    // Here nothing follows the last bracket, so the number is taken up to the first one: "(17)(4)"
    // is looked up as 17.
    const std::string number = text.substr(1, text.find(')') - 1);
    if (AllDigits(number) && number.size() <= 3 && std::stoi(number) < kID3v1GenreCount)
      return std::string(ID3v1GenreNames()[static_cast<std::size_t>(std::stoi(number))]);
  }
  return {};
}

// Text encoded for a frame: Latin-1 when it fits, else UTF-16 with a byte-order mark.
std::string EncodedText(const std::string& text, std::uint8_t& encoding) {
  if (FitsLatin1(text)) {
    encoding = 0;
    return Utf8ToLatin1(text);
  }
  encoding = 1;
  // The mark FF FE announces the little-endian order in which the text follows; encoding is set to
  // match and must be written in front of it.
  return "\xFF\xFE" + Utf8ToUtf16LE(text);
}

std::string TextFrameData(const std::string& text) {
  // The encoding byte comes first and no terminator is added: "Abc" becomes 00 41 62 63.
  std::uint8_t encoding = 0;
  const std::string body = EncodedText(text, encoding);
  return std::string(1, static_cast<char>(encoding)) + body;
}

// The language must be exactly three bytes, because DescribedOf skips that many. "Hi" in "eng"
// gives 00, "eng", 00, "Hi".
std::string CommentFrameData(const std::string& text, const std::string& language) {
  std::uint8_t encoding = 0;
  const std::string body = EncodedText(text, encoding);
  std::string out(1, static_cast<char>(encoding));
  out += language;
  // The empty description uses the text's encoding: a mark and two zero bytes for UTF-16, one zero
  // byte for Latin-1. The length 4 is explicit because the literal contains zeros, at which a
  // plain conversion would stop.
  out += encoding == 1 ? std::string("\xFF\xFE\0\0", 4) : std::string(1, '\0');
  return out + body;
}

// A link is Latin-1 by the format's rule; other characters are written as
// percent-encoded UTF-8, as in any URL.
std::string LinkFrameData(const std::string& link) {
  std::string url;
  if (FitsLatin1(link)) {
    url = Utf8ToLatin1(link);
  } else {
    static const char kHex[] = "0123456789ABCDEF";
    // Works on the UTF-8 bytes, so the euro sign becomes %E2%82%AC. Once one character is outside
    // Latin-1, accented letters in the same link are percent-encoded too.
    for (unsigned char c : link) {
      if (c < 0x80) {
        url += static_cast<char>(c);
      } else {
        url += '%';
        url += kHex[c >> 4];
        url += kHex[c & 15];
      }
    }
  }
  // The two zero bytes are the Latin-1 encoding byte and the terminator of an empty description.
  return std::string(2, '\0') + url;
}

// The identifier must already suit the version, three characters in 2.2 and four otherwise. Sizes
// are cut to their field without a check here, so RenderTag compares them with MaxFrameData first.
std::string RenderFrame(const ID3v2Frame& frame, std::uint8_t version) {
  std::string out = frame.id;
  const auto size = static_cast<std::uint32_t>(frame.data.size());
  if (version == 2) {
    PutBigEndian(out, size, 3);
  } else {
    if (version == 4)
      PutSyncSafe(out, size);
    else
      PutBigEndian(out, size, 4);
    PutBigEndian(out, frame.flags, 2);
  }
  return out + frame.data;
}

// Largest frame data the size fields can hold (2.2: 24 bits, 2.4: 28 bits).
std::uint64_t MaxFrameData(std::uint8_t version) {
  return version == 2 ? 0xFFFFFFu : version == 4 ? 0x0FFFFFFFu : 0xFFFFFFFFu;
}

}  // namespace

std::int64_t GetTagSize(std::string_view header, std::int64_t fileSize) {
  if (header.size() < kHeaderSize) return 0;
  const auto* b = reinterpret_cast<const unsigned char*>(header.data());
  // The weights are 2^21, 2^14, 2^7 and 1. Bytes 00 00 0F 76 give 15 * 128 + 118 = 2038, and with
  // the header 2048.
  std::int64_t size = std::int64_t{b[6]} * 2097152 + std::int64_t{b[7]} * 16384 + std::int64_t{b[8]} * 128 +
                      std::int64_t{b[9]} + kHeaderSize;
  if (b[5] & kTagFooter) size += 10;
  return size > fileSize ? 0 : size;
}

void TID3v2::ResetData() {
  Exists = false;
  VersionID = 0;
  Size = 0;
  Track = 0;
  for (std::string* s : {&Title, &Artist, &Album, &Year, &Genre, &Comment, &Composer, &Encoder, &Copyright, &Language,
                         &Link})
    s->clear();
  frames_.clear();
  // -1 says that no frame supplied the text; 0 would point to the first frame.
  chosen_.fill(-1);
  for (auto& s : readText_) s.clear();
  // Must equal std::to_string(Track) for a track of 0, so that an untouched track compares as
  // unchanged in RenderTag.
  readText_[kTrack] = "0";
  tagFlags_ = 0;
  complete_ = false;
}

// Returns null for the track, so callers must handle kTrack separately before using the pointer.
const std::string* TID3v2::FieldText(int field) const {
  switch (field) {
    case kTitle: return &Title;
    case kArtist: return &Artist;
    case kAlbum: return &Album;
    case kYear: return &Year;
    case kGenre: return &Genre;
    case kComment: return &Comment;
    case kComposer: return &Composer;
    case kEncoder: return &Encoder;
    case kCopyright: return &Copyright;
    case kLanguage: return &Language;
    case kLink: return &Link;
    default: return nullptr;
  }
}

// The setters change just the text in memory. Which frames are affected is decided in RenderTag,
// by comparison with the tag then found in the file.
void TID3v2::SetTitle(std::string_view value) { Title = TrimControls(value); }
void TID3v2::SetArtist(std::string_view value) { Artist = TrimControls(value); }
void TID3v2::SetAlbum(std::string_view value) { Album = TrimControls(value); }
void TID3v2::SetYear(std::string_view value) { Year = TrimControls(value); }
void TID3v2::SetGenre(std::string_view value) { Genre = TrimControls(value); }
void TID3v2::SetComment(std::string_view value) { Comment = TrimControls(value); }
void TID3v2::SetComposer(std::string_view value) { Composer = TrimControls(value); }
void TID3v2::SetEncoder(std::string_view value) { Encoder = TrimControls(value); }
void TID3v2::SetCopyright(std::string_view value) { Copyright = TrimControls(value); }
void TID3v2::SetLanguage(std::string_view value) { Language = TrimControls(value); }
void TID3v2::SetLink(std::string_view value) { Link = TrimControls(value); }

bool TID3v2::ReadFromFile(const std::string& fileName) {
  // Resetting before the open means that a file that cannot be opened leaves an empty object, not
  // the previous file's fields.
  ResetData();
  FileSource source;
  return source.Open(fileName) && ReadFromSource(source);
}

bool TID3v2::ReadFromSource(const ByteSource& source, bool textOnly) {
  ResetData();
  std::string header(kHeaderSize, '\0');
  if (!source.ReadAt(0, header.data(), kHeaderSize)) return false;
  if (header.compare(0, 3, "ID3") != 0) {
    // Having no tag counts as a complete read, since there is nothing that could have been missed.
    complete_ = true;
    return true;
  }
  Exists = true;
  VersionID = static_cast<std::uint8_t>(header[3]);
  Size = GetTagSize(header, source.Size());
  tagFlags_ = static_cast<std::uint8_t>(header[5]);
  // The tag is reported as existing but complete_ stays false, which makes SaveToFile refuse it.
  if (VersionID < 2 || VersionID > 4 || Size <= 0) return true;

  const auto* h = reinterpret_cast<const unsigned char*>(header.data());
  // The size field covers neither header nor footer, so a footer counted in Size stays outside the
  // window of frames.
  const std::int64_t bodySize = std::int64_t{h[6]} * 2097152 + std::int64_t{h[7]} * 16384 +
                                std::int64_t{h[8]} * 128 + std::int64_t{h[9]};
  SubSource body(source, kHeaderSize, bodySize);
  std::string undone;
  std::unique_ptr<MemorySource> undoneSource;
  const ByteSource* frames = &body;
  // 2.2 and 2.3 unsynchronise the whole tag; 2.4 does it frame by frame.
  if ((tagFlags_ & kTagUnsync) && VersionID < 4) {
    // Positions and sizes below refer to the shortened data, so this has to happen before any
    // frame is cut. The buffer is declared before the source built on it and therefore outlives
    // it.
    std::string raw(static_cast<std::size_t>(bodySize), '\0');
    if (!body.ReadAt(0, raw.data(), raw.size())) return true;
    undone = UndoUnsync(raw);
    undoneSource = std::make_unique<MemorySource>(undone);
    frames = undoneSource.get();
  }

  const std::int64_t end = frames->Size();
  std::int64_t pos = 0;
  bool reachedEnd = false;
  if (VersionID == 2 && (tagFlags_ & kTagExtendedOrCompressed)) {
    pos = end;  // a compressed 2.2 tag has no defined form
  } else if (tagFlags_ & kTagExtendedOrCompressed) {
    unsigned char ext[4];
    if (frames->ReadAt(0, ext, 4)) {
      const std::int64_t extSize = VersionID == 3 ? std::int64_t{BigEndian(ext, 4)} + 4 : std::int64_t{SyncSafe(ext)};
      // The 2.3 size leaves out its own four bytes and the 2.4 size includes them: a stored 6
      // means 10 bytes in 2.3 and 6 in 2.4. An impossible size sets pos past the end, so the loop
      // is skipped and the read stays incomplete.
      pos = extSize >= 4 && extSize <= end ? extSize : end + 1;
    } else {
      pos = end + 1;
    }
  }
  const std::int64_t frameHeader = VersionID == 2 ? 6 : 10;
  const std::size_t idLength = VersionID == 2 ? 3 : 4;
  bool allLoaded = true;
  // Leaving the loop without setting reachedEnd marks the tag as incomplete, while the frames
  // gathered so far still supply their texts.
  while (pos <= end) {
    if (pos == end) {
      reachedEnd = true;
      break;
    }
    if (end - pos < frameHeader) {
      // Too short for a frame: padding when it starts with a zero byte.
      unsigned char first = 0;
      reachedEnd = frames->ReadAt(pos, &first, 1) && first == 0;
      break;
    }
    unsigned char fh[10] = {};
    if (!frames->ReadAt(pos, fh, static_cast<std::size_t>(frameHeader))) break;
    if (fh[0] == 0) {
      reachedEnd = true;  // padding
      break;
    }
    const std::string id(reinterpret_cast<const char*>(fh), idLength);
    if (!IsFrameId(id)) break;
    std::int64_t dataSize = 0;
    std::uint16_t flags = 0;
    if (VersionID == 2) {
      dataSize = BigEndian(fh + 3, 3);
    } else {
      flags = static_cast<std::uint16_t>(fh[8] << 8 | fh[9]);
      const std::int64_t plain = BigEndian(fh + 4, 4);
      dataSize = plain;
      // A set top bit rules out a sync-safe number, so the plain size stands. Otherwise 00 00 02
      // 00 may mean 256 or 512, and 512 is taken if a frame can start there but not after 256
      // bytes. Below 128 both readings agree.
      if (VersionID == 4 && !((fh[4] | fh[5] | fh[6] | fh[7]) & 0x80)) {
        const std::int64_t safe = SyncSafe(fh + 4);
        // Some writers put plain sizes into 2.4 tags; believe the sync-safe
        // reading unless only the plain one lands on a frame.
        dataSize = safe;
        if (safe != plain && !PlausibleFrameStart(*frames, pos + frameHeader + safe) &&
            PlausibleFrameStart(*frames, pos + frameHeader + plain))
          dataSize = plain;
      }
    }
    if (dataSize > end - pos - frameHeader) break;  // runs past the tag
    ID3v2Frame frame{id, flags, {}};
    bool wanted = !textOnly;
    for (int i = 0; i < kTableSize && !wanted; ++i) wanted = id == TableId(i, VersionID);
    if (wanted) {
      frame.data.assign(static_cast<std::size_t>(dataSize), '\0');
      if (!frames->ReadAt(pos + frameHeader, frame.data.data(), frame.data.size())) break;
    } else {
      // The frame is still listed, with empty data, but the read no longer counts as complete, so
      // it can never be saved with that data missing.
      allLoaded = false;
    }
    frames_.push_back(std::move(frame));
    // The header length is added even for an empty frame, so each pass moves forward and the loop
    // ends.
    pos += frameHeader + dataSize;
  }
  complete_ = reachedEnd && allLoaded;

  // Later frames replace earlier ones; of the comments, one without a
  // description is preferred, so an encoder's private comment is not shown.
  std::array<std::string, kTableSize> text;
  bool plainComment = false;
  const bool unsync24 = VersionID == 4 && (tagFlags_ & kTagUnsync);
  for (std::size_t f = 0; f < frames_.size(); ++f) {
    for (int i = 0; i < kTableSize; ++i) {
      if (frames_[f].id != TableId(i, VersionID)) continue;
      std::string payload;
      // A frame that cannot be decoded does not displace an earlier readable one; text and chosen_
      // both stay as they were.
      if (!FramePayload(frames_[f], VersionID, unsync24, payload) || !KnownEncoding(payload)) continue;
      if (i == kComment) {
        const DescribedText comment = DescribedOf(payload, true);
        const bool plain = comment.description.empty();
        // After a plain comment, those with a description are passed over, while another plain one
        // still replaces it. Until a plain one appears, the last described comment is shown.
        if (plainComment && !plain) continue;
        plainComment = plainComment || plain;
        text[static_cast<std::size_t>(i)] = comment.text;
      } else if (i == kLink) {
        text[static_cast<std::size_t>(i)] = DescribedOf(payload, false).text;
      } else {
        text[static_cast<std::size_t>(i)] = TextOf(payload);
      }
      // Set together with the text, so a save replaces the very frame whose text was shown.
      chosen_[static_cast<std::size_t>(i)] = static_cast<int>(f);
    }
  }
  auto content = [&](int primary, int fallback) {
    return text[static_cast<std::size_t>(primary)].empty() ? text[static_cast<std::size_t>(fallback)]
                                                           : text[static_cast<std::size_t>(primary)];
  };
  Title = content(kTitle, kTitleFallback);
  Artist = content(kArtist, kArtistFallback);
  Album = content(kAlbum, kAlbumFallback);
  Track = static_cast<std::uint16_t>(TrackNumber(text[kTrack]) & 0xFFFF);
  // The fallback may hold a full date, so it is cut to the year: "2004-05-12" gives "2004".
  Year = text[kYear].empty() ? Utf8Left(text[kYearFallback], 4) : text[kYear];
  Genre = GenreOf(text[kGenre]);
  Comment = text[kComment];
  Composer = text[kComposer];
  Encoder = text[kEncoder];
  Copyright = text[kCopyright];
  Language = text[kLanguage];
  Link = text[kLink];
  for (int f = 0; f < kFieldCount; ++f) {
    // What is remembered is the displayed text, not the raw one. A genre stored as "(17)" is
    // compared as "Rock", so leaving it alone does not rewrite its frame, and a title taken from a
    // fallback frame is not seen as a change.
    if (const std::string* s = FieldText(f)) readText_[static_cast<std::size_t>(f)] = *s;
  }
  readText_[kTrack] = std::to_string(Track);
  return true;
}

// This object supplies the wanted texts, and current supplies the old frames, version and size.
// tag is assigned after the last check, so a False result leaves it untouched.
bool TID3v2::RenderTag(const TID3v2& current, std::string& tag) const {
  const std::uint8_t version = current.Exists ? current.VersionID : 3;
  std::vector<ID3v2Frame> frames = current.frames_;
  if (version == 4 && (current.tagFlags_ & kTagUnsync)) {
    // The tag is written without the tag-wide flag, so each kept frame says
    // itself that its data is unsynchronised.
    for (auto& frame : frames) frame.flags |= k24Unsync;
  }
  // Frames are marked and not erased, because chosen_ holds indexes into this list that must stay
  // valid.
  std::vector<bool> removed(frames.size(), false);
  std::vector<ID3v2Frame> added;
  auto removeAll = [&](const char* id) {
    for (std::size_t f = 0; f < frames.size(); ++f)
      if (frames[f].id == id) removed[f] = true;
  };
  // Replaces frame `at` (or adds one when at is -1) with new data.
  auto put = [&](int at, const char* id, std::string data) {
    if (at >= 0) {
      // The flags are cleared because the new data has no group byte, no length bytes and no
      // unsynchronisation. The removal mark is cleared because removeAll may just have set it on
      // this frame.
      frames[static_cast<std::size_t>(at)] = ID3v2Frame{id, 0, std::move(data)};
      removed[static_cast<std::size_t>(at)] = false;
    } else {
      added.push_back(ID3v2Frame{id, 0, std::move(data)});
    }
  };
  // Finds a frame to reuse when none supplied the text, for instance because it is compressed; the
  // new frame then takes its place in the order.
  auto lastWithId = [&](const char* id) {
    for (int f = static_cast<int>(frames.size()) - 1; f >= 0; --f)
      if (frames[static_cast<std::size_t>(f)].id == id) return f;
    return -1;
  };

  for (int field = 0; field < kFieldCount; ++field) {
    const std::string value = field == kTrack ? std::to_string(Track) : *FieldText(field);
    if (value == current.readText_[static_cast<std::size_t>(field)]) continue;  // unchanged: kept as it is
    const int primary = PrimaryIndex(field, version);
    const char* id = TableId(primary, version);
    // chosen_ is indexed by the table position and readText_ by the field; they differ for the
    // year in 2.4, which is position 12 there.
    const int chosen = current.chosen_[static_cast<std::size_t>(primary)];
    if (field == kComment) {
      // The comment shown is replaced; a comment with a description (an
      // encoder's private one) is kept and a plain comment added instead.
      std::string language = "eng";
      bool replace = false;
      if (chosen >= 0) {
        std::string payload;
        const ID3v2Frame& old = frames[static_cast<std::size_t>(chosen)];
        // False for the tag-wide flag is right here, since each 2.4 frame was given its own flag
        // above. The four bytes are the encoding and the language, which the new comment inherits.
        if (FramePayload(old, version, false, payload) && payload.size() >= 4) {
          const std::string lang = payload.substr(1, 3);
          if (lang.size() == 3 && lang.find('\0') == std::string::npos) language = lang;
          replace = DescribedOf(payload, true).description.empty();
        }
        // Clearing the comment removes the frame it was shown from, even one with a description.
        if (value.empty()) removed[static_cast<std::size_t>(chosen)] = true;
      }
      if (!value.empty()) put(replace ? chosen : -1, id, CommentFrameData(value, language));
      continue;
    }
    const int target = chosen >= 0 ? chosen : lastWithId(id);
    // All duplicates are marked first and put then revives one, so a single frame with this
    // identifier remains. The reverse order would remove the new frame as well.
    removeAll(id);
    // The reader prefers TYER to TDRC, so a TYER left in a 2.4 tag would hide the new year on the
    // next read.
    if (field == kYear && version == 4) removeAll("TYER");
    // An empty field is expressed by having no frame, and track 0 counts as empty.
    if (value.empty() || (field == kTrack && Track == 0)) continue;
    std::string data = field == kLink ? LinkFrameData(value) : TextFrameData(value);
    put(target, id, std::move(data));
  }

  std::string body;
  for (std::size_t f = 0; f < frames.size(); ++f) {
    if (removed[f]) continue;
    if (frames[f].data.size() > MaxFrameData(version)) return false;
    body += RenderFrame(frames[f], version);
  }
  for (const auto& frame : added) {
    if (frame.data.size() > MaxFrameData(version)) return false;
    body += RenderFrame(frame, version);
  }

  const std::int64_t tagSize = kHeaderSize + static_cast<std::int64_t>(body.size());
  const bool inPlace = current.Exists && current.Size > 0 && current.Size >= tagSize && current.Size <= kRewriteTagSize;
  // In a 2048-byte tag, 1500 bytes of content get 548 of padding and the size stays the same. If
  // the content grows to 2100 bytes, the total becomes 4096 and SaveToFile has to rebuild the
  // file.
  const std::int64_t padding = inPlace ? current.Size - tagSize : std::max<std::int64_t>(0, kRewriteTagSize - tagSize);
  const std::int64_t total = tagSize + padding;
  // The size field holds 28 bits.
  if (total - kHeaderSize > 0x0FFFFFFF) return false;

  tag = "ID3";
  tag += static_cast<char>(version);
  tag += '\0';
  // The flags are written as zero because the body has no extended header and no footer, and its
  // 2.2/2.3 data is no longer unsynchronised.
  tag += '\0';
  PutSyncSafe(tag, static_cast<std::uint32_t>(total - kHeaderSize));
  tag += body;
  tag.append(static_cast<std::size_t>(padding), '\0');
  return true;
}

bool TID3v2::SaveToFile(const std::string& fileName) {
  TID3v2 current;
  {
    // The block ends the life of this reader before the file is opened for writing. The read loads
    // all data, pictures included, since RenderTag copies it.
    FileSource source;
    if (!source.Open(fileName) || !current.ReadFromSource(source)) return false;
  }
  if (current.Exists) {
    const bool readable = current.VersionID >= 2 && current.VersionID <= 4;
    // A tag whose declared size exceeds the file (Size 0: the file ends
    // inside it) cannot be read to its end, as any tag not read whole: a new
    // tag before it would leave the broken one in the audio.
    if (!readable || current.Size <= 0 || !current.complete_) return false;
  }
  std::string tag;
  if (!RenderTag(current, tag)) return false;
  const auto tagSize = static_cast<std::int64_t>(tag.size());

  bool ok = false;
  // Equal sizes mean the audio does not move. The first bytes are read again just before the
  // write, so a file that no longer starts with a tag is not overwritten.
  if (current.Exists && tagSize == current.Size) {
    WritableFile file;
    std::string head(kHeaderSize, '\0');
    ok = file.Open(fileName) && file.ReadAt(0, head.data(), head.size()) && head.compare(0, 3, "ID3") == 0 &&
         file.WriteAt(0, tag) && file.Sync();
  } else {
    // The last argument is the number of old bytes to leave out, 0 when the file had no tag.
    ok = RebuildFileWithPrefix(fileName, tag, current.Exists ? current.Size : 0);
  }
  if (!ok) return false;
  // The result is not tested, because the save itself has already succeeded by then.
  ReadFromFile(fileName);  // what the file now holds, for the next save
  return true;
}

bool TID3v2::RemoveFromFile(const std::string& fileName) {
  TID3v2 current;
  FileSource source;
  // Text-only reading is enough, as just the tag's size is needed; unlike a save, removal does not
  // require a complete read.
  if (!source.Open(fileName) || !current.ReadFromSource(source, true)) return false;
  // Size 0 means the declared end lies beyond the file, so there is no known place where the audio
  // starts.
  if (!current.Exists || current.Size <= 0) return false;
  const std::int64_t skip = current.Size;
  if (!RebuildFileWithPrefix(fileName, {}, skip)) return false;
  // Reached after a successful rebuild; a failed one leaves this object's fields as they were.
  ResetData();
  return true;
}

}  // namespace vantrel
