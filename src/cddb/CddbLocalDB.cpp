// The client's five local CD database operations. Each loads the library
// at LocalCDDBPath for its one call, reports the outcome as a status text
// and unloads the library again.
#include <memory>

#include "cddb/Cddb.h"
#include "cddb/LocalCDDB.h"

namespace vantrel {

namespace {

constexpr const char* kLibraryNotFoundOrInvalid = "LocalCDDB.dll not found or invalid";

// The library for one operation; null, with the status said, when it cannot be loaded.
std::unique_ptr<TLocalCDDB> OpenLocalCDDB(const TCddb& client) {
  try {
    return std::make_unique<TLocalCDDB>(client.LocalCDDBPath);
  } catch (const TLocalCDDBError&) {
    client.Status(kLibraryNotFoundOrInvalid);
    return nullptr;
  }
}

}  // namespace

std::int32_t TCddb::ParseEntry() {
  const std::string category = CDInfo.Category;
  const std::unique_ptr<TLocalCDDB> db = OpenLocalCDDB(*this);
  if (!db) return kCddbFailed;
  const std::int32_t result = db->ParseCDDBString(CDInfo, EntryLines);
  if (result == LOCAL_CDDB_CORRUPT) Status("The entry is corrupt");
  // The category is the one the disc was read under, not the library's.
  CDInfo.Category = category;
  ReadCurrentTOC();
  return result;
}

std::int32_t TCddb::BuildEntry() {
  const std::unique_ptr<TLocalCDDB> db = OpenLocalCDDB(*this);
  if (!db) return kCddbFailed;
  const std::int32_t result = db->CreateCDDBString(CDInfo, EntryLines);
  if (result == LOCAL_CDDB_TOO_SMALL) Status("The buffer is too small");
  return result;
}

std::int32_t TCddb::SaveToLocalDB() {
  const std::unique_ptr<TLocalCDDB> db = OpenLocalCDDB(*this);
  if (!db) return kCddbFailed;
  if (CDInfo.Category.empty()) CDInfo.Category = "misc";
  ++CDInfo.Revision;
  const std::int32_t result = db->WriteCDData(CDInfo);
  switch (result) {
    case -1: Status("Invalid arguments"); break;
    case -2: Status("Error creating the directory"); break;
    case -3: Status("Error creating the file"); break;
    case -4: Status("Error writing to file"); break;
    default: break;
  }
  return result;
}

std::int32_t TCddb::LoadFromLocalDB() {
  std::int32_t result = kCddbFailed;
  {
    const std::unique_ptr<TLocalCDDB> db = OpenLocalCDDB(*this);
    if (!db) return kCddbFailed;
    result = db->ReadCDData(CDInfo);
    switch (result) {
      case -1: Status("Invalid arguments"); break;
      case -2: Status("Couldn't find the file"); break;
      case -3: Status("Error reading file"); break;
      case -4: Status("The file is corrupt"); break;
      default: break;
    }
  }
  BuildEntry();
  return result;
}

std::int32_t TCddb::FindLocalMatches(TLocalMatchArray& Matches) {
  const std::unique_ptr<TLocalCDDB> db = OpenLocalCDDB(*this);
  if (!db) return kCddbFailed;
  const std::int32_t result = db->FindMatches(CDInfo, Matches);
  if (result == LOCAL_CDDB_OK) Status("Match(es) found from local CD database");
  if (result == LOCAL_CDDB_NO_MATCH) Status("No match(es) found from local CD database");
  return result;
}

}  // namespace vantrel
