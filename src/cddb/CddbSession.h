// What a CDDB server's replies change, shared by the HTTP requests and the
// line mode: the protocol state, the disc, the lists of the last replies and
// the three events. The reply handlers (CddbReplies.h) work on this alone, so
// they are tested from canned text without a network. Qt-free; main thread.
#pragma once

#include <cstdint>
#include <string>

#include "cddb/CddbTypes.h"

namespace vantrel {

struct CddbSession {
  // Events, each raised only when assigned, on the main thread, inside the
  // call that sends the request or handles the reply.
  TStatusEvent OnStatusMessage;  // every status text
  TStatusEvent OnDataExchange;   // each request sent (a URL or command, with CR LF) and each reply line
  TMatchEvent OnMatch;           // the matches of a query reply

  bool Handshaken = false;  // a line-mode session is logged in
  TCDInfo CDInfo;
  TMatchArray Matches;     // match lines of the last query reply
  TEntryArray EntryLines;  // one database entry: read from a server, or built for submission and local storage
  std::int32_t State = CddbState::NoSession;
  TServerArray Servers;  // sites of the last sites reply

  // Set when a full list dropped a line, so that it is said once a reply.
  bool matchesCut = false;
  bool entryLinesCut = false;
  bool serversCut = false;
  void BeginReply() { matchesCut = entryLinesCut = serversCut = false; }

  void Status(const std::string& text) const {
    if (OnStatusMessage) OnStatusMessage(text);
  }
  void DataExchange(const std::string& text) const {
    if (OnDataExchange) OnDataExchange(text);
  }
};

}  // namespace vantrel
