// The local CD database library: the six calls of cddb/LocalCDDBABI.h on
// the entry format (XmcdEntry) and the database folder (DiscFolder).
#include <algorithm>
#include <cstring>
#include <string>

#include "DiscFolder.h"
#include "XmcdEntry.h"
#include "cddb/LocalCDDBABI.h"

namespace localcddb {

namespace {

constexpr int32_t kDefaultBufferSize = 512;
constexpr int32_t kMaxBufferSize = 1 << 20;

// Set by SetVersion; the library is called from one thread at a time.
struct LibraryState {
  std::string client;
  int32_t bufferSize = kDefaultBufferSize;
};

LibraryState& State() {
  static LibraryState state;
  return state;
}

std::string Text(const char* text) { return text == nullptr ? std::string() : std::string(text); }

// Copies text into a buffer of the agreed size, cut at a character boundary.
void PutText(char* buffer, const std::string& text) {
  if (buffer == nullptr) return;
  std::size_t n = text.size();
  // One byte is kept back for the terminator. SetVersion never sets a size below 2, so the
  // subtraction cannot wrap round.
  const auto room = static_cast<std::size_t>(State().bufferSize - 1);
  if (n > room) {
    // text[n] is the first byte left out; while it continues a UTF-8 sequence, the cut moves back
    // to that sequence's start. With room for 3 bytes, "abé" (4 bytes) is first cut at 3, inside
    // the é, then at 2, which gives "ab".
    n = room;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

std::int64_t FrameOf(const LocalTOCEntry& e) { return e.Minute * 4500LL + e.Second * 75LL + e.Frame; }

LocalTOCEntry EntryAt(std::int64_t frames) {
  LocalTOCEntry e{};
  e.Minute = static_cast<uint8_t>(frames / 4500);
  e.Second = static_cast<uint8_t>((frames / 75) % 60);
  e.Frame = static_cast<uint8_t>(frames % 75);
  return e;
}

XmcdEntry EntryOf(const TLocalCDInfo& info) {
  XmcdEntry entry;
  entry.discId = Text(info.DiscID);
  std::string normal;
  // An id that cannot be normalised goes in as given: WriteCDData has refused such an id
  // beforehand, CreateCDDBString has not.
  if (NormaliseDiscId(entry.discId, normal)) entry.discId = normal;
  entry.artist = Text(info.Artist);
  entry.title = Text(info.Title);
  entry.year = Text(info.Year);
  entry.genre = Text(info.Genre);
  entry.extendedData = Text(info.ExtendedData);
  // CreateCDDBString passes TrackCount on unchecked, so the count is capped here to keep the loop
  // within the record's arrays.
  const std::size_t tracks = std::min<std::size_t>(info.TOC.TrackCount, kMaxTracks);
  for (std::size_t i = 0; i < tracks; ++i) {
    entry.frameOffsets.push_back(FrameOf(info.TOC.Tracks[i]));
    entry.trackTitles.push_back(Text(info.Tracks[i]));
    entry.trackExtended.push_back(Text(info.ExtendedTracks[i]));
  }
  // The format holds whole seconds, so the lead-out's frames are dropped: 6:00.30 becomes 360.
  // PutTOC can take them back from the caller's table.
  entry.discLengthSeconds = info.TOC.LeadOut.Minute * 60LL + info.TOC.LeadOut.Second;
  entry.revision = info.Revision;
  entry.submittedVia = State().client;
  return entry;
}

// The disc's positions from the entry; the caller's audio flags and exact
// lead-out stay where the entry agrees with the caller's table.
bool PutTOC(LocalTOC& toc, const XmcdEntry& entry) {
  // Minute is a single byte, so nothing past minute 255 fits. Both checks come before toc is
  // touched, so a refusal leaves the caller's table as it was.
  for (std::int64_t offset : entry.frameOffsets)
    if (offset < 0 || offset / 4500 > 255) return false;
  if (entry.discLengthSeconds < 0 || entry.discLengthSeconds / 60 > 255) return false;
  const LocalTOC caller = toc;
  const std::size_t tracks = entry.frameOffsets.size();
  toc = LocalTOC{};
  toc.TrackCount = static_cast<uint8_t>(tracks);
  const bool sameDisc = caller.TrackCount == tracks;
  for (std::size_t i = 0; i < tracks; ++i) {
    toc.Tracks[i] = EntryAt(entry.frameOffsets[i]);
    const bool samePlace = sameDisc && FrameOf(caller.Tracks[i]) == entry.frameOffsets[i];
    // The entry does not tell audio from data, so a track that is not at the caller's position
    // gets -1.
    toc.Tracks[i].IsAudio = samePlace ? caller.Tracks[i].IsAudio : -1;
  }
  // Only whole seconds can be compared. For an entry of 360 seconds, a caller's lead-out of
  // 6:00.30 is kept with its frames; otherwise 360 * 75 = 27000 frames gives 6:00.00.
  const bool sameLength = sameDisc && caller.LeadOut.Minute * 60LL + caller.LeadOut.Second == entry.discLengthSeconds;
  toc.LeadOut = sameLength ? caller.LeadOut : EntryAt(entry.discLengthSeconds * 75);
  toc.LeadOut.IsAudio = 0;
  toc.LeadOut.Padding = 0;
  return true;
}

// Fills the record's buffers from the entry (the category is the caller's business).
bool PutEntry(TLocalCDInfo& info, const XmcdEntry& entry) {
  // The one step that can fail comes first, so a false result leaves the record unwritten.
  if (!PutTOC(info.TOC, entry)) return false;
  PutText(info.DiscID, entry.discId);
  PutText(info.Artist, entry.artist);
  PutText(info.Title, entry.title);
  PutText(info.Year, entry.year);
  PutText(info.Genre, entry.genre);
  PutText(info.ExtendedData, entry.extendedData);
  // Runs over all 100 slots, not just the entry's tracks, so that titles of a longer disc read
  // into the record earlier are emptied.
  for (std::size_t i = 0; i < kMaxTracks; ++i) {
    PutText(info.Tracks[i], i < entry.trackTitles.size() ? entry.trackTitles[i] : std::string());
    PutText(info.ExtendedTracks[i], i < entry.trackExtended.size() ? entry.trackExtended[i] : std::string());
  }
  info.Revision = entry.revision;
  return true;
}

std::string FolderOf(const char* folder) { return Text(folder); }

}  // namespace

}  // namespace localcddb

using namespace localcddb;

extern "C" {

LOCAL_CDDB_EXPORT int32_t SetVersion(const char* Client, int32_t BufferSize) {
  State().client = Text(Client);
  // A size of 1 gives 512, and 2000000 is cut to 1048576. The caller must allocate every text
  // buffer of a record to the size returned, since PutText writes up to that many bytes.
  State().bufferSize = BufferSize < 2 ? kDefaultBufferSize : std::min(BufferSize, kMaxBufferSize);
  return State().bufferSize;
}

LOCAL_CDDB_EXPORT int32_t WriteCDData(const TLocalCDInfo* Info, const char* Folder, int32_t Reserved) {
  if (Info == nullptr || Folder == nullptr) return LOCAL_CDDB_INVALID_ARGUMENTS;
  std::string category, discId;
  if (!NormaliseCategory(Text(Info->Category), category) || !NormaliseDiscId(Text(Info->DiscID), discId) ||
      Info->TOC.TrackCount == 0 || Info->TOC.TrackCount > kMaxTracks)
    return LOCAL_CDDB_INVALID_ARGUMENTS;
  // EntryOf normalises the id the same way, so the DISCID line agrees with the id the entry is
  // stored under.
  switch (StoreEntry(FolderOf(Folder), category, discId, FormatXmcdEntry(EntryOf(*Info)))) {
    case StoreResult::Stored: return LOCAL_CDDB_OK;
    case StoreResult::InvalidArguments: return LOCAL_CDDB_INVALID_ARGUMENTS;
    case StoreResult::DirectoryError: return LOCAL_CDDB_DIRECTORY_ERROR;
    case StoreResult::CreateError: return LOCAL_CDDB_CREATE_ERROR;
    case StoreResult::WriteError: return LOCAL_CDDB_WRITE_ERROR;
  }
  return LOCAL_CDDB_WRITE_ERROR;
}

LOCAL_CDDB_EXPORT int32_t ReadCDData(TLocalCDInfo* Info, const char* Folder, const char* DiscID, int32_t Reserved) {
  std::string discId;
  if (Info == nullptr || Folder == nullptr || *Folder == '\0' || !NormaliseDiscId(Text(DiscID), discId))
    return LOCAL_CDDB_INVALID_ARGUMENTS;
  std::string category, text;
  switch (LoadEntry(FolderOf(Folder), discId, category, text)) {
    case LoadResult::Loaded: break;
    case LoadResult::NotFound: return LOCAL_CDDB_NOT_FOUND;
    case LoadResult::ReadError: return LOCAL_CDDB_READ_ERROR;
    case LoadResult::TooLarge: return LOCAL_CDDB_CORRUPT;
  }
  XmcdEntry entry;
  if (!ParseXmcdEntry(text, entry)) return LOCAL_CDDB_CORRUPT;
  // The file is named by the disc id; the DISCID line may list others first.
  entry.discId = discId;
  if (!PutEntry(*Info, entry)) return LOCAL_CDDB_CORRUPT;
  // Written last: an entry that is not found, unreadable or refused leaves the caller's record
  // unchanged.
  PutText(Info->Category, category);
  return LOCAL_CDDB_OK;
}

LOCAL_CDDB_EXPORT int32_t ParseCDDBString(TLocalCDInfo* Info, const char* Text) {
  if (Info == nullptr || Text == nullptr) return LOCAL_CDDB_CORRUPT;
  XmcdEntry entry;
  // The id stays as the text has it, without normalising, and Category is not written, because the
  // parsed entry does not carry one.
  if (!ParseXmcdEntry(Text, entry) || !PutEntry(*Info, entry)) return LOCAL_CDDB_CORRUPT;
  return LOCAL_CDDB_OK;
}

LOCAL_CDDB_EXPORT int32_t CreateCDDBString(const TLocalCDInfo* Info, char* Buffer, int32_t Size) {
  if (Info == nullptr || Buffer == nullptr || Size <= 0) return LOCAL_CDDB_TOO_SMALL;
  const std::string text = FormatXmcdEntry(EntryOf(*Info));
  // The terminator needs a byte as well: a text of 1200 bytes needs a Size of 1201. The text is
  // delivered whole or not at all.
  if (text.size() >= static_cast<std::size_t>(Size)) {
    Buffer[0] = '\0';
    return LOCAL_CDDB_TOO_SMALL;
  }
  std::memcpy(Buffer, text.c_str(), text.size() + 1);
  return LOCAL_CDDB_OK;
}

LOCAL_CDDB_EXPORT int32_t FindMatches(const TLocalCDInfo* Info, const char* Folder, int32_t Reserved, char** Matches) {
  std::string discId;
  if (Info == nullptr || Folder == nullptr || Matches == nullptr || !NormaliseDiscId(Text(Info->DiscID), discId))
    return LOCAL_CDDB_NO_MATCH;
  std::size_t written = 0;
  for (const std::string& category : FindCategories(FolderOf(Folder), discId)) {
    if (written == LOCAL_CDDB_MATCHES) break;
    char* slot = Matches[written];
    // A null slot ends the list, so a caller can offer fewer than LOCAL_CDDB_MATCHES slots by
    // closing them with a null.
    if (slot == nullptr) break;
    const std::string match = category + " " + discId;
    const std::size_t n = std::min<std::size_t>(match.size(), LOCAL_CDDB_MATCH_SIZE - 1);
    std::memcpy(slot, match.data(), n);
    slot[n] = '\0';
    ++written;
  }
  return written > 0 ? LOCAL_CDDB_OK : LOCAL_CDDB_NO_MATCH;
}

}  // extern "C"
