// The handlers of a CDDB server's reply lines, one line at a time, shared by
// the HTTP requests and the line mode. Each changes the session's state and
// lists and reports through its events. Lines come in decoded (UTF-8) and
// without their line end. Qt-free.
#pragma once

#include <string>
#include <string_view>

#include "cddb/CddbSession.h"

namespace vantrel {

enum class ReplyLine {
  Handled,
  // The line needed a numeric code (or a site line a numeric port) and had
  // none. It was reported; the rest of that reply is not handled.
  ProtocolError,
};

inline constexpr const char* kTextNoReplyCode = "Protocol error: a server reply line has no numeric code";
inline constexpr const char* kTextBadSitePort = "Protocol error: a site's port is not a number";
inline constexpr const char* kTextMatchesDropped = "More than 100 matches: the others were dropped";
inline constexpr const char* kTextEntryLinesDropped = "More than 512 entry lines: the others were dropped";
inline constexpr const char* kTextSitesDropped = "More than 100 sites: the others were dropped";

// The generic classifier, for codes a handler does not know.
ReplyLine HandleResponseCode(CddbSession& s, std::string_view line);

ReplyLine HandleQueryResponse(CddbSession& s, std::string_view line);
ReplyLine HandleReadResponse(CddbSession& s, std::string_view line);
ReplyLine HandleSitesResponse(CddbSession& s, std::string_view line);
// code receives the line's reply code (when it has one).
ReplyLine HandleSubmitResponse(CddbSession& s, std::string_view line, int& code);

// Line mode: the server's greeting, and the reply to "cddb hello".
ReplyLine HandleBanner(CddbSession& s, std::string_view line);
ReplyLine HandleHelloResponse(CddbSession& s, std::string_view line);

}  // namespace vantrel
