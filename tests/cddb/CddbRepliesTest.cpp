// The reply handlers on canned lines: which match is applied, what a site
// line holds, which entry lines are kept, and the bounds of the lists.
#include "cddb/CddbReplies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vantrel {
namespace {

// The attached handlers keep a pointer to this object, so it must not be moved or destroyed while
// the session can still report something.
struct Recorder {
  std::vector<std::string> statuses;
  int matchEvents = 0;
  std::int32_t answer = 0;  // what the match handler sets

  void Attach(CddbSession& s) {
    s.OnStatusMessage = [this](const std::string& text) { statuses.push_back(text); };
    s.OnMatch = [this](const TMatchArray&, std::int32_t& rightOne) {
      ++matchEvents;
      // The index goes in as 0, which means the first match is taken unless the handler changes
      // it.
      EXPECT_EQ(rightOne, 0);
      rightOne = answer;
    };
  }
};

// The handlers that need a disc id work it out from this table; for these positions it is
// 05016602. The test attaches its own recorder afterwards.
CddbSession WithExampleDisc() {
  CddbSession s;
  s.CDInfo.TOC.TrackCount = 2;
  s.CDInfo.TOC.Tracks[0] = {0, 2, 0, 0, -1};
  s.CDInfo.TOC.Tracks[1] = {3, 30, 0, 0, -1};
  s.CDInfo.TOC.LeadOut = {6, 0, 0, 0, 0};
  return s;
}

// The answer is an index into the stored matches. A value outside the list, -1 or 100, means no
// match and ends in QueryFailed; an empty slot inside the list, 5, still counts as a choice and
// empties category and id.
TEST(CddbRepliesTest, TheChosenMatchIsApplied) {
  const struct {
    const char* what;
    std::int32_t answer;
    std::int32_t state;
    const char* category;
    const char* discId;
  } cases[] = {
      {"first", 0, CddbState::MatchesReceived, "rock", "0a0b0c0d"},
      {"third, a short id", 2, CddbState::MatchesReceived, "jazz", "12"},
      {"none", -1, CddbState::QueryFailed, "kept", "kept"},
      {"past the list counts as none", 100, CddbState::QueryFailed, "kept", "kept"},
      {"an empty slot", 5, CddbState::MatchesReceived, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CddbSession s = WithExampleDisc();
    // Filled beforehand to tell "left alone" from "set to empty": a refused match must keep both
    // values.
    s.CDInfo.Category = s.CDInfo.DiscID = "kept";
    Recorder r;
    r.answer = c.answer;
    r.Attach(s);
    // Blank lines are handled but take no slot, so "jazz 12" lands in slot 2. The first match is
    // trimmed, and its id 0a0b0c0d1234 is cut to eight characters when applied; the short id 12 is
    // taken as it is.
    for (const char* line : {"211 Found inexact matches, list follows", "  rock 0a0b0c0d1234 Artist / Title  ",
                             "", "   ", "misc 11111111 Other / Disc", "jazz 12", "."})
      EXPECT_EQ(HandleQueryResponse(s, line), ReplyLine::Handled);
    // The handler is asked once, when the final dot has completed the list, not for each line.
    EXPECT_EQ(r.matchEvents, 1);
    EXPECT_EQ(s.Matches[0], "rock 0a0b0c0d1234 Artist / Title");
    EXPECT_EQ(s.Matches[2], "jazz 12");
    EXPECT_EQ(s.Matches[3], "");
    EXPECT_EQ(s.State, c.state);
    EXPECT_EQ(s.CDInfo.Category, c.category);
    EXPECT_EQ(s.CDInfo.DiscID, c.discId);
    EXPECT_EQ(r.statuses, (std::vector<std::string>{"Found inexact matches", "OK, receiving matches", "Received matches"}));
  }
}

TEST(CddbRepliesTest, ExactMatchTakesTheDiscIdOfTheTable) {
  CddbSession s = WithExampleDisc();
  Recorder r;
  r.Attach(s);
  // An old entry far down the list shows that a single exact match clears the other slots as well.
  s.Matches[7] = "stale";
  HandleQueryResponse(s, "200 newage ffffffff Someone / Something");
  EXPECT_EQ(s.State, CddbState::ExactMatch);
  EXPECT_EQ(s.Matches[0], "newage ffffffff Someone / Something");
  EXPECT_EQ(s.Matches[7], "");
  EXPECT_EQ(s.CDInfo.Category, "newage");
  // The id in the reply, ffffffff, stays in the stored match, but the session takes the one
  // computed from its table of contents.
  EXPECT_EQ(s.CDInfo.DiscID, "05016602");
  EXPECT_EQ(r.matchEvents, 1);

  CddbSession refused = WithExampleDisc();
  Recorder none;
  none.answer = -1;
  none.Attach(refused);
  HandleQueryResponse(refused, "200 newage ffffffff Someone / Something");
  // Unlike with a list of matches, turning down an exact match does not change the state to
  // QueryFailed; it just leaves the category unset.
  EXPECT_EQ(refused.State, CddbState::ExactMatch);
  EXPECT_EQ(refused.CDInfo.Category, "");
}

TEST(CddbRepliesTest, SiteLines) {
  CddbSession s;
  Recorder r;
  r.Attach(s);
  s.Servers[0].Addr = "stale.example";
  s.Servers[1].ServerType = TServerType::HTTP;  // an unknown protocol keeps the slot's
  // The description is the remainder of the line, so its double space and comma survive. The last
  // site has three words, and its missing fields stay empty.
  for (const char* line : {"210 OK, site list follows", "a.example http 80 /~cddb/cddb.cgi N000.00 W000.00 Random  server, here",
                           "b.example gopher 70 - S1 E2", "c.example CDDBP 8880", "."})
    EXPECT_EQ(HandleSitesResponse(s, line), ReplyLine::Handled);
  EXPECT_EQ(s.State, CddbState::SitesReceived);
  const TServer& a = s.Servers[0];
  EXPECT_EQ(a.Addr, "a.example");
  EXPECT_EQ(a.ServerType, TServerType::HTTP);
  EXPECT_EQ(a.Port, 80);
  EXPECT_EQ(a.AdditionalAddr, "/~cddb/cddb.cgi");
  EXPECT_EQ(a.Location.Latitude, "N000.00");
  EXPECT_EQ(a.Location.Longitude, "W000.00");
  EXPECT_EQ(a.Location.Description, "Random  server, here");
  EXPECT_EQ(s.Servers[1].Addr, "b.example");
  EXPECT_EQ(s.Servers[1].ServerType, TServerType::CDDBP) << "cleared by the 210 line";
  EXPECT_EQ(s.Servers[1].Location.Description, "");
  EXPECT_EQ(s.Servers[2].ServerType, TServerType::CDDBP);
  EXPECT_EQ(s.Servers[2].AdditionalAddr, "");
  // The closing dot ends the list and is not stored as a fourth site.
  EXPECT_EQ(s.Servers[3].Addr, "");
  EXPECT_EQ(r.statuses, (std::vector<std::string>{"OK, receiving sites", "Got sites"}));

  // Without the 210 line the list is not cleared: the slot's own protocol stays.
  CddbSession kept;
  kept.Servers[0].ServerType = TServerType::HTTP;
  HandleSitesResponse(kept, "d.example gopher 70");
  EXPECT_EQ(kept.Servers[0].ServerType, TServerType::HTTP);

  CddbSession bad;
  Recorder br;
  br.Attach(bad);
  // The port is checked before the slot is written, so a bad one leaves the address empty as well.
  EXPECT_EQ(HandleSitesResponse(bad, "e.example http abc /p"), ReplyLine::ProtocolError);
  EXPECT_EQ(bad.Servers[0].Addr, "") << "no half-filled site";
  EXPECT_EQ(br.statuses, std::vector<std::string>{kTextBadSitePort});
}

TEST(CddbRepliesTest, EntryLinesAreTheKeywordAndCommentLines) {
  CddbSession s;
  Recorder r;
  r.Attach(s);
  // Trailing blanks and tabs are cut off, while keywords with nothing after the equals sign are
  // kept, as they are part of the entry.
  const char* lines[] = {"210 rock 05016602 CD database entry follows", "# xmcd", "DISCID=05016602 ",
                         "DTITLE=A / B", "EXTD=", "TTITLE0=One\t", "PLAYORDER=", "."};
  for (const char* line : lines) EXPECT_EQ(HandleReadResponse(s, line), ReplyLine::Handled);
  EXPECT_EQ(s.State, CddbState::EntryRead);
  // Takes one slot more than the six lines expected, to show that neither the 210 line nor the dot
  // was stored.
  const std::vector<std::string> kept(s.EntryLines.begin(), s.EntryLines.begin() + 7);
  EXPECT_EQ(kept, (std::vector<std::string>{"# xmcd", "DISCID=05016602", "DTITLE=A / B", "EXTD=", "TTITLE0=One",
                                            "PLAYORDER=", ""}));

  // The entry is finished, so the next line is taken as the start of a new reply and has to begin
  // with a code.
  EXPECT_EQ(HandleReadResponse(s, "xyz"), ReplyLine::ProtocolError);
  EXPECT_EQ(s.State, CddbState::ReadFailed);
  EXPECT_EQ(r.statuses.back(), kTextNoReplyCode);
}

// Both lists hold 100 entries, slots 0 to 99. Of the 103 matches the last three are dropped with
// one notice between them.
TEST(CddbRepliesTest, FullListsDropTheRestAndSaySoOnce) {
  CddbSession s;
  Recorder r;
  r.Attach(s);
  HandleQueryResponse(s, "210 Found exact matches");
  for (int i = 0; i < 103; ++i) HandleQueryResponse(s, "rock " + std::to_string(10000000 + i) + " T");
  EXPECT_EQ(s.Matches[99], "rock 10000099 T");
  EXPECT_EQ(std::count(r.statuses.begin(), r.statuses.end(), kTextMatchesDropped), 1);
  // This 210 arrives with no dot before it, and still starts the list afresh. The 101 lines after
  // it overflow by one, which brings the count of notices to two.
  HandleQueryResponse(s, "210 Found exact matches");  // a new reply: said again when it overflows
  for (int i = 0; i < 101; ++i) HandleQueryResponse(s, "misc 1 T");
  EXPECT_EQ(std::count(r.statuses.begin(), r.statuses.end(), kTextMatchesDropped), 2);

  HandleSitesResponse(s, "210 ok");
  // The sites s0 to s99 fit; s100 and s101 are dropped and share one notice.
  for (int i = 0; i < 102; ++i) HandleSitesResponse(s, "s" + std::to_string(i) + " http 80 /p");
  EXPECT_EQ(s.Servers[99].Addr, "s99");
  EXPECT_EQ(std::count(r.statuses.begin(), r.statuses.end(), kTextSitesDropped), 1);
}

}  // namespace
}  // namespace vantrel
