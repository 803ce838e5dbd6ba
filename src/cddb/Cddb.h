// TCddb: the CDDB client. It holds one disc's data (CDInfo, with the table of
// contents read through the drive layer), computes its disc id and query
// command, and queries, reads, lists sites and submits entries on a CDDB
// server over HTTP, or over the CDDB line protocol (ServerType CDDBP). It
// also fronts the local CD database (ParseEntry ... FindLocalMatches).
//
// Errors: no call throws. A refusal or failure is reported through
// OnStatusMessage and gives kCddbFailed (-1); the data keeps what it held.
// A reply line the protocol does not allow (no numeric code, a site port that
// is no number) is a protocol error: it is reported, and over HTTP the rest
// of that reply is not handled.
//
// Text: every string is UTF-8. Server text is read at protocol level 5, in
// ISO 8859-1, and converted; what is sent (URLs, headers, the submitted
// entry, line commands) is ISO 8859-1, with characters outside it replaced
// by '?'. Text from a server never changes a request: a category must be
// lower-case letters and a disc id eight hexadecimal digits before either is
// sent (a disc id always goes in lower case), and no header value or line
// command may hold CR or LF.
//
// Threads: main thread only. HTTP requests are synchronous: each waits for
// its reply in a nested event loop, so timers, painting and other window
// messages go on meanwhile; a second request while one waits is refused.
// The line mode is asynchronous: replies arrive from the event loop and are
// handled as they come, its commands queued until the previous reply is in.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "cddb/CddbSession.h"
#include "cddb/CddbTypes.h"
#include "platform/cdrom/CdRom.h"

namespace vantrel {

class CddbHttpTransport;
class CddbLineSocket;
enum class CddbLineEnd : std::uint8_t;

// The public successor of the freedb service, which speaks the same protocol.
inline constexpr const char* kDefaultServerAddr = "gnudb.gnudb.org";
inline constexpr const char* kDefaultServerAdditionalAddr = "/~cddb/cddb.cgi";
inline constexpr const char* kDefaultHttpPort = "80";
inline constexpr const char* kDefaultCddbpPort = "8880";
// The local database library's file name (LocalCDDBPath before the lookup dialog sets a full path).
inline constexpr const char* kLocalCDDBFileName = "LocalCDDB.dll";
inline constexpr std::size_t kMaxNoteToUser = 70;  // characters

// Status texts of the refusals and failures the client adds to the protocol's own.
inline constexpr const char* kTextBusy = "Another CDDB request is still waiting for its reply";
inline constexpr const char* kTextBadReadTarget = "Protocol error: the category or disc id to read is not valid";
inline constexpr const char* kTextNoEmail = "Enter your own e-mail address before submitting";
inline constexpr const char* kTextHeaderLineBreak = "The e-mail address, category and note must not hold a line break";
inline constexpr const char* kTextSubmitRefused = "The server refused the submission";
inline constexpr const char* kTextCommandLineBreak = "A CDDB command must not hold a line break";
inline constexpr const char* kTextBadServerPort = "The CDDB server's port is not a number";
inline constexpr const char* kTextCantConnect = "Can't connect to the CDDB server";
inline constexpr const char* kTextNoAnswer = "The CDDB server did not answer in time";
inline constexpr const char* kTextLineTooLong = "The CDDB server sent a line that is too long";

class TCddb : public CddbSession {
 public:
  // When a CD interface is available, scans the drives and reads the table of
  // contents of the first drive found into CDInfo.TOC (InternalTOCRetrieve
  // True); otherwise InternalTOCRetrieve is False.
  TCddb();
  // Ends a line-mode session and a waiting request (which then fails).
  virtual ~TCddb();
  TCddb(const TCddb&) = delete;
  TCddb& operator=(const TCddb&) = delete;

  // --- Settings ---------------------------------------------------------
  bool InternalTOCRetrieve = false;     // the client may read the drives itself
  std::string LocalCDDBPath = kLocalCDDBFileName;  // full file name of the local database library
  std::string EmailUser;                // the user's own address: hello and submission; empty by default
  TSubmissionType SubmissionType = TSubmissionType::TEST;
  std::string ServerAddr;               // host name, optionally with ":port" (HTTP)
  std::string ServerAdditionalAddr = kDefaultServerAdditionalAddr;  // CGI path of the query program
  std::string ServerPort;               // TCP port of the line mode
  TServerType ServerType = TServerType::CDDBP;
  std::string ClientName;               // client name in hello ("vantap")
  std::string ClientVersion;            // client version in hello ("1.2")
  std::int32_t RequestTimeoutMs = 30000;  // a request, banner or reply silent this long fails (0: no limit)

  // The text of the submission's "X-Cddbd-Note:" header; empty by default.
  const std::string& NoteToUser() const { return noteToUser_; }
  // Keeps the first 70 characters of a longer text.
  void SetNoteToUser(const std::string& text);

  TCDList CDList;  // drives of the last scan and the current drive

