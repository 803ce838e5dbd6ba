/*
 * Interprets reply lines by their first characters and writes the outcome into the CddbSession
 * passed in, which holds what has to last between calls. The query, read and sites handlers take a
 * longer reply line by line: a 210 code empties the list, later lines fill it, and a line starting
 * with a dot sets the final state. Codes that the query, read, banner and hello handlers do not
 * know go to HandleResponseCode, which can end the session.
 */
#include "cddb/CddbReplies.h"

#include <cstdint>

#include "cddb/CddbText.h"
#include "cddb/DiscId.h"
#include "tags/TagText.h"

namespace vantrel {
namespace {

void EndSession(CddbSession& s) {
  s.State = CddbState::NoSession;
  s.Handshaken = false;
}

bool StartsWith(std::string_view line, std::string_view code) { return line.substr(0, code.size()) == code; }

// Stores text in the first empty slot; a full list drops it and says so once.
// Lists have no gaps, so a filled last slot means full: a long hostile reply
// costs one test per line.
template <typename List>
void Append(CddbSession& s, List& list, std::string text, bool& cut, const char* droppedText) {
  // An empty string marks a free slot, so text must not be empty; the callers pass only lines that
  // still have characters after trimming.
  if (list.back().empty()) {
    for (std::string& slot : list) {
      if (slot.empty()) {
        slot = std::move(text);
        return;
      }
    }
  }
  if (!cut) {
    cut = true;
    s.Status(droppedText);
  }
}

void ClearMatches(CddbSession& s) {
  s.Matches.fill(std::string());
  s.matchesCut = false;
}

// OnMatch with rightOne coming in as 0; an answer outside the list counts as none.
std::int32_t AskForMatch(CddbSession& s) {
  // With no OnMatch assigned, 0 stands and the first match is taken.
  std::int32_t rightOne = 0;
  if (s.OnMatch) s.OnMatch(s.Matches, rightOne);
  if (rightOne < 0 || static_cast<std::size_t>(rightOne) >= s.Matches.size()) return -1;
  return rightOne;
}

}  // namespace

ReplyLine HandleResponseCode(CddbSession& s, std::string_view line) {
  int code = 0;
  if (!ReplyCode(line, code)) {
    s.Status(kTextNoReplyCode);
    return ReplyLine::ProtocolError;
  }
  // These codes have texts of their own and must be caught before the digit split below, where
  // 402, for one, would match no case and lose its text.
  switch (code) {
    case 402:
      s.Status("Server error");
      return ReplyLine::Handled;
    case 408:
      s.Status("CGI environment error");
      return ReplyLine::Handled;
    case 500:
      s.Status("Command syntax error, command unknown, command unimplemented");
      return ReplyLine::Handled;
    case 530:
      s.Status("Server error, server timeout");
      EndSession(s);
      return ReplyLine::Handled;
    default:
      break;
  }
  const int hundreds = code / 100;
  std::string text = hundreds == 1 ? "Informative message" : hundreds == 2 ? "Command OK" : hundreds == 3 ? "Command OK so far" : "";
  bool closes = false;
  // The hundreds digit picks the opening and the last two digits the ending: 210 splits into 2 and
  // 10, "Command OK, more server-to-client output follows", while 230 splits into 2 and 30 and
  // also ends the session.
  switch (code - 100 * hundreds) {
    case 0: text += ", ready for further commands"; break;
    case 10: text += ", more server-to-client output follows"; break;
    case 20: text += ", more client-to-server input follows"; break;
    case 30:
      text += ", connection will close";
      closes = true;
      break;
    default: break;
  }
  s.Status(text);
  if (closes) EndSession(s);
  return ReplyLine::Handled;
}

ReplyLine HandleQueryResponse(CddbSession& s, std::string_view line) {
  if (StartsWith(line, "200")) {
    s.State = CddbState::ExactMatch;
    s.Status("Found exact match");
    ClearMatches(s);
    s.Matches[0] = TrimControls(DropChars(line, 4));
    if (AskForMatch(s) != -1) {
      s.CDInfo.Category = Word(s.Matches[0]);
      // Computed from the disc's own TOC; the id in the reply line is not used here, unlike after
      // a list of matches.
      s.CDInfo.DiscID = DiscIdUpper(CalcDiscID(s.CDInfo.TOC));
    }
  } else if (StartsWith(line, "210") || StartsWith(line, "211")) {
    s.Status(line[2] == '0' ? "Found exact matches" : "Found inexact matches");
    s.Status("OK, receiving matches");
    ClearMatches(s);
  } else if (StartsWith(line, "202")) {
    s.State = CddbState::QueryFailed;
    s.Status("No match found");
    ClearMatches(s);
    // OnMatch still runs, with an emptied list, and its answer is ignored.
    AskForMatch(s);
  } else if (StartsWith(line, "403")) {
    s.State = CddbState::QueryFailed;
    s.Status("Database entry is corrupt");
  } else if (StartsWith(line, "409")) {
    s.State = CddbState::QueryFailed;
    s.Status("No handshake");
    s.Handshaken = false;
  } else if (!line.empty() && line[0] >= '0' && line[0] <= '9') {
    // A line opening with a digit is never stored as a match. State stays as it was unless the
    // generic handler ends the session.
    return HandleResponseCode(s, line);
  } else if (!line.empty() && line[0] == '.') {
    s.State = CddbState::MatchesReceived;
    s.Status("Received matches");
    const std::int32_t chosen = AskForMatch(s);
    if (chosen == -1) {
      s.State = CddbState::QueryFailed;
    } else {
      const std::string& match = s.Matches[chosen];
      s.CDInfo.Category = Word(match);
      // In "rock 9a0b1c0d Title" the blank is at 4, so the eight characters from 5 on, "9a0b1c0d",
      // are the disc id. A match without a blank leaves the id empty.
      const std::size_t blank = match.find(' ');
      s.CDInfo.DiscID = blank == std::string::npos ? std::string() : Utf8Left(std::string_view(match).substr(blank + 1), 8);
    }
  } else {
    std::string match = TrimControls(line);
    if (!match.empty()) Append(s, s.Matches, std::move(match), s.matchesCut, kTextMatchesDropped);
  }
  return ReplyLine::Handled;
}

ReplyLine HandleReadResponse(CddbSession& s, std::string_view line) {
  static constexpr std::pair<const char*, const char*> kFailures[] = {
      {"401", "Specified CDDB entry not found"},
      {"402", "Server error"},
      {"403", "Database entry is corrupt"},
      {"409", "No handshake"},
  };
  if (StartsWith(line, "210")) {
    s.Status("OK, CDDB database entry follows");
    // Emptied only on this code, so a read that fails with one of the codes below leaves the
    // earlier entry in place.
    s.EntryLines.fill(std::string());
    s.entryLinesCut = false;
    return ReplyLine::Handled;
  }
  for (const auto& [code, text] : kFailures) {
    if (StartsWith(line, code)) {
      s.State = CddbState::ReadFailed;
      s.Status(text);
      if (StartsWith(line, "409")) s.Handshaken = false;
      return ReplyLine::Handled;
    }
  }
  const char first = line.empty() ? '\0' : line[0];
  if (first == '.') {
    s.State = CddbState::EntryRead;
    s.Status("Entry read");
  } else if (first == '#' || first == 'T' || first == 'D' || first == 'E' || first == 'P') {
    Append(s, s.EntryLines, TrimControls(line), s.entryLinesCut, kTextEntryLinesDropped);
  } else {
    // Set before the generic handler runs, because a code such as 530 then replaces it with
    // NoSession. An empty line also lands here and, having no code, returns ProtocolError.
    s.State = CddbState::ReadFailed;
    return HandleResponseCode(s, line);
  }
  return ReplyLine::Handled;
}

ReplyLine HandleSitesResponse(CddbSession& s, std::string_view line) {
  if (!line.empty() && line[0] == '.') {
    s.State = CddbState::SitesReceived;
    s.Status("Got sites");
    return ReplyLine::Handled;
  }
  if (StartsWith(line, "210")) {
    s.Status("OK, receiving sites");
    s.Servers.fill(TServer{});
    s.serversCut = false;
    return ReplyLine::Handled;
  }
  if (StartsWith(line, "401")) {
    s.Status("No site information available");
    return ReplyLine::Handled;
  }
  // host protocol port path latitude longitude description
  TServer site;
  // Each Rest drops one word, so the fields must be taken in wire order: "a http 80 /p N1 W2 Big
  // City" gives Addr "a", port 80, AdditionalAddr "/p", latitude "N1", longitude "W2" and the
  // description "Big City" with its blank.
  site.Addr = Word(line);
  std::string rest = Rest(line);
  const std::string protocol = AsciiLower(Word(rest));
  rest = Rest(rest);
  if (protocol == "http") site.ServerType = TServerType::HTTP;
  // A bad port returns before a slot is touched, so the sites stored so far stay.
  if (!ParsePort(Word(rest), site.Port)) {
    s.Status(kTextBadSitePort);
    return ReplyLine::ProtocolError;
  }
  rest = Rest(rest);
  site.AdditionalAddr = Word(rest);
  rest = Rest(rest);
  site.Location.Latitude = Word(rest);
  rest = Rest(rest);
  site.Location.Longitude = Word(rest);
  site.Location.Description = Rest(rest);
  for (TServer& slot : s.Servers) {
    if (!s.Servers.back().Addr.empty()) break;
    if (slot.Addr.empty()) {
      // The slot keeps its protocol when the line names neither known one.
      if (protocol != "http" && protocol != "cddbp") site.ServerType = slot.ServerType;
      slot = std::move(site);
      return ReplyLine::Handled;
    }
  }
  if (!s.serversCut) {
    s.serversCut = true;
    s.Status(kTextSitesDropped);
  }
  return ReplyLine::Handled;
}

ReplyLine HandleSubmitResponse(CddbSession& s, std::string_view line, int& code) {
  // code is written only when the line has one, so a caller that reads it after a ProtocolError
  // must have initialised it. Codes other than the three below are returned without a status text.
  if (!ReplyCode(line, code)) {
    s.Status(kTextNoReplyCode);
    return ReplyLine::ProtocolError;
  }
  if (code == 200) s.Status("OK, submission has been sent.");
  if (code == 500) s.Status("Missing required header information.");
  if (code == 501) s.Status("Invalid header information.");
  return ReplyLine::Handled;
}

ReplyLine HandleBanner(CddbSession& s, std::string_view line) {
  if (StartsWith(line, "200") || StartsWith(line, "201")) {
    s.Status(line[2] == '0' ? "OK, read/write allowed" : "OK, read only");
    // The flag stays false until HandleHelloResponse sees the hello accepted.
    s.Handshaken = false;
    return ReplyLine::Handled;
  }
  static constexpr std::pair<const char*, const char*> kRefusals[] = {
      {"432", "No connections allowed: permission denied"},
      {"433", "No connections allowed: X users allowed, Y currently active"},
      {"434", "No connections allowed: system load too high"},
  };
  for (const auto& [code, text] : kRefusals) {
    if (StartsWith(line, code)) {
      s.Status(text);
      EndSession(s);
      return ReplyLine::Handled;
    }
  }
  return HandleResponseCode(s, line);
}

ReplyLine HandleHelloResponse(CddbSession& s, std::string_view line) {
  // 402 must be tested before HandleResponseCode, which would report a server error; in reply to
  // hello it counts as logged in, just like 200.
  if (StartsWith(line, "200") || StartsWith(line, "402")) {
    s.Status(line[0] == '2' ? "Handshake successful" : "Already shook hands");
    s.State = CddbState::LoggedIn;
    s.Handshaken = true;
    return ReplyLine::Handled;
  }
  if (StartsWith(line, "431")) {
    s.Status("Handshake not successful, closing connection");
    EndSession(s);
    return ReplyLine::Handled;
  }
  return HandleResponseCode(s, line);
}

}  // namespace vantrel
