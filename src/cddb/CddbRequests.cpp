/*
 * Assembles request text from UTF-8 parts and passes it through Wire, so that what is returned is
 * Latin-1. The CGI requests meet in CgiURL, which expects cmd and hello already URL-encoded;
 * HelloArgument builds such a hello. The line-mode commands separate their arguments with plain
 * blanks instead.
 */
#include "cddb/CddbRequests.h"

#include "cddb/CddbText.h"
#include "cddb/DiscId.h"
#include "tags/TagText.h"

namespace vantrel {
namespace {

std::string Wire(std::string_view utf8) { return Utf8ToLatin1(utf8); }

std::string CgiURL(std::string_view server, std::string_view path, std::string_view cmd, std::string_view hello) {
  std::string url = "http://";
  url += server;
  url += path;
  url += "?cmd=";
  url += cmd;
  url += "&hello=";
  url += hello;
  url += "&proto=5";
  return Wire(url);
}

}  // namespace

std::string HelloArgument(std::string_view emailUser, std::string_view clientName, std::string_view clientVersion) {
  // Wire runs before URLEncode so that the escapes describe Latin-1 bytes: "é" becomes %E9, not
  // %C3%A9. The plus signs are added afterwards, since URLEncode would turn them into %2B.
  return URLEncode(Wire(EmailToUserHost(emailUser))) + "+" + URLEncode(Wire(clientName)) + "+" +
         URLEncode(Wire(clientVersion));
}

std::string QueryURL(std::string_view server, std::string_view path, const TTOC& toc, std::string_view hello) {
  return CgiURL(server, path, URLEncode(BuildQueryCommand(toc)), hello);
}

std::string ReadURL(std::string_view server, std::string_view path, std::string_view category,
                    std::string_view discId, std::string_view hello) {
  const std::string cmd = "cddb+read+" + URLEncode(Wire(category)) + "+" + URLEncode(Wire(AsciiLower(discId)));
  return CgiURL(server, path, cmd, hello);
}

std::string SitesURL(std::string_view server, std::string_view path, std::string_view hello) {
  return CgiURL(server, path, "sites", hello);
}

std::string SubmitURL(std::string_view server) {
  std::string url = "http://";
  url += server;
  url += "/~cddb/submit.cgi";
  return Wire(url);
}

std::string SubmitBody(const TEntryArray& lines) {
  std::string body;
  for (const std::string& line : lines) {
    // The trimmed copy only decides where to stop; the line itself is sent untrimmed.
    if (TrimControls(line).empty()) break;
    body += Wire(line);
    body += "\r\n";
  }
  return body;
}

std::string SubmissionHeaders(std::string_view category, std::string_view discId, std::string_view emailUser,
                              TSubmissionType mode, std::string_view note) {
  std::string headers = "\r\nCategory: ";
  headers += TrimControls(category);
  headers += "\r\nDiscid: ";
  headers += discId;
  headers += "\r\nUser-Email: ";
  headers += emailUser;
  headers += "\r\nSubmit-Mode: ";
  // A mode other than SUBMIT goes out as "test".
  headers += mode == TSubmissionType::SUBMIT ? "submit" : "test";
  headers += "\r\nX-Cddbd-Note: ";
  // The note ends the text without a line end, which is left to the caller.
  headers += note;
  return Wire(headers);
}

std::string HelloCommand(std::string_view emailUser, std::string_view clientName, std::string_view clientVersion) {
  // Blanks separate the arguments, so one inside clientName or clientVersion would shift those
  // after it.
  std::string command = "cddb hello ";
  command += EmailToUserHost(emailUser);
  command += ' ';
  command += clientName;
  command += ' ';
  command += clientVersion;
  return Wire(command);
}

std::string ReadCommand(std::string_view category, std::string_view discId) {
  std::string command = "cddb read ";
  command += category;
  command += ' ';
  command += AsciiLower(TrimControls(discId));
  return Wire(command);
}

}  // namespace vantrel