  // --- HTTP requests: kCddbOk when carried out, kCddbFailed when refused or failed.
  // Query the server for CDInfo's disc. The replies set Matches, State (3, 4
  // or 5) and raise OnMatch; the chosen match's category and disc id go
  // into CDInfo.
  std::int32_t HttpQuery();
  // Read the entry named by CDInfo.Category and CDInfo.DiscID into EntryLines
  // (emptied first), then, when the entry was read whole (State 12), ParseEntry.
  // Refused after a failed query (State 5).
  std::int32_t HttpRead();
  // Fetch the server's site list into Servers (State 8 when complete).
  std::int32_t HttpGetSites();
  // Post EntryLines as a new entry (State 14). kCddbOk only when the server
  // answered 200; kCddbSubmitRefused when it answered otherwise. Refused
  // without the user's own e-mail address.
  std::int32_t HttpSubmit();
  // The request-header hook: while State is 14, a "Content-Length:" header
  // line gets the five submission headers appended (CR LF before each).
  void HttpCommand(std::string& HeaderLine) const;
  // A request is waiting for its reply (the caller disables what would start another).
  bool IsBusy() const;
  // Ends the waiting request now; it fails as a transfer failure would.
  void AbortRequest();

  // --- Drives and table of contents: True when the table was read.
  // Rescan the drives and read drive Index into CDInfo.TOC; CDInfo.DiscID
  // becomes its lower-case disc id (empty after a failed read) and the drive
  // the current drive. False, changing nothing, when Index is past the drives.
  bool ReadDriveTOC(std::uint8_t Index);
  // The same for the drive named by its device path or by a .cue image path
  // (the drive's "folder"); an image need not be among the scanned drives.
  bool ReadTOCByDrivePath(const std::string& Path);
  // Read the current drive again.
  bool ReadCurrentTOC();
  // The device or image path of the current drive (empty before the first read).
  const std::string& CurrentDrivePath() const { return currentDrivePath_; }

  // A copy of Servers[Index] (an empty server when Index is outside the list).
  void GetServer(std::int32_t Index, TServer& Server) const;
  // The disc data, which the dialogs read and write.
  TCDInfo& GetCDInfo() { return CDInfo; }

  // --- Local CD database (each loads the library at LocalCDDBPath for one call).
  // Virtual so that tests can watch when the client calls them.
  // EntryLines into CDInfo (keeping CDInfo.Category; the table of contents is read again).
  virtual std::int32_t ParseEntry();
  // CDInfo into EntryLines.
  virtual std::int32_t BuildEntry();
  // Store CDInfo (an empty category becomes "misc"; the revision goes up by one).
  virtual std::int32_t SaveToLocalDB();
  // Read CDInfo by its disc id, then BuildEntry; 0 or more: the disc is known locally.
  virtual std::int32_t LoadFromLocalDB();
  // Look for local matches of CDInfo.
  virtual std::int32_t FindLocalMatches(TLocalMatchArray& Matches);

  // --- Line mode (ServerType CDDBP): 0 when sent or queued, -1 when refused.
  // Commands wait for the previous reply; each one's preconditions are
  // checked when its turn comes, and a refusal then is reported as status.
  // Open the connection to ServerAddr:ServerPort (State 0 once connected).
  void Connect();
  // "cddb hello user host client version", after the server's banner
  // (connecting first when there is no session); "proto 5" follows the handshake.
  std::int32_t Hello();
  // "sites" (connecting first when there is no session).
  std::int32_t GetSites();
  // The query command for CDInfo.TOC; needs a logged-in session.
  std::int32_t Query();
  // "cddb read category discid", after the query's reply; refused after a failed query.
  std::int32_t Read();
  // "quit"; the server's closing line ends the session (State -1).
  std::int32_t Quit();

 private:
  enum class GetKind : std::uint8_t { Query, Read, Sites };
  enum class LineOp : std::uint8_t { Hello, Proto, Sites, Query, Read, Quit };

  // Says text and gives kCddbFailed.
  std::int32_t Refused(const std::string& text);
  // The server is an HTTP server and no request waits (else says why).
  bool HttpReady();
  std::int32_t HttpGet(GetKind kind);
  bool SendHttp(const std::string& url, bool post, const std::string& body, std::string& reply);
  bool RescanDrives();
  bool ReadListedDrive(std::uint8_t Index);
  bool FinishTOCRead(bool failed);

  // Line mode (CddbLineMode.cpp).
  std::int32_t Enqueue(LineOp op);
  void PumpLineMode();
  bool RunLineOp(LineOp op);
  bool SendCommand(const std::string& text);
  void EndLineSession();
  void SocketSessionConnected();
  void SocketDataAvailable(const std::string& received);
  void SocketEnded(CddbLineEnd why);

  std::string noteToUser_;
  std::string currentDrivePath_;
  std::unique_ptr<CddbHttpTransport> http_;
  // Cleared by the destructor; a request that waited sees it when its loop returns.
  std::shared_ptr<bool> alive_;

  std::unique_ptr<CddbLineSocket> socket_;
  std::deque<LineOp> lineQueue_;  // commands waiting for the previous reply
  bool lineConnecting_ = false;   // the connection or the banner is still to come
  bool awaitingReply_ = false;    // a command was sent and its reply is not complete
  bool replyFirstLine_ = false;   // the next line is the first of that reply
  bool awaitingProto_ = false;    // the command sent was "proto 5"
};

}  // namespace vantrel
