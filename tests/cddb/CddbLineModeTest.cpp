// The line mode against the fake server speaking the CDDB line protocol:
// banners, hello replies, query then read, sites, quit, refusals and
// servers that go silent.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <functional>
#include <string>
#include <vector>

#include "FakeCddbServer.h"
#include "cddb/Cddb.h"

namespace vantrel {
namespace {

using cddb_test::CrLf;
using cddb_test::FakeCddbServer;
using cddb_test::FakeReply;
using Lines = std::vector<std::string>;

// Runs the event loop until done() or the deadline, then a little longer so
// that texts which should not come have their chance to.
// Without done(), it runs the loop for a fixed while (for cases that end in silence).
bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
  // The clock serves two ends: it bounds the wait at ms, and without done() it is itself the
  // condition, met after 700 ms. A caller that passes no done() therefore needs an ms above 700,
  // or the result is false.
  QElapsedTimer clock;
  clock.start();
  const auto reachedNow = [&] { return done ? done() : clock.elapsed() >= 700; };
  while (!reachedNow() && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // Asked once more after the loop, since the last pass of events may have met the condition just
  // as the deadline ran out. The result is fixed here, before the extra 60 ms, so a change during
  // those does not alter it.
  const bool reached = reachedNow();
  // The timer starts inside the body so that at least one more pass of events runs. The validity
  // test has to come first in the condition, because elapsed() has no defined value on a timer
  // that was not started.
  for (QElapsedTimer settle; !settle.isValid() || settle.elapsed() < 60;) {
    if (!settle.isValid()) settle.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return reached;
}

// The first two values of a position are minutes and seconds, at 75 frames a second. Track 1 at
// 0:02 gives offset 150, track 2 at 3:30 is 210 s and gives 15750, and the lead-out at 6:00 gives
// the 360 s at the end of the query command.
void ExampleDisc(TCddb& c) {
  c.CDInfo.TOC = TTOC{};
  c.CDInfo.TOC.TrackCount = 2;
  c.CDInfo.TOC.Tracks[0] = {0, 2, 0, 0, -1};
  c.CDInfo.TOC.Tracks[1] = {3, 30, 0, 0, -1};
  c.CDInfo.TOC.LeadOut = {6, 0, 0, 0, 0};
}

const std::string kHelloCommand = "cddb hello jo example.org vantap 1.2";
// The disc id is worked out from the example disc. The digits of the start seconds 2 and 210 add
// up to 2 + 3 = 5, hence 05; the playing time is 360 - 2 = 358 s, hence 0166 in hex; the last byte
// is the track count, 02.
const std::string kQueryCommand = "cddb query 05016602 2 150 15750 360";
// Fits just the cases whose banner is a 201 and whose "proto" is answered with a 201: the first
// text comes from the banner and the last from the protocol reply. A 200 banner gives "OK,
// read/write allowed" instead.
const Lines kHandshake = {"OK, read only", "Sending hello...", "Handshake successful", "Command OK"};

// The handshake's texts, then the case's own.
Lines AfterHandshake(Lines more) {
  more.insert(more.begin(), kHandshake.begin(), kHandshake.end());
  return more;
}

// The cases fill this struct by position, so a new field belongs at the end with a default, as
// check has; elsewhere it would shift the values of the whole table.
struct LineCase {
  const char* what;
  FakeReply banner;
  // The key is the beginning of a command: "cddb query" answers the full query line with its id
  // and offsets.
  std::vector<std::pair<std::string, FakeReply>> script;
  std::function<void(TCddb&)> act;
  std::function<bool(const TCddb&)> done;  // the case's end; none: it ends in silence
  std::int32_t state;
  Lines statuses;
  Lines commands;  // as the server received them
  std::function<void(const TCddb&, const Lines& exchanged)> check = nullptr;
};

// The 200 is not what the client reads in line mode. The code it acts on is the one at the start
// of the body, as the banners with 201 or 432 show.
FakeReply Say(std::string body) { return FakeReply{200, std::move(body)}; }

// The state is captured by value because the returned function is stored in a case and called long
// after this call has ended.
auto StateIs(std::int32_t state) {
  return [state](const TCddb& c) { return c.State == state; };
}

// Hello, then wait for the handshake to finish (its "proto 5" answered).
void LogIn(TCddb& c) {
  c.Hello();
  WaitFor([&] { return c.Handshaken; });
}

std::vector<LineCase> Cases() {
  const std::vector<std::pair<std::string, FakeReply>> loggedIn = {
      {"cddb hello", Say(CrLf({"200 Hello and welcome jo@example.org running vantap 1.2."}))},
      {"proto", Say(CrLf({"201 OK, CDDB protocol level now: 5"}))},
  };
  // Takes its argument by value and puts the login replies in front, so a case adds just the
  // replies for what it does after LogIn(). The reference to loggedIn is good as long as the
  // lambda is used inside Cases().
  auto with = [&loggedIn](std::vector<std::pair<std::string, FakeReply>> more) {
    more.insert(more.begin(), loggedIn.begin(), loggedIn.end());
    return more;
  };
  // In the scripted replies a true fourth value makes the server keep silent, and a true fifth
  // value makes it close the connection after the body. Expected texts and commands are compared
  // as whole lists, so an extra, missing or reordered one fails the case.
  return {
      {"banner 200 and hello 200: proto 5 follows the handshake", Say("200 fake ready\r\n"), loggedIn,
       [](TCddb& c) { c.Hello(); }, [](const TCddb& c) { return c.Handshaken; }, CddbState::LoggedIn,
       {"OK, read/write allowed", "Sending hello...", "Handshake successful", "Command OK"},
       {kHelloCommand, "proto 5"},
       [](const TCddb&, const Lines& exchanged) {
         // Sent lines are reported with their CR LF and received ones without, so the two
         // directions look different in this list.
         EXPECT_EQ(exchanged, (Lines{"200 fake ready", kHelloCommand + "\r\n",
                                     "200 Hello and welcome jo@example.org running vantap 1.2.", "proto 5\r\n",
                                     "201 OK, CDDB protocol level now: 5"}));
       }},
      {"banner 201", Say("201 fake ready, read only\r\n"), loggedIn, [](TCddb& c) { c.Hello(); },
       [](const TCddb& c) { return c.Handshaken; }, CddbState::LoggedIn, kHandshake, {kHelloCommand, "proto 5"}},
      {"banner 432", Say("432 Permission denied.\r\n"), loggedIn, [](TCddb& c) { c.Hello(); },
       StateIs(CddbState::NoSession), CddbState::NoSession, {"No connections allowed: permission denied"}, {}},
      {"banner 433", Say("433 Too many users.\r\n"), loggedIn, [](TCddb& c) { c.Hello(); },
       StateIs(CddbState::NoSession), CddbState::NoSession,
       {"No connections allowed: X users allowed, Y currently active"}, {}},
      {"banner 434", Say("434 Load too high.\r\n"), loggedIn, [](TCddb& c) { c.Hello(); },
       StateIs(CddbState::NoSession), CddbState::NoSession, {"No connections allowed: system load too high"}, {}},
      {"hello 402", Say("201 ready\r\n"),
       {{"cddb hello", Say("402 Already shook hands.\r\n")}, {"proto", Say("502 Protocol level already 5.\r\n")}},
       [](TCddb& c) { c.Hello(); }, [](const TCddb& c) { return c.Handshaken; }, CddbState::LoggedIn,
       {"OK, read only", "Sending hello...", "Already shook hands", ""}, {kHelloCommand, "proto 5"}},
      {"hello 431", Say("201 ready\r\n"), {{"cddb hello", Say("431 Handshake unsuccessful, closing connection.\r\n")}},
       [](TCddb& c) { c.Hello(); }, StateIs(CddbState::NoSession), CddbState::NoSession,
       {"OK, read only", "Sending hello...", "Handshake not successful, closing connection"}, {kHelloCommand}},
      {"hello answered with another code", Say("201 ready\r\n"), {{"cddb hello", Say("500 Syntax error.\r\n")}},
       [](TCddb& c) { c.Hello(); }, nullptr, CddbState::HelloSent,
       {"OK, read only", "Sending hello...", "Command syntax error, command unknown, command unimplemented"},
       {kHelloCommand}},
      {"query then read at once: the read waits for the query's reply", Say("201 ready\r\n"),
       with({{"cddb query", Say(CrLf({"211 Found inexact matches", "jazz 0a016602 A / B", "rock 0b016602 C / D", "."}))},
             {"cddb read", Say(CrLf({"210 jazz 0a016602", "# xmcd", "DTITLE=A / B", "TTITLE0=One", "."}))}}),
       [](TCddb& c) {
         // Query() and Read() follow each other without the event loop running between them, so
         // kCddbOk from Read() means accepted, not sent. The category and id it needs come from
         // the query's first match, hence "jazz 0a016602" in the command, and "Reading CD info"
         // appears after "Received matches".
         LogIn(c);
         EXPECT_EQ(c.Query(), kCddbOk);
         EXPECT_EQ(c.Read(), kCddbOk);
       },
       StateIs(CddbState::EntryRead), CddbState::EntryRead,
       AfterHandshake({"Querying CD", "Found inexact matches", "OK, receiving matches", "Received matches", "Reading CD info",
        "OK, CDDB database entry follows", "Entry read"}),
       {kHelloCommand, "proto 5", kQueryCommand, "cddb read jazz 0a016602"},
       [](const TCddb& c, const Lines&) {
         EXPECT_EQ(c.Matches[1], "rock 0b016602 C / D");
         // The 210 line is not kept: slot 0 holds "# xmcd" and slot 1 the DTITLE line, which puts
         // TTITLE0 in slot 2.
         EXPECT_EQ(c.EntryLines[2], "TTITLE0=One");
       }},
      {"query 200 then read", Say("201 ready\r\n"),
       with({{"cddb query", Say("200 rock 05016602 A / B\r\n")},
             {"cddb read", Say(CrLf({"210 rock 05016602", "DTITLE=A / B", "."}))}}),
       [](TCddb& c) {
         LogIn(c);
         c.Query();
         c.Read();
       },
       StateIs(CddbState::EntryRead), CddbState::EntryRead,
       AfterHandshake({"Querying CD", "Found exact match", "Reading CD info", "OK, CDDB database entry follows", "Entry read"}),
       {kHelloCommand, "proto 5", kQueryCommand, "cddb read rock 05016602"}},
      {"query 202: the waiting read is refused", Say("201 ready\r\n"),
       with({{"cddb query", Say("202 No match for disc ID 05016602.\r\n")}}),
       [](TCddb& c) {
         // Read() is called before the 202 arrives and has to wait. The reply then leaves no match
         // to read, so the refusal comes after "No match found" and no read command reaches the
         // server.
         LogIn(c);
         c.Query();
         c.Read();
       },
       StateIs(CddbState::QueryFailed), CddbState::QueryFailed,
       AfterHandshake({"Querying CD", "No match found", "Can't perform a CDDB READ without a successful CDDB QUERY!"}),
       {kHelloCommand, "proto 5", kQueryCommand}},
      {"query before any connection", Say("201 ready\r\n"), {},
       [](TCddb& c) {
         // Each refused call reports its own "Not connected" and opens no connection: the fixed
         // wait afterwards would otherwise bring in the banner's text.
         EXPECT_EQ(c.Query(), kCddbFailed);
         EXPECT_EQ(c.Read(), kCddbFailed);
         EXPECT_EQ(c.Quit(), kCddbFailed);
       },
       nullptr, CddbState::NoSession, {"Not connected", "Not connected", "Not connected"},
       {}},
      {"query before hello", Say("201 ready\r\n"), {},
       [](TCddb& c) {
         // The banner cannot have been handled yet, as no events have run since Connect(). That
         // makes the first Query() wait, and the WaitFor() below lets the banner arrive and the
         // delayed refusal happen before the second one.
         c.Connect();
         EXPECT_EQ(c.Query(), kCddbOk) << "waits for the banner, then is refused";
         WaitFor(nullptr);
         EXPECT_EQ(c.Query(), kCddbFailed) << "nothing to wait for: refused at once";
       },
       nullptr, CddbState::Connected, {"OK, read only", "Not logged in", "Not logged in"}, {}},
      {"sites", Say("201 ready\r\n"),
       {{"sites", Say(CrLf({"210 OK, site information follows", "a.example cddbp 8880 - N0 W0 First",
                            "b.example http 80 /~cddb/cddb.cgi N0 W0 Second", "."}))}},
       [](TCddb& c) { c.GetSites(); }, StateIs(CddbState::SitesReceived), CddbState::SitesReceived,
       {"OK, read only", "Getting sites...", "OK, receiving sites", "Got sites"}, {"sites"},
       [](const TCddb& c, const Lines&) {
         // The second site is checked because its type, HTTP, differs from the CDDBP that a
         // cleared slot holds. The case also shows that the site list needs no hello: "sites" is
         // the sole command.
         EXPECT_EQ(c.Servers[1].Addr, "b.example");
         EXPECT_EQ(c.Servers[1].ServerType, TServerType::HTTP);
       }},
      {"quit: the server's closing line ends the session", Say("201 ready\r\n"),
       with({{"quit", FakeReply{200, "230 fake Closing connection.  Goodbye.\r\n", 0, false, true}}}),
       [](TCddb& c) {
         LogIn(c);
         c.Quit();
       },
       StateIs(CddbState::NoSession), CddbState::NoSession, AfterHandshake({"Quitting", "Closing connection", "Connection closed"}),
       {kHelloCommand, "proto 5", "quit"},
       [](const TCddb& c, const Lines&) { EXPECT_FALSE(c.Handshaken); }},
      {"quit answered with CR line ends, the last line without one", Say("201 ready\r"),
       with({{"quit", FakeReply{200, "230 Goodbye.", 0, false, true}}}),
       [](TCddb& c) {
         // The 230 line has no line end, so it counts as complete only once the server closes. Its
         // text "Closing connection" must still come before "Connection closed".
         LogIn(c);
         c.Quit();
       },
       StateIs(CddbState::NoSession), CddbState::NoSession, AfterHandshake({"Quitting", "Closing connection", "Connection closed"}),
       {kHelloCommand, "proto 5", "quit"}},
      {"a server that closes during a session", Say("201 ready\r\n"),
       with({{"cddb query", FakeReply{200, "", 0, false, true}}}),
       [](TCddb& c) {
         LogIn(c);
         c.Query();
       },
       StateIs(CddbState::NoSession), CddbState::NoSession, AfterHandshake({"Querying CD", "Connection closed"}),
       {kHelloCommand, "proto 5", kQueryCommand}},
      {"a banner that never comes", FakeReply{200, "", 0, true}, {},
       [](TCddb& c) {
         // The timeout has to be set before Hello() and stay well under the 700 ms this case
         // waits, so that it runs out within that time. Without a banner the hello is not sent.
         c.RequestTimeoutMs = 300;
         c.Hello();
       },
       nullptr, CddbState::NoSession, {kTextNoAnswer}, {}},
      {"a reply that never comes", Say("201 ready\r\n"), with({{"cddb query", FakeReply{200, "", 0, true}}}),
       [](TCddb& c) {
         // The timeout is shortened after the login, so the handshake keeps the normal one. When
         // the query runs out of time the session ends and takes the waiting read with it: no text
         // and no command of the read appears.
         LogIn(c);
         c.RequestTimeoutMs = 300;
         c.Query();
         c.Read();
       },
       nullptr, CddbState::NoSession, AfterHandshake({"Querying CD", kTextNoAnswer}),
       {kHelloCommand, "proto 5", kQueryCommand}},
      {"a line without an end that grows too long", Say("201 ready\r\n"),
       with({{"cddb query", Say(std::string(1100000, 'x'))}}),
       [](TCddb& c) {
         // The reply is 1,100,000 characters with no line break. The client has to give up on the
         // unfinished line and end the session instead of collecting it further.
         LogIn(c);
         c.Query();
       },
       StateIs(CddbState::NoSession), CddbState::NoSession, AfterHandshake({"Querying CD", kTextLineTooLong}),
       {kHelloCommand, "proto 5", kQueryCommand}},
      {"a closed port", Say("201 ready\r\n"), {},
       [](TCddb& c) {
         // Port 0 lets the system pick a free port. Closing the probe again leaves a number on
         // which nothing listens, so the connection is refused.
         QTcpServer probe;
         probe.listen(QHostAddress::LocalHost, 0);
         c.ServerPort = std::to_string(probe.serverPort());
         probe.close();
         c.Hello();
       },
       nullptr, CddbState::NoSession, {kTextCantConnect}, {}},
      {"a port that is no number", Say("201 ready\r\n"), {},
       [](TCddb& c) {
         // The port must be a number as a whole; the leading 88 is not taken on its own. Hello()
         // fails at once, before a connection is tried.
         c.ServerPort = "88a0";
         EXPECT_EQ(c.Hello(), kCddbFailed);
       },
       nullptr, CddbState::NoSession, {kTextBadServerPort, "Not connected"}, {}},
      {"a line break in the e-mail address", Say("201 ready\r\n"), loggedIn,
       [](TCddb& c) {
         // In a line protocol the break would end the hello and make "quit" a second command. The
         // command is therefore not sent at all, while the connection stays up in state Connected.
         c.EmailUser = "jo@example.org\r\nquit";
         c.Hello();
       },
       nullptr, CddbState::Connected, {"OK, read only", kTextCommandLineBreak}, {}},
      {"a hostile category from the query's match", Say("201 ready\r\n"),
       with({{"cddb query", Say(CrLf({"211 close", "rock\x01quit 05016602 A", "."}))}}),
       [](TCddb& c) {
         // The category is the text up to the first space, here with a control character inside.
         // The match is stored as received, and the check comes when the read is built: the read
         // is refused and the state stays MatchesReceived.
         LogIn(c);
         c.Query();
         c.Read();
       },
       StateIs(CddbState::MatchesReceived), CddbState::MatchesReceived,
       AfterHandshake({"Querying CD", "Found inexact matches", "OK, receiving matches", "Received matches", kTextBadReadTarget}),
       {kHelloCommand, "proto 5", kQueryCommand}},
  };
}

TEST(CddbLineModeTest, TableOfCases) {
  for (const LineCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    // Server and client are new for each case, so no session, script or changed timeout carries
    // over to the next.
    FakeCddbServer server(FakeCddbServer::Mode::Line);
    server.Banner(c.banner);
    for (const auto& [key, reply] : c.script) server.Script(key, reply);
    TCddb client;
    client.ServerType = TServerType::CDDBP;
    client.ServerAddr = "127.0.0.1";
    client.ServerPort = std::to_string(server.Port());
    client.EmailUser = "jo@example.org";
    client.ClientName = "vantap";
    client.ClientVersion = "1.2";
    ExampleDisc(client);
    Lines statuses;
    Lines exchanged;
    // The handlers are attached before act() so that texts reported straight from a call, such as
    // "Not connected", are recorded too.
    client.OnStatusMessage = [&statuses](const std::string& text) { statuses.push_back(text); };
    client.OnDataExchange = [&exchanged](const std::string& text) { exchanged.push_back(text); };

    c.act(client);
    // An empty done is passed on as nullptr. Wrapped in the lambda it would look like a real
    // condition, and calling it would throw. A wait that runs out is not reported here but fails
    // in the comparisons below.
    WaitFor(c.done ? std::function<bool()>([&] { return c.done(client); }) : nullptr);
    EXPECT_EQ(client.State, c.state);
    EXPECT_EQ(statuses, c.statuses);
    EXPECT_EQ(server.Commands(), c.commands);
    if (c.check) c.check(client, exchanged);
  }
}

}  // namespace
}  // namespace vantrel
