// The CDDB reply handlers (query, read, sites) on arbitrary server bytes:
// they must never crash, keep every list gapless and within its bounds, and
// leave the state one of the protocol's values. The first byte picks what
// the match handler answers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cddb/CddbReplies.h"
#include "playlist/LineFile.h"
#include "tags/TagText.h"

namespace {

using namespace vantrel;

// Once one item is empty, the rest must be too: "a", "", "" passes, while "a", "", "b" aborts at
// "b". An empty list passes.
template <typename List, typename Empty>
void CheckGapless(const List& list, Empty isEmpty) {
  bool ended = false;
  for (const auto& item : list) {
    if (isEmpty(item)) ended = true;
    else if (ended) std::abort();
  }
}

void CheckSession(const CddbSession& s) {
  const auto emptyText = [](const std::string& t) { return t.empty(); };
  CheckGapless(s.Matches, emptyText);
  CheckGapless(s.EntryLines, emptyText);
  CheckGapless(s.Servers, [](const TServer& server) { return server.Addr.empty(); });
  for (const std::string& line : s.EntryLines)
    if (line.find_first_of("\r\n") != std::string::npos) std::abort();
  for (const TServer& server : s.Servers)
    if (server.Port < 0 || server.Port > 65535) std::abort();
  // The listed states share one break, so any other value of State falls to the default and
  // aborts.
  switch (s.State) {
    case CddbState::NoSession: case CddbState::ExactMatch: case CddbState::MatchesReceived:
    case CddbState::QueryFailed: case CddbState::QuerySent: case CddbState::SitesSent:
    case CddbState::SitesReceived: case CddbState::ReadSent: case CddbState::EntryRead:
    case CddbState::ReadFailed:
      break;
    default:
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte is read below, so empty input must leave here. A single byte still runs, with
  // no reply lines.
  if (size == 0) return 0;
  // Going through int8_t keeps the sign: byte 0xFF answers -1 and 0x02 answers 2, so out-of-range
  // and negative choices are both tried.
  const auto answer = static_cast<std::int32_t>(static_cast<std::int8_t>(data[0]));
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  using Handler = ReplyLine (*)(CddbSession&, std::string_view);
  const Handler handlers[] = {HandleQueryResponse, HandleReadResponse, HandleSitesResponse};
  // Runs parallel to handlers: entry h is the state in which handler h expects its reply. Keep
  // both orders alike.
  const std::int32_t sentStates[] = {CddbState::QuerySent, CddbState::ReadSent, CddbState::SitesSent};
  for (int h = 0; h < 3; ++h) {
    // Each handler gets a new session, so the same bytes test all three independently.
    CddbSession s;
    s.State = sentStates[h];
    s.CDInfo.TOC.TrackCount = 2;
    s.CDInfo.TOC.Tracks[0] = {0, 2, 0, 0, -1};
    s.CDInfo.TOC.Tracks[1] = {3, 30, 0, 0, -1};
    s.CDInfo.TOC.LeadOut = {6, 0, 0, 0, 0};
    s.OnMatch = [answer](const TMatchArray&, std::int32_t& rightOne) { rightOne = answer; };
    for (const std::string& raw : SplitTextLines(bytes)) {
      if (handlers[h](s, Latin1ToUtf8(raw)) == ReplyLine::ProtocolError) break;
    }
    // Also reached after a ProtocolError, so a session abandoned midway must satisfy the same
    // rules.
    CheckSession(s);
    if (Utf8Length(s.CDInfo.DiscID) > 8) std::abort();
  }
  return 0;
}
