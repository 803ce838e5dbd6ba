#include "cddb/Cddb.h"

namespace vantrel {

// The transports land with the requests; until then the client holds none.
class CddbHttpTransport {};
class CddbLineMode {};

TCddb::TCddb() {
  if (IsCDInterfaceAvailable()) {
    InternalTOCRetrieve = true;
    if (GetCDList(CDList) && CDList.Count > 0) {
      ReadTOC(CDList, 0, CDInfo.TOC);
      CDList.CurrentDrive = 0;
      currentDrivePath_ = CDList.Drives[0].DevicePath;
    }
  }
}

TCddb::~TCddb() = default;

void TCddb::SetNoteToUser(const std::string& text) {
  // Count characters, not bytes: never cut inside a UTF-8 sequence.
  std::size_t chars = 0, i = 0;
  for (; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (chars == kMaxNoteToUser) break;
      ++chars;
    }
  }
  noteToUser_ = text.substr(0, i);
}

void TCddb::GetServer(std::int32_t Index, TServer& Server) const {
  Server = Index >= 0 && static_cast<std::size_t>(Index) < Servers.size() ? Servers[Index] : TServer{};
}

// Seam: the local database library's ParseCDDBString turns EntryLines into CDInfo here.
std::int32_t TCddb::ParseEntry() { return kCddbFailed; }
// Seam: the local database library's CreateCDDBString turns CDInfo into EntryLines here.
std::int32_t TCddb::BuildEntry() { return kCddbFailed; }
// Seam: the local database library's WriteCDData stores CDInfo here.
std::int32_t TCddb::SaveToLocalDB() { return kCddbFailed; }
// Seam: the local database library's ReadCDData reads CDInfo by its disc id here, then BuildEntry.
std::int32_t TCddb::LoadFromLocalDB() { return kCddbFailed; }
// Seam: the local database library's FindMatches looks for CDInfo's disc here.
std::int32_t TCddb::FindLocalMatches(TLocalMatchArray& Matches) { return kCddbFailed; }

}  // namespace vantrel
