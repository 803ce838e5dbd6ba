// The line mode of TCddb: CDDB commands over one TCP connection. Commands
// are sent one at a time: each waits until the reply to the one before is
// complete (a reply whose code has a middle digit of 1 runs to its "."
// line), so hello follows the banner, "proto 5" the handshake and a read the
// query's reply, and each command's preconditions are checked at its turn.
#include "cddb/Cddb.h"
#include "cddb/CddbLineSocket.h"
#include "cddb/CddbReplies.h"
#include "cddb/CddbRequests.h"
#include "cddb/CddbText.h"
#include "cddb/DiscId.h"
#include "tags/TagText.h"

namespace vantrel {

void TCddb::Connect() {
  if (ServerType != TServerType::CDDBP) return;
  std::int32_t port = 0;
  // The port is checked before the old session is closed, so a bad port leaves an open session as
  // it was.
  if (!ParsePort(TrimControls(ServerPort), port)) {
    Status(kTextBadServerPort);
    return;
  }
  if (!socket_) {
    socket_ = std::make_unique<CddbLineSocket>(CddbLineSocket::Handlers{
        [this] { SocketSessionConnected(); },
        [this](const std::string& line) { SocketDataAvailable(line); },
        [this](CddbLineEnd why) { SocketEnded(why); },
    });
  }
  // Also drops queued commands and clears the flags, so it must come before the flags are set
  // below.
  EndLineSession();
  lineConnecting_ = true;
  // Counting the banner as an awaited reply makes a Hello or GetSites that has just connected
  // queue its command instead of sending it too early.
  awaitingReply_ = true;  // the banner
  replyFirstLine_ = true;
  socket_->Open(ServerAddr, static_cast<std::uint16_t>(port));
  socket_->Arm(RequestTimeoutMs);
}

std::int32_t TCddb::Hello() {
  if (!socket_ || !socket_->IsOpen()) Connect();
  return Enqueue(LineOp::Hello);
}

std::int32_t TCddb::GetSites() {
  if (!socket_ || !socket_->IsOpen()) Connect();
  return Enqueue(LineOp::Sites);
}

std::int32_t TCddb::Query() { return Enqueue(LineOp::Query); }
std::int32_t TCddb::Read() { return Enqueue(LineOp::Read); }
std::int32_t TCddb::Quit() { return Enqueue(LineOp::Quit); }

std::int32_t TCddb::Enqueue(LineOp op) {
  if (IsBusy()) {
    Status(kTextBusy);
    return kCddbFailed;
  }
  // The queue is tested as well, so a new command can't overtake older ones.
  if (awaitingReply_ || !lineQueue_.empty()) {
    lineQueue_.push_back(op);
    return kCddbOk;
  }
  return RunLineOp(op) ? kCddbOk : kCddbFailed;
}

void TCddb::PumpLineMode() {
  // A sent command sets awaitingReply_ and stops the loop; a refused one doesn't, so the next gets
  // its turn. With Read and Quit queued after a failed query, Read is refused and Quit goes out in
  // the same pass.
  while (!awaitingReply_ && !lineQueue_.empty()) {
    const LineOp op = lineQueue_.front();
    lineQueue_.pop_front();
    RunLineOp(op);
  }
}

bool TCddb::RunLineOp(LineOp op) {
  const bool connected = socket_ && socket_->IsOpen() && State >= 0;
  if (!connected) {
    // The client queues "proto 5" itself, so its failure is not reported to the user.
    if (op != LineOp::Proto) Status("Not connected");
    return false;
  }
  switch (op) {
    case LineOp::Hello:
      if (!SendCommand(HelloCommand(EmailUser, ClientName, ClientVersion))) return false;
      State = CddbState::HelloSent;
      Status("Sending hello...");
      return true;
    case LineOp::Proto:
      if (!SendCommand("proto 5")) return false;
      // State stays as the handshake left it; this flag alone sends the reply to the right
      // handler.
      awaitingProto_ = true;
      return true;
    case LineOp::Sites:
      if (!SendCommand("sites")) return false;
      State = CddbState::SitesSent;
      Status("Getting sites...");
      return true;
    case LineOp::Query:
      if (!Handshaken) {
        Status("Not logged in");
        return false;
      }
      if (!IsUsableTOC(CDInfo.TOC)) {
        Status("No CD in CD/DVD drive!");
        return false;
      }
      if (!SendCommand(BuildQueryCommand(CDInfo.TOC))) return false;
      State = CddbState::QuerySent;
      Status("Querying CD");
      return true;
    case LineOp::Read: {
      if (!Handshaken) {
        Status("Not logged in");
        return false;
      }
      // Tested at the command's turn, when a query queued before it has been answered and State
      // shows its result.
      if (State == CddbState::QueryFailed) {
        Status("Can't perform a CDDB READ without a successful CDDB QUERY!");
        return false;
      }
      const std::string category = TrimControls(CDInfo.Category);
      const std::string discId = TrimControls(CDInfo.DiscID);
      if (!IsValidCategory(category) || !IsValidDiscId(discId)) {
        Status(kTextBadReadTarget);
        return false;
      }
      EntryLines.fill(std::string());
      if (!SendCommand(ReadCommand(category, discId))) return false;
      State = CddbState::ReadSent;
      Status("Reading CD info");
      return true;
    }
    case LineOp::Quit:
      if (!SendCommand("quit")) return false;
      State = CddbState::QuitSent;
      Status("Quitting");
      Status("Closing connection");
      return true;
  }
  return false;
}

bool TCddb::SendCommand(const std::string& text) {
  // A break inside the text would make the server see two commands and send two replies, while
  // only one is awaited here.
  if (HasLineBreak(text)) {
    Status(kTextCommandLineBreak);
    return false;
  }
  const std::string wire = text + "\r\n";
  if (!socket_ || !socket_->Send(wire)) {
    Status("CDDB Component Internal Error: TICSSocket.SendStr failed");
    return false;
  }
  DataExchange(Latin1ToUtf8(wire));
  awaitingReply_ = true;
  replyFirstLine_ = true;
  BeginReply();
  socket_->Arm(RequestTimeoutMs);
  return true;
}

void TCddb::EndLineSession() {
  if (socket_) socket_->Close();
  lineQueue_.clear();
  lineConnecting_ = awaitingReply_ = replyFirstLine_ = awaitingProto_ = false;
  State = CddbState::NoSession;
  Handshaken = false;
}

void TCddb::SocketSessionConnected() { State = CddbState::Connected; }

void TCddb::SocketDataAvailable(const std::string& received) {
  const std::string line = TrimControls(Latin1ToUtf8(received));
  DataExchange(line);
  // Kept because the handler may change State, and the step from HelloSent to LoggedIn is
  // recognised below.
  const std::int32_t before = State;
  if (awaitingProto_) {
    HandleResponseCode(*this, line);
  } else {
    switch (State) {
      case CddbState::Connected: HandleBanner(*this, line); break;
      case CddbState::HelloSent: HandleHelloResponse(*this, line); break;
      case CddbState::SitesSent: HandleSitesResponse(*this, line); break;
      case CddbState::QuerySent: HandleQueryResponse(*this, line); break;
      case CddbState::ReadSent: HandleReadResponse(*this, line); break;
      case CddbState::QuitSent:
        Status("Connection closed");
        EndLineSession();
        // EndLineSession has already reset the reply flags and the queue, so the steps below have
        // nothing left to do.
        return;
      default: break;
    }
  }
  // A line that comes while no reply is awaited must not complete one or move the queue.
  if (!awaitingReply_) return;
  int code = 0;
  // A first line such as "210 ..." has the middle digit 1, so the reply runs on to a line starting
  // with "."; "200 ..." is complete at once, and so is a first line without a code. ReplyCode is
  // tested first, so line[1] is read only when there is a code.
  const bool complete = replyFirstLine_ ? !(ReplyCode(line, code) && line[1] == '1') : !line.empty() && line[0] == '.';
  replyFirstLine_ = false;
  if (!complete) return;
  // Cleared before PumpLineMode, which sends nothing while a reply is awaited.
  awaitingReply_ = false;
  lineConnecting_ = false;
  awaitingProto_ = false;
  socket_->Disarm();
  if (State < 0) {
    // The server refused the session (banner, hello or a closing code).
    EndLineSession();
    return;
  }
  // Put at the front so that the protocol level is set before commands already waiting: a queue
  // holding Query becomes Proto, Query.
  if (before == CddbState::HelloSent && State == CddbState::LoggedIn) lineQueue_.push_front(LineOp::Proto);
  PumpLineMode();
}

void TCddb::SocketEnded(CddbLineEnd why) {
  switch (why) {
    case CddbLineEnd::ConnectFailed: Status(kTextCantConnect); break;
    case CddbLineEnd::TimedOut: Status(kTextNoAnswer); break;
    case CddbLineEnd::TooLong: Status(kTextLineTooLong); break;
    case CddbLineEnd::Closed:
      // State is read before EndLineSession resets it, so a close after the session has already
      // ended adds no second message.
      if (State != CddbState::NoSession) Status("Connection closed");
      break;
  }
  EndLineSession();
}

}  // namespace vantrel
