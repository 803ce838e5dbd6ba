// The data of the CD database: one disc (TCDInfo, with its table of contents
// from the drive layer), the lists a CDDB server answers with (matches,
// entry lines, sites), the protocol states and the results of the client's
// calls. Qt-free; every text is UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/cdrom/CdRom.h"

namespace vantrel {

// How the client talks to the server: the CDDB line protocol over TCP, or HTTP.
enum class TServerType : std::uint8_t { CDDBP = 0, HTTP = 1 };
// "Submit-Mode: test" or "Submit-Mode: submit".
enum class TSubmissionType : std::uint8_t { TEST = 0, SUBMIT = 1 };

inline constexpr std::size_t kMaxTracks = 100;
inline constexpr std::size_t kMaxMatches = 100;
inline constexpr std::size_t kMaxEntryLines = 512;
inline constexpr std::size_t kMaxServers = 100;

// Lists are filled from index 0 without gaps; the first empty string ends one.
using TStringArray = std::array<std::string, kMaxTracks>;
using TMatchArray = std::array<std::string, kMaxMatches>;   // "category discid title" lines
using TEntryArray = std::array<std::string, kMaxEntryLines>;  // the lines of one database entry

struct TLocation {
  std::string Latitude;
  std::string Longitude;
  std::string Description;
};

// One site of a sites reply. The list ends at the first entry with an empty Addr.
struct TServer {
  std::string Addr;            // host name
  std::string AdditionalAddr;  // path of the CGI program ("/~cddb/cddb.cgi")
  TServerType ServerType = TServerType::CDDBP;
  std::int32_t Port = 0;
  TLocation Location;
};
using TServerArray = std::array<TServer, kMaxServers>;

// One match of the local CD database.
struct TMatch {
  std::string Category;
  std::string DiscID;
};
using TLocalMatchArray = std::array<TMatch, kMaxMatches>;

// The disc being handled.
struct TCDInfo {
  std::string DiscID;  // 8 hexadecimal digits
  std::string Artist;
  std::string Title;
  std::string Year;
  std::string Genre;
  std::string ExtendedData;    // may hold several lines
  TStringArray Tracks;         // index = track number - 1
  TStringArray ExtendedTracks;
  std::string Category;        // CDDB category ("rock", "misc", ...)
  std::int32_t Revision = 0;
  TTOC TOC;
};

// TCddb::State, the protocol state. The line mode passes through 0, 1, 2 and
// 15; both modes share the others.
namespace CddbState {
inline constexpr std::int32_t NoSession = -1;        // no line-mode session
inline constexpr std::int32_t Connected = 0;         // line mode: the server's banner is expected
inline constexpr std::int32_t HelloSent = 1;
inline constexpr std::int32_t LoggedIn = 2;
inline constexpr std::int32_t ExactMatch = 3;        // query reply 200
inline constexpr std::int32_t MatchesReceived = 4;   // query reply list ended by "."
inline constexpr std::int32_t QueryFailed = 5;       // no match, corrupt entry, no handshake, none chosen
inline constexpr std::int32_t QuerySent = 6;
inline constexpr std::int32_t SitesSent = 7;
inline constexpr std::int32_t SitesReceived = 8;
inline constexpr std::int32_t ReadSent = 11;
inline constexpr std::int32_t EntryRead = 12;        // read reply ended by "."
inline constexpr std::int32_t ReadFailed = 13;
inline constexpr std::int32_t Submitting = 14;       // stays after the submission
inline constexpr std::int32_t QuitSent = 15;
}  // namespace CddbState

// Results of the client's requests and local-database calls.
inline constexpr std::int32_t kCddbOk = 0;             // carried out (a submission: accepted by the server)
inline constexpr std::int32_t kCddbFailed = -1;        // refused before sending, or the transfer failed
inline constexpr std::int32_t kCddbSubmitRefused = -2;  // the server answered a submission with other than 200

// A status text, or a line sent or received.
using TStatusEvent = std::function<void(const std::string& text)>;
// The matches of a query reply (all 100 slots, empty after the last match).
// The handler sets rightOne to the index of the match to use, or -1 for none;
// it comes in as 0.
using TMatchEvent = std::function<void(const TMatchArray& matches, std::int32_t& rightOne)>;

}  // namespace vantrel
