/*
 * Translates between the program's TCDInfo and the fixed record of a database library loaded at
 * run time. A call clears the shared record_, fills it from the caller's disc, runs one library
 * function on it and, where the function returns data, copies the result back. Since all calls use
 * the same record, one must end before the next begins. The constructor either finds all six
 * functions or throws, so the calls use their pointers without testing them.
 */
#include "cddb/LocalCDDB.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <array>
#include <cstring>

namespace vantrel {

// The table is copied with memcpy in both directions, so a difference in size or in one of these
// offsets must stop the build and not scramble track positions.
static_assert(sizeof(TTOC) == sizeof(LocalTOC) && offsetof(TTOC, LeadOut) == offsetof(LocalTOC, LeadOut) &&
                  offsetof(TTOC, Tracks) == offsetof(LocalTOC, Tracks),
              "the drive layer's table of contents travels in the record as it is");

// Owns the loaded library. The function pointers are valid only until dlclose, and copying is
// forbidden because two owners would close the same handle twice.
struct TLocalCDDB::Library {
  explicit Library(void* h) : handle(h) {}
  ~Library() { dlclose(handle); }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  void* handle;
  LocalCDDBWriteCDDataProc WriteCDData = nullptr;
  LocalCDDBSetVersionProc SetVersion = nullptr;
  LocalCDDBReadCDDataProc ReadCDData = nullptr;
  LocalCDDBCreateCDDBStringProc CreateCDDBString = nullptr;
  LocalCDDBParseCDDBStringProc ParseCDDBString = nullptr;
  LocalCDDBFindMatchesProc FindMatches = nullptr;
};

namespace {

template <class Proc>
bool Find(void* handle, const char* name, Proc& proc) {
  proc = reinterpret_cast<Proc>(dlsym(handle, name));
  return proc != nullptr;
}

// Empties the record on leaving a call, whatever path it leaves by.
class ResetOnExit {
 public:
  // Also clears on entry, so a call that fills only part of the record passes on nothing from an
  // earlier disc.
  explicit ResetOnExit(LocalCDRecord& record) : record_(record) { record_.Reset(); }
  ~ResetOnExit() { record_.Reset(); }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  LocalCDRecord& record_;
};

}  // namespace

TLocalCDDB::TLocalCDDB(const std::string& DllPath) {
  const std::size_t slash = DllPath.rfind('/');
  // The slash is kept: "/app/db/LocalCDDB.so" gives "/app/db/". A bare file name gives an empty
  // folder.
  databaseFolder_ = slash == std::string::npos ? std::string() : DllPath.substr(0, slash + 1);
  // Loading runs the library's code: only a regular file is loaded.
  struct stat info {};
  void* handle = nullptr;
  if (::stat(DllPath.c_str(), &info) == 0 && S_ISREG(info.st_mode))
    handle = dlopen(DllPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) throw TLocalCDDBError(kLocalCDDBNotFound);
  // Ownership passes before the functions are looked up. If one is missing, the exception destroys
  // the finished member and the handle is closed with it.
  library_ = std::make_unique<Library>(handle);
  Library& lib = *library_;
  if (!(Find(handle, "SetVersion", lib.SetVersion) && Find(handle, "WriteCDData", lib.WriteCDData) &&
        Find(handle, "ParseCDDBString", lib.ParseCDDBString) && Find(handle, "ReadCDData", lib.ReadCDData) &&
        Find(handle, "CreateCDDBString", lib.CreateCDDBString) && Find(handle, "FindMatches", lib.FindMatches)))
    throw TLocalCDDBError(kLocalCDDBInvalid);  // library_ frees the library
  record_.Reset();
  // Done once, before any data call, to tell the library the client's version constant and the
  // size of the text buffers.
  lib.SetVersion(kLocalCDDBClient, kLocalTextBufferSize);
}

// Defined here because unique_ptr needs the complete Library type to delete it.
TLocalCDDB::~TLocalCDDB() = default;

void TLocalCDDB::CDInfoToLocal(const TCDInfo& CDInfo) {
  TLocalCDInfo& info = record_.Info();
  LocalCDRecord::Put(info.DiscID, CDInfo.DiscID);
  LocalCDRecord::Put(info.Artist, CDInfo.Artist);
  LocalCDRecord::Put(info.Title, CDInfo.Title);
  LocalCDRecord::Put(info.Year, CDInfo.Year);
  LocalCDRecord::Put(info.Genre, CDInfo.Genre);
  LocalCDRecord::Put(info.ExtendedData, CDInfo.ExtendedData);
  // Copies all 100 slots, not just the tracks present, so the index stays track number - 1 and
  // unused slots are passed as empty texts.
  for (std::size_t i = 0; i < kMaxTracks; ++i) {
    LocalCDRecord::Put(info.Tracks[i], CDInfo.Tracks[i]);
    LocalCDRecord::Put(info.ExtendedTracks[i], CDInfo.ExtendedTracks[i]);
  }
  LocalCDRecord::Put(info.Category, CDInfo.Category);
  info.Revision = CDInfo.Revision;
  std::memcpy(&info.TOC, &CDInfo.TOC, sizeof info.TOC);
}

void TLocalCDDB::LocalToCDInfo(TCDInfo& CDInfo) const {
  const TLocalCDInfo& info = record_.Info();
  CDInfo.DiscID = LocalCDRecord::Get(info.DiscID);
  CDInfo.Artist = LocalCDRecord::Get(info.Artist);
  CDInfo.Title = LocalCDRecord::Get(info.Title);
  CDInfo.Year = LocalCDRecord::Get(info.Year);
  CDInfo.Genre = LocalCDRecord::Get(info.Genre);
  CDInfo.ExtendedData = LocalCDRecord::Get(info.ExtendedData);
  for (std::size_t i = 0; i < kMaxTracks; ++i) {
    CDInfo.Tracks[i] = LocalCDRecord::Get(info.Tracks[i]);
    CDInfo.ExtendedTracks[i] = LocalCDRecord::Get(info.ExtendedTracks[i]);
  }
  CDInfo.Category = LocalCDRecord::Get(info.Category);
  CDInfo.Revision = info.Revision;
  std::memcpy(static_cast<void*>(&CDInfo.TOC), &info.TOC, sizeof CDInfo.TOC);
}

std::int32_t TLocalCDDB::WriteCDData(const TCDInfo& CDInfo) {
  const ResetOnExit reset(record_);
  CDInfoToLocal(CDInfo);
  return library_->WriteCDData(&record_.Info(), databaseFolder_.c_str(), reserved_);
}

std::int32_t TLocalCDDB::ReadCDData(TCDInfo& CDInfo) {
  const ResetOnExit reset(record_);
  // The library starts from the caller's disc, never from a previous one's table.
  std::memcpy(&record_.Info().TOC, &CDInfo.TOC, sizeof CDInfo.TOC);
  // The id travels as an argument of its own, since only the table of contents was put into the
  // record.
  const std::int32_t result =
      library_->ReadCDData(&record_.Info(), databaseFolder_.c_str(), CDInfo.DiscID.c_str(), reserved_);
  // Runs whatever the result, so after a failure the caller's disc also holds what the library
  // left in the record, with empty texts where it wrote none.
  LocalToCDInfo(CDInfo);
  return result;
}

std::int32_t TLocalCDDB::ParseCDDBString(TCDInfo& CDInfo, const TEntryArray& Lines) {
  const ResetOnExit reset(record_);
  std::string text;
  for (const std::string& line : Lines) {
    // The first empty line ends the entry. The others are joined with CR LF, so "A" and "B" become
    // "A\r\nB\r\n".
    if (line.empty()) break;
    text += line;
    text += "\r\n";
  }
  // LocalToCDInfo overwrites the caller's table too, so the table has to be in the record before
  // the call or it would come back empty.
  std::memcpy(&record_.Info().TOC, &CDInfo.TOC, sizeof CDInfo.TOC);
  const std::int32_t result = library_->ParseCDDBString(&record_.Info(), text.c_str());
  LocalToCDInfo(CDInfo);
  return result;
}

std::int32_t TLocalCDDB::CreateCDDBString(const TCDInfo& CDInfo, TEntryArray& Lines) {
  const ResetOnExit reset(record_);
  CDInfoToLocal(CDInfo);
  std::int32_t result = LOCAL_CDDB_TOO_SMALL;
  std::string buffer;
  // Tries the sizes in turn until the entry fits. Any other result, success or failure, ends the
  // loop, as a different buffer would not change it.
  for (const std::int32_t size : kEntryBufferSizes) {
    buffer.assign(static_cast<std::size_t>(size), '\0');
    result = library_->CreateCDDBString(&record_.Info(), buffer.data(), size);
    if (result != LOCAL_CDDB_TOO_SMALL) break;
  }
  // No entry is better than a cut one: it would be stored or sent as it stands.
  if (result == LOCAL_CDDB_TOO_SMALL) buffer.clear();
  // c_str() cuts the text at the first zero, which drops the unused rest of the buffer. A cleared
  // buffer empties all lines.
  SplitTextToLines(std::string(buffer.c_str()), Lines);
  return result;
}

std::int32_t TLocalCDDB::FindMatches(const TCDInfo& CDInfo, TLocalMatchArray& Matches) {
  const ResetOnExit reset(record_);
  CDInfoToLocal(CDInfo);
  // Zeroed, so slots the library does not fill read as empty texts and end the loop below.
  std::array<std::array<char, LOCAL_CDDB_MATCH_SIZE>, LOCAL_CDDB_MATCHES> buffers{};
  std::array<char*, LOCAL_CDDB_MATCHES> table{};
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = buffers[i].data();
  const std::int32_t result =
      library_->FindMatches(&record_.Info(), databaseFolder_.c_str(), reserved_, table.data());
  if (result == LOCAL_CDDB_OK) {
    for (std::size_t i = 0; i < Matches.size(); ++i) {
      // strnlen keeps the read inside the slot even if the text fills it without a closing zero.
      const std::string match(buffers[i].data(), ::strnlen(buffers[i].data(), LOCAL_CDDB_MATCH_SIZE));
      if (match.size() < 2) break;
      // "rock 05012a02" gives category "rock" and id "05012a02"; without a blank the whole text is
      // the category.
      const std::size_t blank = match.find(' ');
      Matches[i].Category = match.substr(0, blank);
      Matches[i].DiscID = blank == std::string::npos ? std::string() : match.substr(blank + 1);
    }
  } else if (result == LOCAL_CDDB_NO_MATCH) {
    Matches.fill(TMatch{});
  }
  return result;
}

void SplitTextToLines(const std::string& text, TEntryArray& Lines) {
  std::size_t count = 0, start = 0;
  const auto add = [&](std::size_t end) {
    // Lines beyond the 512 slots are dropped.
    if (count < Lines.size()) Lines[count++] = text.substr(start, end - start);
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    add(i);
    // Takes CR LF as one break. Counted as two, it would put an empty line after each line, and
    // readers of the array would stop at the first.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Picks up a last line without a break; a text that ends in a break adds no empty line.
  if (start < text.size()) add(text.size());
  for (std::size_t i = count; i < Lines.size(); ++i) Lines[i].clear();
}

}  // namespace vantrel
