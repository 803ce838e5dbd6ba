// A CDDB server inside the test process, on 127.0.0.1 and a port the system
// picks. It runs on the test's own event loop, so the client's nested loop
// serves it while a request waits.
//
// HTTP mode: every request is recorded as the server saw it, and answered
// with the reply scripted for its command (the decoded "cmd" parameter of a
// GET, "submit" for a POST to /~cddb/submit.cgi); an unscripted request gets
// HTTP 404. Line mode: the server greets each connection with the scripted
// banner and answers each command line with the reply scripted for it; an
// unscripted command gets "500 Command syntax error".
//
// Replies are scripted by the start of the command ("cddb query", "cddb
// read", "sites", "submit"; line mode also "cddb hello", "proto", "quit").
// Several replies for one key are given in turn, the last one again.
#pragma once

#include <QTcpServer>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vantrel::cddb_test {

struct FakeRequest {
  std::string method;  // "GET" or "POST"
  std::string target;  // path and query, as on the request line
  std::string path;
  std::map<std::string, std::string> params;  // query parameters, decoded ('+' is a blank)
  std::vector<std::pair<std::string, std::string>> headers;  // in the order received
  std::string body;

  // The value of a header (names compared without regard to case); empty when absent.
  std::string Header(const std::string& name) const;
  // The header names in order.
  std::vector<std::string> HeaderNames() const;
};

struct FakeReply {
  int status = 200;   // HTTP status
  std::string body;   // bytes as sent, line ends as written
  int delayMs = 0;    // wait this long before answering
  bool silent = false;  // never answer
  bool close = false;   // line mode: close the connection after the reply
};

// A reply of lines, each ended by CR LF.
std::string CrLf(const std::vector<std::string>& lines);

class FakeCddbServer {
 public:
  enum class Mode { Http, Line };

  explicit FakeCddbServer(Mode mode = Mode::Http);
  ~FakeCddbServer();
  FakeCddbServer(const FakeCddbServer&) = delete;
  FakeCddbServer& operator=(const FakeCddbServer&) = delete;

  std::uint16_t Port() const;
  // "127.0.0.1:<port>", the form the client's ServerAddr takes for HTTP.
  std::string Address() const;

  void Script(const std::string& key, FakeReply reply);
  // Line mode: the greeting of each new connection (default "201 fake CDDBP server ready").
  void Banner(FakeReply reply);
  void ClearScript();

  const std::vector<FakeRequest>& Requests() const { return requests_; }
  // Line mode: every command line received, without its line end.
  const std::vector<std::string>& Commands() const { return commands_; }
  int Connections() const { return connections_; }

 private:
  struct Connection;
  void Accept();
  void HandleHttp(Connection& c);
  void HandleLine(Connection& c);
  FakeReply Next(const std::string& command, bool& found);
  void Answer(Connection& c, const FakeReply& reply, std::string bytes);

  Mode mode_;
  QTcpServer server_;
  std::vector<std::pair<std::string, std::vector<FakeReply>>> script_;
  std::map<std::string, std::size_t> used_;  // replies given per key
  FakeReply banner_;
  std::vector<FakeRequest> requests_;
  std::vector<std::string> commands_;
  std::vector<std::unique_ptr<Connection>> open_;
  int connections_ = 0;
};

}  // namespace vantrel::cddb_test
