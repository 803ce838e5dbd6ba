// What the client sends: the request URLs of the CDDB CGI program, the
// submission's headers and body, and the line-mode commands. Inputs are
// UTF-8; what these return is what goes on the wire, ISO 8859-1 (protocol
// level 5) with characters outside it as '?'. Callers check categories,
// disc ids and line breaks first (CddbText.h). Qt-free.
#pragma once

#include <string>
#include <string_view>

#include "cddb/CddbTypes.h"

namespace vantrel {

// The hello argument of a URL: URLEncode(user + " " + host) + "+" +
// URLEncode(client name) + "+" + URLEncode(client version).
std::string HelloArgument(std::string_view emailUser, std::string_view clientName, std::string_view clientVersion);

// "http://" + server + path + "?cmd=" + ... + "&hello=" + hello + "&proto=5".
std::string QueryURL(std::string_view server, std::string_view path, const TTOC& toc, std::string_view hello);
// The disc id goes in lower case.
std::string ReadURL(std::string_view server, std::string_view path, std::string_view category,
                    std::string_view discId, std::string_view hello);
std::string SitesURL(std::string_view server, std::string_view path, std::string_view hello);
// The fixed submission program "/~cddb/submit.cgi" on server.
std::string SubmitURL(std::string_view server);

// The entry lines up to the first empty or blank one, each followed by CR LF.
std::string SubmitBody(const TEntryArray& lines);

// The five submission headers, each introduced by CR LF, to follow a
// "Content-Length:" header line: Category, Discid, User-Email, Submit-Mode,
// X-Cddbd-Note.
std::string SubmissionHeaders(std::string_view category, std::string_view discId, std::string_view emailUser,
                              TSubmissionType mode, std::string_view note);

// Line-mode commands (without the line end).
std::string HelloCommand(std::string_view emailUser, std::string_view clientName, std::string_view clientVersion);
std::string ReadCommand(std::string_view category, std::string_view discId);

}  // namespace vantrel
