/*
 * Carries out CDDB requests over HTTP and fills CDInfo from the drives. A request checks its
 * preconditions, builds its URL or body, waits in SendHttp, then passes the reply line by line to
 * the protocol handlers, which work on this same object. The wait runs an event loop, so other
 * code can run, and even destroy the client, before SendHttp returns. Drive reads after
 * construction end in FinishTOCRead, which keeps the table of contents and the disc id in step.
 */
#include "cddb/Cddb.h"

#include <filesystem>
#include <system_error>

#include "cddb/CddbHttpTransport.h"
#include "cddb/CddbLineSocket.h"
#include "cddb/CddbReplies.h"
#include "cddb/CddbRequests.h"
#include "cddb/CddbText.h"
#include "cddb/DiscId.h"
#include "playlist/LineFile.h"
#include "tags/TagText.h"

namespace vantrel {
namespace {

constexpr const char* kTextNotHttp = "Selected server not an HTTP server";
constexpr const char* kTextNoCD = "No CD in CD/DVD drive!";

// Equal text matches without touching the file system; otherwise two names of one device, such as
// a link and its target, match too. A path that can't be examined is no match.
bool SamePath(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace

TCddb::TCddb() : alive_(std::make_shared<bool>(true)) {
  if (!IsCDInterfaceAvailable()) return;
  InternalTOCRetrieve = true;
  if (GetCDList(CDList)) {
    ReadTOC(CDList, 0, CDInfo.TOC);
    CDList.CurrentDrive = 0;
    currentDrivePath_ = CDList.Drives[0].DevicePath;
  }
}

// The flag goes first, and a waiting request holds its own copy of the pointer to it. http_ is
// destroyed after this body and ends the wait; the request then finds the flag false and leaves
// the members alone.
TCddb::~TCddb() {
  *alive_ = false;
  if (socket_) socket_->Close();
}

void TCddb::SetNoteToUser(const std::string& text) { noteToUser_ = Utf8Left(text, kMaxNoteToUser); }

void TCddb::GetServer(std::int32_t Index, TServer& Server) const {
  Server = Index >= 0 && static_cast<std::size_t>(Index) < Servers.size() ? Servers[Index] : TServer{};
}

// --- HTTP ------------------------------------------------------------------

std::int32_t TCddb::Refused(const std::string& text) {
  Status(text);
  return kCddbFailed;
}

bool TCddb::HttpReady() {
  const char* refusal = ServerType != TServerType::HTTP ? kTextNotHttp : IsBusy() ? kTextBusy : nullptr;
  if (refusal != nullptr) Status(refusal);
  return refusal == nullptr;
}

bool TCddb::IsBusy() const { return http_ && http_->Busy(); }

void TCddb::AbortRequest() {
  if (http_) http_->Abort();
}

void TCddb::HttpCommand(std::string& HeaderLine) const {
  // Header lines other than the length line, and requests other than a submission, pass unchanged.
  // The appended headers stay in the same string, and the transport splits them at CR LF.
  if (State != CddbState::Submitting || HeaderLine.compare(0, 15, "Content-Length:") != 0) return;
  HeaderLine += SubmissionHeaders(CDInfo.Category, DiscIdLower(CalcDiscID(CDInfo.TOC)), EmailUser,
                                  SubmissionType, noteToUser_);
}

bool TCddb::SendHttp(const std::string& url, bool post, const std::string& body, std::string& reply) {
  if (!http_) http_ = std::make_unique<CddbHttpTransport>();
  CddbHttpTransport::Request request;
  request.url = url;
  request.post = post;
  request.body = body;
  request.timeoutMs = RequestTimeoutMs;
  if (post) {
    request.headerLines = {"Content-Type: text/plain; charset=ISO-8859-1",
                           "Content-Length: " + std::to_string(body.size())};
    // HttpCommand tests State, so HttpSubmit must set Submitting before it calls SendHttp.
    for (std::string& line : request.headerLines) HttpCommand(line);
  }
  return http_->Send(request, reply);
}

std::int32_t TCddb::HttpGet(GetKind kind) {
  if (kind == GetKind::Read && State == CddbState::QueryFailed)
    return Refused("Can't perform a CDDB READ without a successful CDDB QUERY!");
  if (!HttpReady()) return kCddbFailed;
  const std::string hello = HelloArgument(EmailUser, ClientName, ClientVersion);
  std::string url;
  switch (kind) {
    case GetKind::Query:
      if (!IsUsableTOC(CDInfo.TOC)) return Refused(kTextNoCD);
      url = QueryURL(ServerAddr, ServerAdditionalAddr, CDInfo.TOC, hello);
      break;
    case GetKind::Read: {
      const std::string category = TrimControls(CDInfo.Category);
      const std::string discId = TrimControls(CDInfo.DiscID);
      if (!IsValidCategory(category) || !IsValidDiscId(discId)) return Refused(kTextBadReadTarget);
      url = ReadURL(ServerAddr, ServerAdditionalAddr, category, discId, hello);
      // Emptied only after the category and disc id pass, so a refused read keeps the previous
      // entry.
      EntryLines.fill(std::string());
      break;
    }
    case GetKind::Sites:
      url = SitesURL(ServerAddr, ServerAdditionalAddr, hello);
      break;
  }
  Status(kind == GetKind::Query ? "Querying CD" : kind == GetKind::Read ? "Reading CD info" : "Getting sites");
  DataExchange(Latin1ToUtf8(url) + "\r\n");
  BeginReply();

  // A copy on the stack, because alive_ itself is gone if the client is destroyed during the wait.
  const std::shared_ptr<bool> alive = alive_;
  std::string reply;
  const bool sent = SendHttp(url, false, {}, reply);
  // Must stay ahead of the first use of a member, and that includes Refused.
  if (!*alive) return kCddbFailed;
  if (!sent) return Refused("CDDB Component Internal Error: THttpCli.Get failed");
  // Set once the transfer has succeeded but before the lines are handled, so a failed transfer
  // does not look like a query or read in progress.
  State = kind == GetKind::Query ? CddbState::QuerySent : kind == GetKind::Read ? CddbState::ReadSent : CddbState::SitesSent;
  for (const std::string& raw : SplitTextLines(reply)) {
    const std::string line = Latin1ToUtf8(raw);
    DataExchange(line);
    const ReplyLine handled = kind == GetKind::Query  ? HandleQueryResponse(*this, line)
                              : kind == GetKind::Read ? HandleReadResponse(*this, line)
                                                      : HandleSitesResponse(*this, line);
    if (handled == ReplyLine::ProtocolError) break;
  }
  if (kind == GetKind::Read && State == CddbState::EntryRead) ParseEntry();
  return kCddbOk;
}

std::int32_t TCddb::HttpQuery() { return HttpGet(GetKind::Query); }
std::int32_t TCddb::HttpRead() { return HttpGet(GetKind::Read); }
std::int32_t TCddb::HttpGetSites() { return HttpGet(GetKind::Sites); }

std::int32_t TCddb::HttpSubmit() {
  if (!HttpReady()) return kCddbFailed;
  if (TrimControls(EmailUser).empty()) return Refused(kTextNoEmail);
  if (HasLineBreak(EmailUser) || HasLineBreak(noteToUser_) || HasLineBreak(TrimControls(CDInfo.Category)))
    return Refused(kTextHeaderLineBreak);
  if (!IsUsableTOC(CDInfo.TOC)) return Refused(kTextNoCD);
  const std::string body = SubmitBody(EntryLines);
  const std::string url = SubmitURL(ServerAddr);
  Status(SubmissionType == TSubmissionType::TEST ? "Test-submitting CD info" : "Submitting CD info");
  DataExchange(Latin1ToUtf8(url) + "\r\n");
  State = CddbState::Submitting;
  BeginReply();

  const std::shared_ptr<bool> alive = alive_;
  std::string reply;
  const bool sent = SendHttp(url, true, body, reply);
  if (!*alive) return kCddbFailed;
  if (!sent) return Refused("CDDB Component Internal Error: THttpCli.Post failed");
  // One line with code 200 is enough, and later lines with other codes don't undo it. A protocol
  // error does: a 200 line followed by a malformed one ends as kCddbSubmitRefused.
  bool accepted = false;
  for (const std::string& raw : SplitTextLines(reply)) {
    const std::string line = Latin1ToUtf8(raw);
    DataExchange(line);
    int code = 0;
    if (HandleSubmitResponse(*this, line, code) == ReplyLine::ProtocolError) {
      accepted = false;
      break;
    }
    accepted = accepted || code == 200;
  }
  if (!accepted) {
    Status(kTextSubmitRefused);
    return kCddbSubmitRefused;
  }
  return kCddbOk;
}

// --- Drives ----------------------------------------------------------------

bool TCddb::RescanDrives() {
  try {
    // The result is ignored: a scan that finds no drive still counts as done, and the index check
    // in ReadListedDrive then refuses. Only a missing CD interface fails here.
    GetCDList(CDList);
    return true;
  } catch (const NoCDInterface& e) {
    Status(e.what());
    return false;
  }
}

// Settles the result of a read. A table that was read but can't be used is cleared and counts as a
// failure, and after a failure the disc id is emptied so that it can't name the previous disc.
bool TCddb::FinishTOCRead(bool failed) {
  if (!failed && !IsUsableTOC(CDInfo.TOC)) {
    CDInfo.TOC = TTOC{};
    failed = true;
  }
  if (failed) Status(kTextNoCD);
  CDInfo.DiscID = failed ? std::string() : DiscIdLower(CalcDiscID(CDInfo.TOC));
  return !failed;
}

bool TCddb::ReadListedDrive(std::uint8_t Index) {
  if (Index >= CDList.Count) return false;
  // Starts as failed, so that an exception from ReadTOC is treated like a failed read.
  bool failed = true;
  try {
    failed = ReadTOC(CDList, Index, CDInfo.TOC);
  } catch (const NoCDInterface& e) {
    Status(e.what());
    CDInfo.TOC = TTOC{};
  }
  // The drive becomes current even when the read failed, so ReadCurrentTOC tries the same drive
  // again once a disc is in.
  CDList.CurrentDrive = Index;
  currentDrivePath_ = CDList.Drives[Index].DevicePath;
  return FinishTOCRead(failed);
}

bool TCddb::ReadDriveTOC(std::uint8_t Index) {
  if (!InternalTOCRetrieve) {
    Status("ASPI not installed!");
    return false;
  }
  if (!RescanDrives()) return false;
  return ReadListedDrive(Index);
}

bool TCddb::ReadTOCByDrivePath(const std::string& Path) {
  if (!InternalTOCRetrieve) {
    Status("ASPI not installed!");
    return false;
  }
  if (!RescanDrives()) return false;
  for (std::uint8_t i = 0; i < CDList.Count; ++i)
    if (SamePath(CDList.Drives[i].DevicePath, Path)) return ReadListedDrive(i);
  // Not a scanned drive: an image, or a device the scan does not list.
  std::error_code ec;
  // The error code form of exists doesn't throw. An empty or absent path returns here with CDInfo
  // and the current drive unchanged.
  if (Path.empty() || !std::filesystem::exists(Path, ec)) return false;
  const bool failed = ReadTOCFromPath(Path, CDInfo.TOC);
  currentDrivePath_ = Path;
  return FinishTOCRead(failed);
}

bool TCddb::ReadCurrentTOC() {
  // The path is preferred to the index, since a rescan can move a drive to another place in the
  // list and an image has no index at all.
  if (!currentDrivePath_.empty()) return ReadTOCByDrivePath(currentDrivePath_);
  return ReadDriveTOC(CDList.CurrentDrive);
}

// The local CD database operations are in CddbLocalDB.cpp.

}  // namespace vantrel
