// TLocalCDDB: the local CD database library, loaded for the length of one
// operation. Making one loads the library and finds its six calls; each
// method copies the disc into the library's record, makes one call, copies
// the record back and empties it again, so no text survives from one call
// to the next. Destroying it unloads the library, so the library file can be
// replaced while the player runs.
//
// Errors: the constructor throws TLocalCDDBError ("Dll not found" when the
// file cannot be loaded, "Dll is invalid. Maybe a wrong version?" when a
// call is missing); the methods return the library's results (see
// cddb/LocalCDDBABI.h) and never throw. Qt-free; main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "cddb/CddbTypes.h"
#include "cddb/LocalCDDBABI.h"
#include "cddb/LocalCDRecord.h"

namespace vantrel {

inline constexpr const char* kLocalCDDBNotFound = "Dll not found";
inline constexpr const char* kLocalCDDBInvalid = "Dll is invalid. Maybe a wrong version?";
// What the library writes in an entry's "Submitted via" line.
inline constexpr const char* kLocalCDDBClient = "Vantrel Audio Player v1.1";
// The entry-text buffers tried in turn by CreateCDDBString.
inline constexpr std::int32_t kEntryBufferSizes[] = {4096, 8192, 16384};

class TLocalCDDBError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TLocalCDDB {
 public:
  // DllPath: the library's full file name; the database folder is its folder.
  explicit TLocalCDDB(const std::string& DllPath);
  ~TLocalCDDB();
  TLocalCDDB(const TLocalCDDB&) = delete;
  TLocalCDDB& operator=(const TLocalCDDB&) = delete;

  const std::string& DatabaseFolder() const { return databaseFolder_; }

  // Stores the disc: 0, or -1 to -4.
  std::int32_t WriteCDData(const TCDInfo& CDInfo);
  // Reads the disc named by CDInfo.DiscID, starting from CDInfo's table of
  // contents; CDInfo takes whatever the record holds afterwards (empty
  // texts when nothing was read). 0 or more: read.
  std::int32_t ReadCDData(TCDInfo& CDInfo);
  // Lines[0] up to the first empty line, as one entry text, into CDInfo
  // (taken whatever the result). -4: the entry is corrupt.
  std::int32_t ParseCDDBString(TCDInfo& CDInfo, const TEntryArray& Lines);
  // The disc's entry text into Lines (at most 512 lines, the slots after
  // the last emptied), through buffers of 4096, 8192 and 16384 bytes in
  // turn. -1: even the largest was too small, and Lines are all empty.
  std::int32_t CreateCDDBString(const TCDInfo& CDInfo, TEntryArray& Lines);
  // 0: the matches from index 0 (category and disc id); -1: all 100 emptied;
  // any other result leaves Matches as they were.
  std::int32_t FindMatches(const TCDInfo& CDInfo, TLocalMatchArray& Matches);

 private:
  struct Library;

  void CDInfoToLocal(const TCDInfo& CDInfo);
  void LocalToCDInfo(TCDInfo& CDInfo) const;

  std::unique_ptr<Library> library_;
  std::string databaseFolder_;
  const std::int32_t reserved_ = 0;
  LocalCDRecord record_;
};

// The lines of a text, split at CR LF, at a single CR and at a single LF; a
// last line without a line end is kept; at most 512, further ones dropped;
// the slots after the last line are emptied.
void SplitTextToLines(const std::string& text, TEntryArray& Lines);

}  // namespace vantrel
