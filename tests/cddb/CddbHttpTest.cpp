// The client's HTTP requests against the fake server, one table of cases:
// each reply code, list bounds, line ends, broken and hostile replies,
// transport failures, refusals, and what the server saw of a submission.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakeCddbServer.h"
#include "cddb/Cddb.h"
#include "cddb/CddbReplies.h"

namespace vantrel {
namespace {

using cddb_test::CrLf;
using cddb_test::FakeCddbServer;
using cddb_test::FakeReply;
using Lines = std::vector<std::string>;

// Last status expected whenever a GET brings no usable reply. An HTTP error code, a refused
// connection, a timeout, an abort and an oversized body share this one text, so those cases are
// told apart by elapsed time, request count or what was stored.
constexpr const char* kGetFailed = "CDDB Component Internal Error: THttpCli.Get failed";
constexpr const char* kPostFailed = "CDDB Component Internal Error: THttpCli.Post failed";

// Counts the local-database calls the client makes (the local database
// itself is not there: its library has tests of its own).
class WatchedCddb : public TCddb {
 public:
  // The read cases expect 1 once an entry has arrived and 0 when the reply held none. The override
  // returns success at once, so a read's result here depends on the HTTP exchange alone.
  int parsed = 0;
  std::int32_t ParseEntry() override {
    ++parsed;
    return kCddbOk;
  }
};

enum class Call { Query, Read, Sites, Submit };

// Maps a row's call to the client method, so that the one test body can run and time the four
// kinds of request alike.
std::int32_t Request(TCddb& c, Call call) {
  switch (call) {
    case Call::Query: return c.HttpQuery();
    case Call::Read: return c.HttpRead();
    case Call::Sites: return c.HttpGetSites();
    case Call::Submit: return c.HttpSubmit();
  }
  // Reached only for a value outside the enumeration, since the switch returns for its four
  // members.
  return -99;
}

// Filled by the client's callbacks during the request under test only. They are attached after a
// row's set-up has run, so an earlier request made there leaves no trace here.
struct Seen {
  Lines statuses;
  Lines exchanged;
  // Counts events, not matches: a list of three raises one, and so does a "202 No match" reply.
  int matchEvents = 0;
  int ticks = 0;  // of a 20 ms timer that runs while the request waits
  qint64 elapsedMs = 0;
};

// Gives the client a state in which each of the four calls can go ahead. A row's set-up then
// spoils or changes just the field its case is about.
void Configure(TCddb& c, const FakeCddbServer& server) {
  c.ServerType = TServerType::HTTP;
  c.ServerAddr = server.Address();
  // The query's greeting sends this address as two words, "jo example.org"; a submission sends it
  // whole in its User-Email header.
  c.EmailUser = "jo@example.org";
  c.ClientName = "vantap";
  c.ClientVersion = "1.2";
  // Long enough for the 400 ms slow reply. The abort case also leans on it: ending in under 2000
  // ms shows that the abort, not this limit, stopped the wait.
  c.RequestTimeoutMs = 3000;
  c.CDInfo.TOC = TTOC{};
  c.CDInfo.TOC.TrackCount = 2;
  // Starts at 0:02:00 and 3:30:00 with the lead-out at 6:00:00. The query cases expect these as
  // frame offsets, at 75 frames a second, and a total length in seconds.
  c.CDInfo.TOC.Tracks[0] = {0, 2, 0, 0, -1};
  c.CDInfo.TOC.Tracks[1] = {3, 30, 0, 0, -1};
  c.CDInfo.TOC.LeadOut = {6, 0, 0, 0, 0};
  // Set by hand so that read and submit cases need no query first.
  c.CDInfo.Category = "rock";
  // The id that belongs to the table above: the digits of 2 s and 210 s add up to 05, the 358 s
  // from the first track to the lead-out are 0166 in hex, and there are 02 tracks.
  c.CDInfo.DiscID = "05016602";
}

// Finds a port that refuses connections by letting the system pick a free one and then giving it
// up. This holds as long as no other program takes the port before the client tries it.
std::uint16_t ClosedPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  // Must be read before close(), because a server that no longer listens reports port 0.
  const std::uint16_t port = probe.serverPort();
  probe.close();
  return port;
}

// An empty string marks the end of the entry in the client's array, so whatever stands behind the
// first empty slot is not part of it.
Lines EntryLinesOf(const TCddb& c) {
  Lines lines;
  for (const std::string& line : c.EntryLines) {
    if (line.empty()) break;
    lines.push_back(line);
  }
  return lines;
}

// The HTTP code is 200 even when the body carries a CDDB error such as 403: the CDDB code is the
// first line of the body, and the two are handled separately by the client.
FakeReply Body(std::string body) { return FakeReply{200, std::move(body)}; }

// A complete read reply. Without the 210 line and the closing dot it holds titles + 3 entry lines,
// so Entry(12) gives 15 and Entry(510) gives 513.
std::string Entry(int titles) {
  Lines lines{"210 rock 05016602 CD database entry follows (until terminating `.')", "# xmcd", "DISCID=05016602",
              "DTITLE=Artist / Title"};
  // Keys count from 0 and the text from 1, so TTITLE11 reads "Track 12".
  for (int i = 0; i < titles; ++i) lines.push_back("TTITLE" + std::to_string(i) + "=Track " + std::to_string(i + 1));
  lines.push_back(".");
  return CrLf(lines);
}

// A list reply of any length whose rows can be told apart: row i has the id 10000000 + i, so the
// row in slot 99 must read 10000099.
std::string Matches(const char* head, int count) {
  Lines lines{head};
  for (int i = 0; i < count; ++i) lines.push_back("misc " + std::to_string(10000000 + i) + " Artist / Disc " + std::to_string(i));
  lines.push_back(".");
  return CrLf(lines);
}

// One row of the table. Rows are written by position, so a new field belongs at the end with a
// default, as whileWaiting has, or each row would have to change.
struct HttpCase {
  // Shown with each failure of the row, through the test's trace.
  const char* what;
  Call call;
  // Replies by command, in the order they are to be used; the same key may appear twice, as in the
  // read that first succeeds and then gets a 401. Left empty where no request is expected to get
  // through.
  std::vector<std::pair<std::string, FakeReply>> script;
  std::function<void(WatchedCddb&, FakeCddbServer&)> before;  // set-up; may run an earlier request
  // Tells whether the exchange worked, not whether the answer was good: a query answered with 403
  // still returns kCddbOk, and the state and statuses show the outcome.
  std::int32_t result;
  // After a failed GET this is the state from before the call, as the 404 row shows by starting
  // from EntryRead. A failed POST stays at Submitting.
  std::int32_t state;
  // The whole list in order, compared exactly, so one extra or missing message fails the row.
  Lines statuses;
  // May be null where result, state and statuses say enough.
  std::function<void(const WatchedCddb&, const Seen&, const FakeCddbServer&)> check;
  std::function<void(WatchedCddb&)> whileWaiting = nullptr;  // run once, at the first tick of the wait
};

// A classifier row: a query answered with one line whose code the query handler does not know.
HttpCase Classified(const char* line, std::int32_t state, const char* status) {
  // The line doubles as the row's name. Since only its pointer is kept there, it has to be a
  // literal or something else that outlives the table. Rows such as "430 closing" expect a status
  // beginning with a comma: the text is put together from two parts, and for that code the first
  // is empty.
  return {line, Call::Query, {{"cddb query", Body(CrLf({line}))}}, nullptr, kCddbOk, state, {"Querying CD", status},
          [](const WatchedCddb& c, const Seen& s, const FakeCddbServer&) {
            // A code that is no answer to a query must not be announced as a result, not even as
            // an empty one.
            EXPECT_EQ(s.matchEvents, 0);
            // A reply that closes the connection also ends the session, so the state and the
            // handshake flag have to agree.
            if (c.State == CddbState::NoSession) {
              EXPECT_FALSE(c.Handshaken);
            }
          },
          nullptr};
}

// For refusals: the client must stop before it sends or logs anything. The server's list and the
// exchange log are both looked at, as either alone could miss a half-done request.
auto NothingSent = [](const WatchedCddb&, const Seen& s, const FakeCddbServer& server) {
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_TRUE(s.exchanged.empty());
};

// Sets the read's target and nothing more; the row with an upper-case disc id uses it too and
// expects success. Both strings are captured by value because the returned function runs long
// after the arguments are gone.
auto ReadRefusedFor(std::string category, std::string discId) {
  return [category, discId](WatchedCddb& c, FakeCddbServer&) {
    c.CDInfo.Category = category;
    c.CDInfo.DiscID = discId;
  };
}

// Builds the table anew on each call. Rows within a group share a call: queries first, then
// transport failures, reads, sites and submissions.
std::vector<HttpCase> Cases() {
  const std::string entry12 = Entry(12);
  std::vector<HttpCase> cases = {
      {"query 200: one exact match", Call::Query, {{"cddb query", Body(CrLf({"200 jazz 05016602 Artist / Title"}))}},
       [](WatchedCddb& c, FakeCddbServer&) { c.CDInfo.Category = c.CDInfo.DiscID = "stale"; },
       kCddbOk, CddbState::ExactMatch, {"Querying CD", "Found exact match"},
       [](const WatchedCddb& c, const Seen& s, const FakeCddbServer& server) {
         // A single match given in the 200 line itself is announced just like a list.
         EXPECT_EQ(s.matchEvents, 1);
         // Stored without the reply code, in the same form as a row of a 210 or 211 list.
         EXPECT_EQ(c.Matches[0], "jazz 05016602 Artist / Title");
         // Set-up put "stale" into both fields, so these values can only come from the reply.
         EXPECT_EQ(c.CDInfo.Category, "jazz");
         EXPECT_EQ(c.CDInfo.DiscID, "05016602");
         // Fatal, because the next line takes the first request by index.
         ASSERT_EQ(server.Requests().size(), 1u);
         const auto& request = server.Requests()[0];
         EXPECT_EQ(request.method, "GET");
         EXPECT_EQ(request.path, "/~cddb/cddb.cgi");
         // Track count, the two offsets in frames, then the length in seconds: 2 s * 75 = 150, 210
         // s * 75 = 15750, and 360 s to the lead-out.
         EXPECT_EQ(request.params.at("cmd"), "cddb query 05016602 2 150 15750 360");
         EXPECT_EQ(request.params.at("hello"), "jo example.org vantap 1.2");
         EXPECT_EQ(request.params.at("proto"), "5");
         // These belong to a submission. Header() gives an empty string for one that was not sent.
         for (const char* header : {"Category", "Discid", "User-Email", "Submit-Mode", "X-Cddbd-Note"})
           EXPECT_EQ(request.Header(header), "") << "a GET carries no " << header;
         // One entry for the request and one for the single reply line.
         ASSERT_EQ(s.exchanged.size(), 2u);
         // The log shows the URL as it was encoded, with spaces as "+" and dots inside values as
         // %2E, while the server's params above hold the decoded text. The request entry ends in
         // CR LF; reply lines are logged without their line end.
         EXPECT_EQ(s.exchanged[0], "http://" + server.Address() +
                                       "/~cddb/cddb.cgi?cmd=cddb+query+05016602+2+150+15750+360"
                                       "&hello=jo+example%2Eorg+vantap+1%2E2&proto=5\r\n");
         EXPECT_EQ(s.exchanged[1], "200 jazz 05016602 Artist / Title");
       }},
      {"query 210: several exact matches", Call::Query,
       {{"cddb query", Body(CrLf({"210 Found exact matches, list follows (until terminating `.')",
                                  "rock 05016602 Artist / Title", "soundtrack 05016602 Other / Title", "."}))}},
       nullptr, kCddbOk, CddbState::MatchesReceived,
       {"Querying CD", "Found exact matches", "OK, receiving matches", "Received matches"},
       [](const WatchedCddb& c, const Seen& s, const FakeCddbServer&) {
         // One event for the whole list, after it has been stored.
         EXPECT_EQ(s.matchEvents, 1);
         EXPECT_EQ(c.Matches[1], "soundtrack 05016602 Other / Title");
         // The slot behind the last match stays empty, which marks the end of the list; the
         // closing dot is not stored as a match.
         EXPECT_EQ(c.Matches[2], "");
         // The first match is selected at once, so a read can follow without a further choice.
         EXPECT_EQ(c.CDInfo.Category, "rock");
       }},
      {"query 211: inexact matches", Call::Query,
       {{"cddb query", Body(CrLf({"211 Found inexact matches, list follows (until terminating `.')",
                                  "blues 0a016602 A / B", "folk 0b016602 C / D", "misc 0c016602 E / F", "."}))}},
       nullptr, kCddbOk, CddbState::MatchesReceived,
       {"Querying CD", "Found inexact matches", "OK, receiving matches", "Received matches"},
       [](const WatchedCddb& c, const Seen& s, const FakeCddbServer&) {
         EXPECT_EQ(s.matchEvents, 1);
         EXPECT_EQ(c.Matches[2], "misc 0c016602 E / F");
         EXPECT_EQ(c.CDInfo.Category, "blues");
         // With inexact matches the id is the match's own, not the disc's: 05016602 becomes
         // 0a016602, and a read would ask for the latter.
         EXPECT_EQ(c.CDInfo.DiscID, "0a016602");
       }},
      {"query 202: no match", Call::Query, {{"cddb query", Body(CrLf({"202 No match for disc ID 05016602."}))}},
       [](WatchedCddb& c, FakeCddbServer&) { c.Matches[0] = "stale"; }, kCddbOk, CddbState::QueryFailed,
       {"Querying CD", "No match found"},
       [](const WatchedCddb& c, const Seen& s, const FakeCddbServer&) {
         // The event also comes for "no match", so a listener learns that the query is over; the
         // empty first slot tells it that nothing was found.
         EXPECT_EQ(s.matchEvents, 1);
         EXPECT_EQ(c.Matches[0], "");
       }},
      {"query 403", Call::Query, {{"cddb query", Body(CrLf({"403 Database entry is corrupt."}))}}, nullptr, kCddbOk,
       CddbState::QueryFailed, {"Querying CD", "Database entry is corrupt"}, nullptr},
      {"query 409", Call::Query, {{"cddb query", Body(CrLf({"409 No handshake."}))}},
       [](WatchedCddb& c, FakeCddbServer&) { c.Handshaken = true; }, kCddbOk, CddbState::QueryFailed,
       {"Querying CD", "No handshake"},
       [](const WatchedCddb& c, const Seen&, const FakeCddbServer&) { EXPECT_FALSE(c.Handshaken); }},
      Classified("402 Server error.", CddbState::QuerySent, "Server error"),
      Classified("408 CGI environment error.", CddbState::QuerySent, "CGI environment error"),
      Classified("500 Unrecognized command.", CddbState::QuerySent,
                 "Command syntax error, command unknown, command unimplemented"),
      Classified("530 Server error, server timeout.", CddbState::NoSession, "Server error, server timeout"),
      Classified("100 hi", CddbState::QuerySent, "Informative message, ready for further commands"),
      Classified("112 hi", CddbState::QuerySent, "Informative message"),
      Classified("201 ok", CddbState::QuerySent, "Command OK"),
      Classified("220 go on", CddbState::QuerySent, "Command OK, more client-to-server input follows"),
      Classified("230 bye", CddbState::NoSession, "Command OK, connection will close"),
      Classified("310 more", CddbState::QuerySent, "Command OK so far, more server-to-client output follows"),
      Classified("401 what", CddbState::QuerySent, ""),
      Classified("430 closing", CddbState::NoSession, ", connection will close"),
      Classified("610 odd", CddbState::QuerySent, ", more server-to-client output follows"),
      {"query answered by an HTML page", Call::Query,
       {{"cddb query", Body("<html>\n<body>Moved</body>\n</html>\n")}}, nullptr, kCddbOk, CddbState::QuerySent,
       {"Querying CD"},
       [](const WatchedCddb&, const Seen& s, const FakeCddbServer&) { EXPECT_EQ(s.matchEvents, 0); }},
      {"query with CR line ends", Call::Query,
       {{"cddb query", Body("211 x\rrock 05016602 A / B\rjazz 05016602 C / D\r.\r")}}, nullptr, kCddbOk,
       CddbState::MatchesReceived, {"Querying CD", "Found inexact matches", "OK, receiving matches", "Received matches"},
       [](const WatchedCddb& c, const Seen&, const FakeCddbServer&) { EXPECT_EQ(c.Matches[1], "jazz 05016602 C / D"); }},
      {"query with LF line ends", Call::Query,
       {{"cddb query", Body("211 x\nrock 05016602 A / B\njazz 05016602 C / D\n.\n")}}, nullptr, kCddbOk,
       CddbState::MatchesReceived, {"Querying CD", "Found inexact matches", "OK, receiving matches", "Received matches"},
       [](const WatchedCddb& c, const Seen&, const FakeCddbServer&) { EXPECT_EQ(c.Matches[1], "jazz 05016602 C / D"); }},
      {"query whose final '.' has no line end", Call::Query,
       {{"cddb query", Body("211 x\r\nrock 05016602 A / B\r\n.")}}, nullptr, kCddbOk, CddbState::MatchesReceived,
       {"Querying CD", "Found inexact matches", "OK, receiving matches", "Received matches"}, nullptr},
      {"query with 101 matches", Call::Query, {{"cddb query", Body(Matches("210 exact", 101))}}, nullptr, kCddbOk,
       CddbState::MatchesReceived,
       {"Querying CD", "Found exact matches", "OK, receiving matches", kTextMatchesDropped, "Received matches"},
       [](const WatchedCddb& c, const Seen&, const FakeCddbServer&) {
         // The last of the 100 rows kept. The 101st has no slot: it is dropped with a status of
         // its own, and the query still counts as successful.
         EXPECT_EQ(c.Matches[99], "misc 10000099 Artist / Disc 99");
       }},
      {"query of a disc without a readable table", Call::Query, {},
       [](WatchedCddb& c, FakeCddbServer&) { c.CDInfo.TOC = TTOC{}; }, kCddbFailed, CddbState::NoSession,
       {"No CD in CD/DVD drive!"}, NothingSent},
      {"query to a CDDBP server", Call::Query, {},
       [](WatchedCddb& c, FakeCddbServer&) { c.ServerType = TServerType::CDDBP; }, kCddbFailed, CddbState::NoSession,
       {"Selected server not an HTTP server"}, NothingSent},
      {"HTTP 404", Call::Query, {{"cddb query", FakeReply{404, "<html>Not Found</html>\n"}}},
       [](WatchedCddb& c, FakeCddbServer&) { c.State = CddbState::EntryRead; }, kCddbFailed, CddbState::EntryRead,
       {"Querying CD", kGetFailed},
       [](const WatchedCddb&, const Seen& s, const FakeCddbServer& server) {
         // The request did reach the server, and it was not tried a second time.
         EXPECT_EQ(server.Requests().size(), 1u);
         // Only the URL was logged. The body of an HTTP error is not read as a CDDB reply.
         EXPECT_EQ(s.exchanged.size(), 1u) << "no reply line handled";
       }},
      {"HTTP 500", Call::Sites, {{"sites", FakeReply{500, CrLf({"210 OK", "a.example http 80 /p N W A", "."})}}},
       nullptr, kCddbFailed, CddbState::NoSession, {"Getting sites", kGetFailed},
       [](const WatchedCddb& c, const Seen&, const FakeCddbServer&) { EXPECT_EQ(c.Servers[0].Addr, ""); }},
      {"a closed port", Call::Query, {},
       [](WatchedCddb& c, FakeCddbServer&) { c.ServerAddr = "127.0.0.1:" + std::to_string(ClosedPort()); },
       kCddbFailed, CddbState::NoSession, {"Querying CD", kGetFailed}, nullptr},
      {"a server that never answers", Call::Query, {{"cddb query", FakeReply{200, "", 0, true}}},
       [](WatchedCddb& c, FakeCddbServer&) { c.RequestTimeoutMs = 300; }, kCddbFailed, CddbState::NoSession,
       {"Querying CD", kGetFailed},
       [](const WatchedCddb&, const Seen& s, const FakeCddbServer&) {
         // This row sets the limit to 300 ms. A much shorter time would mean the request failed
         // for some other reason; the 50 ms below the limit allow for coarse timers, and the wide
         // upper bound for a busy machine.
         EXPECT_GE(s.elapsedMs, 250);
         EXPECT_LT(s.elapsedMs, 5000);
       }},
      {"a slow reply: timers keep ticking, a second request is refused", Call::Query,
       {{"cddb query", FakeReply{200, CrLf({"200 rock 05016602 A / B"}), 400}}}, nullptr, kCddbOk,
       CddbState::ExactMatch, {"Querying CD", kTextBusy, "Found exact match"},
       [](const WatchedCddb& c, const Seen& s, const FakeCddbServer& server) {
         // The reply is held back 400 ms, room for about 20 ticks of 20 ms; 8 leaves slack. A wait
         // that blocked the event loop would give hardly any.
         EXPECT_GE(s.ticks, 8);
         // The sites request made during the wait was turned away before it reached the server.
         EXPECT_EQ(server.Requests().size(), 1u);
         // The flag has to be cleared when the request ends, or the client would refuse whatever
         // came next.
         EXPECT_FALSE(c.IsBusy());
       },
       [](WatchedCddb& c) {
         // Runs at the first tick, about 20 ms in, well before the reply is due.
         EXPECT_TRUE(c.IsBusy());
         // Refused with the busy status, which therefore stands between the two statuses of the
         // query. The waiting query goes on undisturbed and still ends in ExactMatch.
         EXPECT_EQ(c.HttpGetSites(), kCddbFailed);
       }},
      {"a reply longer than the client takes", Call::Query,
       {{"cddb query", Body(Matches("211 endless", 200000))}}, nullptr, kCddbFailed, CddbState::NoSession,
       {"Querying CD", kGetFailed},
       [](const WatchedCddb& c, const Seen& s, const FakeCddbServer&) {
         // The 200000 rows make about 7 MB. The reply is given up as a whole, so not even its
         // first 100 matches are kept.
         EXPECT_EQ(c.Matches[0], "");
         EXPECT_EQ(s.matchEvents, 0);
       }},
      {"a request aborted while it waits", Call::Query, {{"cddb query", FakeReply{200, "", 0, true}}}, nullptr,
       kCddbFailed, CddbState::NoSession, {"Querying CD", kGetFailed},
       [](const WatchedCddb&, const Seen& s, const FakeCddbServer&) { EXPECT_LT(s.elapsedMs, 2000); },
       [](WatchedCddb& c) { c.AbortRequest(); }},

      {"read 210: the entry", Call::Read, {{"cddb read", Body(entry12)}},
       [](WatchedCddb& c, FakeCddbServer&) { c.CDInfo.DiscID = " 05016602 "; }, kCddbOk, CddbState::EntryRead,
       {"Reading CD info", "OK, CDDB database entry follows", "Entry read"},
       [](const WatchedCddb& c, const Seen&, const FakeCddbServer& server) {
         EXPECT_EQ(c.parsed, 1);
         // Three head lines and twelve titles; neither the 210 line nor the closing dot is stored.
         EXPECT_EQ(EntryLinesOf(c).size(), 15u);
         EXPECT_EQ(c.EntryLines[14], "TTITLE11=Track 12");
         // Set-up put blanks around the disc id; they must be gone from the command.
         EXPECT_EQ(server.Requests().at(0).params.at("cmd"), "cddb read rock 05016602");
       }},
      {"read of an entry in ISO 8859-1", Call::Read,
       {{"cddb read", Body("210 rock 05016602\r\nDTITLE=Caf\xE9 / S\xF8ren\r\n.\r\n")}}, nullptr, kCddbOk,
       CddbState::EntryRead, {"Reading CD info", "OK, CDDB database entry follows", "Entry read"},
       [](const WatchedCddb& c, const Seen& s, const FakeCddbServer&) {
         // The server sends one byte per letter, and the client keeps its text in UTF-8: E9
         // becomes C3 A9 and F8 becomes C3 B8.
         EXPECT_EQ(c.EntryLines[0], "DTITLE=Caf\xC3\xA9 / S\xC3\xB8ren");
         // Entry 0 is the URL and 1 the reply line, so 2 is the first line of the entry. The log
         // gets the converted text too.
         EXPECT_EQ(s.exchanged[2], "DTITLE=Caf\xC3\xA9 / S\xC3\xB8ren");
       }},
      {"read of 513 entry lines", Call::Read, {{"cddb read", Body(Entry(510))}}, nullptr, kCddbOk,
       CddbState::EntryRead, {"Reading CD info", "OK, CDDB database entry follows", kTextEntryLinesDropped, "Entry read"},
       [](const WatchedCddb& c, const Seen&, const FakeCddbServer&) {
         EXPECT_EQ(c.EntryLines[511], "TTITLE508=Track 509");
         // A shortened entry is still parsed.
         EXPECT_EQ(c.parsed, 1);
       }},
      {"read 401 after a good read", Call::Read,
       {{"cddb read", Body(Entry(2))}, {"cddb read", Body(CrLf({"401 rock 05016602 No such CD entry in database."}))}},
       [](WatchedCddb& c, FakeCddbServer&) {
         // A failed ASSERT only leaves this function; the test body looks for it afterwards and
         // skips the rest of the row.
         ASSERT_EQ(c.HttpRead(), kCddbOk);
         // Makes sure there are old lines to lose, or the check after the 401 would prove nothing.
         ASSERT_EQ(c.EntryLines[0], "# xmcd");
       },
       kCddbOk, CddbState::ReadFailed, {"Reading CD info", "Specified CDDB entry not found"},
       [](const WatchedCddb& c, const Seen&, const FakeCddbServer&) {
         EXPECT_EQ(c.EntryLines[0], "") << "the previous disc's lines are gone";
         EXPECT_EQ(c.parsed, 1) << "parsed after the good read only";
       }},
      {"read 402", Call::Read, {{"cddb read", Body(CrLf({"402 Server error."}))}}, nullptr, kCddbOk,
       CddbState::ReadFailed, {"Reading CD info", "Server error"}, nullptr},
      {"read 403", Call::Read, {{"cddb read", Body(CrLf({"403 Database entry is corrupt."}))}}, nullptr, kCddbOk,
       CddbState::ReadFailed, {"Reading CD info", "Database entry is corrupt"}, nullptr},
      {"read 409", Call::Read, {{"cddb read", Body(CrLf({"409 No handshake."}))}},
       [](WatchedCddb& c, FakeCddbServer&) { c.Handshaken = true; }, kCddbOk, CddbState::ReadFailed,
       {"Reading CD info", "No handshake"},
       [](const WatchedCddb& c, const Seen&, const FakeCddbServer&) { EXPECT_FALSE(c.Handshaken); }},
      {"read answered by an HTML page", Call::Read,
       {{"cddb read", Body("<!DOCTYPE html>\r\n<html>\r\nTTITLE0=not an entry\r\n.\r\n")}}, nullptr, kCddbOk,
       CddbState::ReadFailed, {"Reading CD info", kTextNoReplyCode},
       [](const WatchedCddb& c, const Seen& s, const FakeCddbServer&) {
         // The page contains a line that looks like an entry line and a closing dot. Without a
         // reply code in front, neither may be taken for one.
         EXPECT_EQ(c.EntryLines[0], "");
         EXPECT_EQ(c.parsed, 0);
         // The URL and the first line of the page.
         EXPECT_EQ(s.exchanged.size(), 2u) << "the rest of the reply is not handled";
       }},
      {"read after a failed query", Call::Read, {},
       [](WatchedCddb& c, FakeCddbServer&) { c.State = CddbState::QueryFailed; }, kCddbFailed,
       CddbState::QueryFailed, {"Can't perform a CDDB READ without a successful CDDB QUERY!"}, NothingSent},
      {"read of a disc id in upper case", Call::Read, {{"cddb read", Body(Entry(1))}},
       ReadRefusedFor("rock", "05A166B2"), kCddbOk, CddbState::EntryRead,
       {"Reading CD info", "OK, CDDB database entry follows", "Entry read"},
       [](const WatchedCddb&, const Seen&, const FakeCddbServer& server) {
         // The id is accepted in either case but sent in lower case.
         EXPECT_EQ(server.Requests().at(0).params.at("cmd"), "cddb read rock 05a166b2");
       }},
      {"read of a category \"../x\"", Call::Read, {}, ReadRefusedFor("../x", "05016602"), kCddbFailed,
       CddbState::NoSession, {kTextBadReadTarget}, NothingSent},
      {"read of a category \"a&b\"", Call::Read, {}, ReadRefusedFor("a&b", "05016602"), kCddbFailed,
       CddbState::NoSession, {kTextBadReadTarget}, NothingSent},
      {"read of a category with a header in it", Call::Read, {}, ReadRefusedFor("rock\r\nX-Evil: 1", "05016602"),
       kCddbFailed, CddbState::NoSession, {kTextBadReadTarget}, NothingSent},
      {"read of a disc id \"../x\"", Call::Read, {}, ReadRefusedFor("rock", "../x"), kCddbFailed,
       CddbState::NoSession, {kTextBadReadTarget}, NothingSent},
      {"read of a disc id \"a&b=1234\"", Call::Read, {}, ReadRefusedFor("rock", "a&b=1234"), kCddbFailed,
       CddbState::NoSession, {kTextBadReadTarget}, NothingSent},
      {"read of a hostile match a server sent", Call::Read,
       {{"cddb query", Body(CrLf({"211 close", "rock/../../etc 05016602 Hostile / Match", "."}))}},
       [](WatchedCddb& c, FakeCddbServer&) { ASSERT_EQ(c.HttpQuery(), kCddbOk); }, kCddbFailed,
       CddbState::MatchesReceived, {kTextBadReadTarget},
       [](const WatchedCddb& c, const Seen&, const FakeCddbServer& server) {
         // The query keeps the category as the server sent it; the target is examined when the
         // read is asked for. That is why the query succeeds and the refusal comes one step later.
         EXPECT_EQ(c.CDInfo.Category, "rock/../../etc");
         EXPECT_EQ(server.Requests().size(), 1u) << "the query only";
       }},

      {"sites 210", Call::Sites,
       {{"sites", Body(CrLf({"210 OK, site information follows (until terminating `.')",
                             "a.example http 80 /~cddb/cddb.cgi N000.00 W000.00 First site",
                             "b.example cddbp 8880 - N001.00 W001.00 Second site", "."}))}},
       nullptr, kCddbOk, CddbState::SitesReceived, {"Getting sites", "OK, receiving sites", "Got sites"},
       [](const WatchedCddb& c, const Seen&, const FakeCddbServer& server) {
         TServer a, b, none;
         c.GetServer(0, a);
         c.GetServer(1, b);
         // No site was stored at this index, so the result must have an empty address.
         c.GetServer(100, none);
         EXPECT_EQ(a.ServerType, TServerType::HTTP);
         // Everything behind the two coordinates is the description, including its blanks.
         EXPECT_EQ(a.Location.Description, "First site");
         EXPECT_EQ(b.Port, 8880);
         // The protocol word of the line decides the type, so sites of both kinds can stand in one
         // list.
         EXPECT_EQ(b.ServerType, TServerType::CDDBP);
         EXPECT_EQ(none.Addr, "");
         EXPECT_EQ(server.Requests().at(0).params.at("cmd"), "sites");
       }},
      {"sites 401", Call::Sites, {{"sites", Body(CrLf({"401 No site information available."}))}}, nullptr, kCddbOk,
       CddbState::SitesSent, {"Getting sites", "No site information available"}, nullptr},
      {"a site line with port \"abc\"", Call::Sites,
       {{"sites", Body(CrLf({"210 OK", "good.example http 80 /~cddb/cddb.cgi N0 W0 Good",
                             "bad.example http abc /x N0 W0 Bad", "late.example http 80 /p N0 W0 Late", "."}))}},
       nullptr, kCddbOk, CddbState::SitesSent, {"Getting sites", "OK, receiving sites", kTextBadSitePort},
       [](const WatchedCddb& c, const Seen&, const FakeCddbServer&) {
         // Sites stored before the bad line remain.
         EXPECT_EQ(c.Servers[0].Addr, "good.example");
         // Reading stops at the bad port. Had it merely skipped that line, "late.example" would
         // stand in this slot; the state likewise stays at SitesSent instead of moving on to
         // SitesReceived.
         EXPECT_EQ(c.Servers[1].Addr, "");
       }},

      {"submission accepted: what the server saw", Call::Submit,
       {{"submit", Body(CrLf({"200 OK, submission has been sent."}))}},
       [](WatchedCddb& c, FakeCddbServer&) {
         // Has to be asked for: the rows that leave the type alone are sent as "test".
         c.SubmissionType = TSubmissionType::SUBMIT;
         c.SetNoteToUser("Submitted using Vantrel Audio Player v1.2");
         // Differs on purpose from the DISCID line of the entry below, to show which of the two
         // ends up in the Discid header.
         c.CDInfo.DiscID = "ffffffff";
         c.EntryLines[0] = "# xmcd";
         c.EntryLines[1] = "DISCID=05016602";
         // An accented e, which ISO 8859-1 has, and a euro sign, which it lacks.
         c.EntryLines[2] = "DTITLE=Caf\xC3\xA9 / \xE2\x82\xAC";
         // Ends the entry, so the line behind it must not be sent.
         c.EntryLines[3] = "";
         c.EntryLines[4] = "TTITLE9=after the end";
       },
       kCddbOk, CddbState::Submitting, {"Submitting CD info", "OK, submission has been sent."},
       [](const WatchedCddb&, const Seen& s, const FakeCddbServer& server) {
         ASSERT_EQ(server.Requests().size(), 1u);
         const auto& request = server.Requests()[0];
         EXPECT_EQ(request.method, "POST");
         EXPECT_EQ(request.target, "/~cddb/submit.cgi");
         // Back in ISO 8859-1, the accented e is the single byte E9 and the euro sign has become
         // "?". Each line ends in CR LF, and no closing dot follows.
         EXPECT_EQ(request.body, "# xmcd\r\nDISCID=05016602\r\nDTITLE=Caf\xE9 / ?\r\n");
         // Has to count the bytes after conversion: 8 + 17 + 17 = 42 here, where the UTF-8 text
         // would give 45.
         EXPECT_EQ(request.Header("Content-Length"), std::to_string(request.body.size()));
         // Order matters as well as content: the five submission headers must come directly behind
         // Content-Length, in the sequence listed below.
         const Lines names = request.HeaderNames();
         const auto length = std::find(names.begin(), names.end(), "Content-Length");
         ASSERT_NE(length, names.end());
         EXPECT_EQ(Lines(length + 1, std::min(length + 6, names.end())),
                   (Lines{"Category", "Discid", "User-Email", "Submit-Mode", "X-Cddbd-Note"}));
         EXPECT_EQ(request.Header("Category"), "rock");
         // Taken from the entry's DISCID line, not from the "ffffffff" in CDInfo.
         EXPECT_EQ(request.Header("Discid"), "05016602");
         EXPECT_EQ(request.Header("User-Email"), "jo@example.org");
         EXPECT_EQ(request.Header("Submit-Mode"), "submit");
         EXPECT_EQ(request.Header("X-Cddbd-Note"), "Submitted using Vantrel Audio Player v1.2");
         // Only the address is logged for a submission.
         EXPECT_EQ(s.exchanged.at(0), "http://" + server.Address() + "/~cddb/submit.cgi\r\n");
       }},
      {"test submission refused: 500", Call::Submit,
       {{"submit", Body(CrLf({"500 Missing required header information."}))}},
       [](WatchedCddb& c, FakeCddbServer&) { c.EntryLines[0] = "# xmcd"; }, kCddbSubmitRefused,
       CddbState::Submitting, {"Test-submitting CD info", "Missing required header information.", kTextSubmitRefused},
       [](const WatchedCddb&, const Seen&, const FakeCddbServer& server) {
         EXPECT_EQ(server.Requests().at(0).Header("Submit-Mode"), "test");
         EXPECT_EQ(server.Requests().at(0).Header("X-Cddbd-Note"), "") << "no built-in note";
       }},
      {"submission refused: 501", Call::Submit, {{"submit", Body(CrLf({"501 Invalid header information."}))}},
       nullptr, kCddbSubmitRefused, CddbState::Submitting,
       {"Test-submitting CD info", "Invalid header information.", kTextSubmitRefused}, nullptr},
      {"submission answered by an HTML page", Call::Submit, {{"submit", Body("<html>thanks</html>\n")}}, nullptr,
       kCddbSubmitRefused, CddbState::Submitting, {"Test-submitting CD info", kTextNoReplyCode, kTextSubmitRefused},
       nullptr},
      {"submission POST failing", Call::Submit, {{"submit", FakeReply{404, "no"}}}, nullptr, kCddbFailed,
       CddbState::Submitting, {"Test-submitting CD info", kPostFailed}, nullptr},
      {"submission to a CDDBP server", Call::Submit, {},
       [](WatchedCddb& c, FakeCddbServer&) { c.ServerType = TServerType::CDDBP; }, kCddbFailed,
       CddbState::NoSession, {"Selected server not an HTTP server"}, NothingSent},
      {"submission without the user's e-mail", Call::Submit, {},
       [](WatchedCddb& c, FakeCddbServer&) { c.EmailUser = "  "; }, kCddbFailed, CddbState::NoSession,
       {kTextNoEmail}, NothingSent},
      {"submission with a header in the category", Call::Submit, {},
       [](WatchedCddb& c, FakeCddbServer&) { c.CDInfo.Category = "rock\r\nX-Evil: 1"; }, kCddbFailed,
       CddbState::NoSession, {kTextHeaderLineBreak}, NothingSent},
      {"submission with a line break in the e-mail", Call::Submit, {},
       [](WatchedCddb& c, FakeCddbServer&) { c.EmailUser = "jo@example.org\nX-Evil: 1"; }, kCddbFailed,
       CddbState::NoSession, {kTextHeaderLineBreak}, NothingSent},
      {"submission with a line break in the note", Call::Submit, {},
       [](WatchedCddb& c, FakeCddbServer&) { c.SetNoteToUser("note\rX-Evil: 1"); }, kCddbFailed,
       CddbState::NoSession, {kTextHeaderLineBreak}, NothingSent},
  };
  return cases;
}

TEST(CddbHttpTest, TableOfCases) {
  for (const HttpCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    // A fresh server and client for each row, so that no request, unused reply or state carries
    // over.
    FakeCddbServer server;
    for (const auto& [key, reply] : c.script) server.Script(key, reply);
    WatchedCddb client;
    Configure(client, server);
    // Runs before the callbacks are attached, so that statuses of an earlier request do not mix
    // with those of the tested one.
    if (c.before) c.before(client, server);
    // Catches an ASSERT that failed inside the set-up, which could not leave the loop by itself.
    if (::testing::Test::HasFatalFailure()) continue;

    Seen seen;
    client.OnStatusMessage = [&seen](const std::string& text) { seen.statuses.push_back(text); };
    client.OnDataExchange = [&seen](const std::string& text) { seen.exchanged.push_back(text); };
    client.OnMatch = [&seen](const TMatchArray&, std::int32_t&) { ++seen.matchEvents; };
    QTimer ticker;
    ticker.setInterval(20);
    // Fires only while the request lets the event loop run. The tick count thus measures whether
    // the wait blocks, and the first tick is a moment when the request is certainly under way.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      if (++seen.ticks == 1 && c.whileWaiting) c.whileWaiting(client);
    });
    ticker.start();
    QElapsedTimer clock;
    clock.start();
    // Returns only when the request is over; the ticker and the row's whileWaiting function run
    // inside this call.
    const std::int32_t result = Request(client, c.call);
    seen.elapsedMs = clock.elapsed();
    ticker.stop();

    EXPECT_EQ(result, c.result);
    EXPECT_EQ(client.State, c.state);
    EXPECT_EQ(seen.statuses, c.statuses);
    if (c.check) c.check(client, seen, server);
  }
}

// The program may close while a request waits (a timer or a signal ends it):
// the request returns failed and touches nothing of the destroyed client.
TEST(CddbHttpTest, ClientDestroyedWhileARequestWaits) {
  FakeCddbServer server;
  server.Script("cddb query", FakeReply{200, "", 0, true});
  // On the heap, so that the timer below can destroy it in the middle of its own request.
  auto* client = new TCddb;
  Configure(*client, server);
  // Fires from the event loop that the request runs while it waits. The pointer is captured by
  // reference so that the test can see afterwards that this happened.
  QTimer::singleShot(50, [&client] {
    delete client;
    client = nullptr;
  });
  // By the time the call returns, its object is gone: once the wait is over, the method may only
  // use what it holds itself, not a member.
  EXPECT_EQ(client->HttpQuery(), kCddbFailed);
  // Shows that the deletion took place during the request. If the query had failed at once, the
  // pointer would still be set.
  EXPECT_EQ(client, nullptr);
}

}  // namespace
}  // namespace vantrel
