/*
 * Plays a scripted CDDB server for tests on the Qt event loop, so nothing is accepted or answered
 * unless that loop runs. Accept gives each socket a Connection and hands arriving bytes to
 * HandleHttp or HandleLine, which wait for a complete request or line, record it, pick a reply
 * through Next and send it through Answer. The script and its use counts are shared by all
 * connections, so a client that reconnects carries on in the same list of replies. A reply has to
 * be scripted before its command arrives.
 */
#include "FakeCddbServer.h"

#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <cctype>

namespace vantrel::cddb_test {
namespace {

// The lambda takes an unsigned char because tolower is undefined for negative values, which bytes
// above 127 can be as plain char.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A '%' without two hex digits after it is copied as it stands. "1%2E2" becomes "1.2": the digits
// give 2 * 16 + 14 = 46, the dot, and i skips both.
std::string FormDecode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Splits at '&' and '=' before decoding, so an encoded %26 or %3D stays inside its value. A name
// without '=' gets an empty value, and a repeated name keeps its last one.
std::map<std::string, std::string> QueryParams(std::string_view query) {
  std::map<std::string, std::string> params;
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const std::size_t eq = pair.find('=');
    params[FormDecode(pair.substr(0, eq))] = eq == std::string_view::npos ? "" : FormDecode(pair.substr(eq + 1));
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
  }
  return params;
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

}  // namespace

// Bytes that arrived but do not yet form a whole request or line wait in the buffer. Each
// Connection is allocated on its own, so the pointer held by the socket's handler stays valid when
// open_ grows.
struct FakeCddbServer::Connection {
  QTcpSocket* socket = nullptr;  // owned by the QTcpServer
  std::string buffer;
};

// With repeated headers the first one received wins. A header sent with an empty value looks the
// same as an absent one.
std::string FakeRequest::Header(const std::string& name) const {
  for (const auto& [key, value] : headers)
    if (Lower(key) == Lower(name)) return value;
  return {};
}

std::vector<std::string> FakeRequest::HeaderNames() const {
  std::vector<std::string> names;
  for (const auto& header : headers) names.push_back(header.first);
  return names;
}

std::string CrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Port 0 lets the system choose, so the address is known only after construction, through Port or
// Address.
FakeCddbServer::FakeCddbServer(Mode mode) : mode_(mode) {
  banner_.body = "201 fake CDDBP server ready\r\n";
  server_.listen(QHostAddress::LocalHost, 0);
  QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { Accept(); });
}

FakeCddbServer::~FakeCddbServer() { server_.close(); }

std::uint16_t FakeCddbServer::Port() const { return server_.serverPort(); }

std::string FakeCddbServer::Address() const { return "127.0.0.1:" + std::to_string(Port()); }

// Keys keep the order in which they were first scripted, and Next takes the first that fits:
// "cddb" scripted before "cddb read" would answer both.
void FakeCddbServer::Script(const std::string& key, FakeReply reply) {
  for (auto& [k, replies] : script_) {
    if (k == key) {
      replies.push_back(std::move(reply));
      return;
    }
  }
  script_.push_back({key, {std::move(reply)}});
}

void FakeCddbServer::Banner(FakeReply reply) { banner_ = std::move(reply); }

// The use counts go too, or a key scripted again would start part-way through its new replies. The
// banner and the recorded requests stay.
void FakeCddbServer::ClearScript() {
  script_.clear();
  used_.clear();
}

// A key matches when the command starts with it. With two replies, calls get index 0, 1, 1 and so
// on, because min(used, size - 1) stops at the last; the list is never empty, as Script creates it
// with one reply. The result is a copy, which callers may change.
FakeReply FakeCddbServer::Next(const std::string& command, bool& found) {
  for (auto& [key, replies] : script_) {
    if (command.compare(0, key.size(), key) == 0) {
      found = true;
      std::size_t& used = used_[key];
      const FakeReply& reply = replies[std::min(used, replies.size() - 1)];
      ++used;
      return reply;
    }
  }
  found = false;
  return {};
}

void FakeCddbServer::Accept() {
  // One signal may stand for several waiting connections, so all of them are taken.
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    ++connections_;
    open_.push_back(std::make_unique<Connection>());
    Connection* c = open_.back().get();
    c->socket = socket;
    // The socket is the handler's context object, so the connection ends when the socket is
    // destroyed.
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, c] {
      const QByteArray data = c->socket->readAll();
      c->buffer.append(data.constData(), static_cast<std::size_t>(data.size()));
      mode_ == Mode::Http ? HandleHttp(*c) : HandleLine(*c);
    });
    if (mode_ == Mode::Line) Answer(*c, banner_, banner_.body);
  }
}

// Runs on each arrival of data and parses from the start of the buffer. Until the blank line and
// the full body are there it returns without consuming anything, so a request split over several
// packets is recorded once.
void FakeCddbServer::HandleHttp(Connection& c) {
  const std::size_t headerEnd = c.buffer.find("\r\n\r\n");
  if (headerEnd == std::string::npos) return;
  FakeRequest request;
  std::string_view head(c.buffer.data(), headerEnd);
  const std::size_t lineEnd = head.find("\r\n");
  const std::string_view requestLine = head.substr(0, lineEnd);
  const std::size_t sp1 = requestLine.find(' ');
  const std::size_t sp2 = requestLine.find(' ', sp1 + 1);
  request.method = std::string(requestLine.substr(0, sp1));
  request.target = std::string(requestLine.substr(sp1 + 1, sp2 - sp1 - 1));
  for (std::string_view rest = lineEnd == std::string_view::npos ? "" : head.substr(lineEnd + 2); !rest.empty();) {
    const std::size_t end = rest.find("\r\n");
    const std::string_view line = rest.substr(0, end);
    const std::size_t colon = line.find(':');
    std::string value(colon == std::string_view::npos ? "" : line.substr(colon + 1));
    // For an empty or all-blank value the search gives npos, and the erase clears the whole
    // string.
    value.erase(0, value.find_first_not_of(' '));
    request.headers.emplace_back(std::string(line.substr(0, colon)), value);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
  }
  const std::string lengthText = request.Header("Content-Length");
  const std::size_t length = lengthText.empty() ? 0 : std::stoul(lengthText);
  if (c.buffer.size() < headerEnd + 4 + length) return;
  request.body = c.buffer.substr(headerEnd + 4, length);
  c.buffer.erase(0, headerEnd + 4 + length);

  const std::size_t question = request.target.find('?');
  request.path = request.target.substr(0, question);
  if (question != std::string::npos) request.params = QueryParams(std::string_view(request.target).substr(question + 1));
  // Recorded before the reply is looked up, so unscripted requests show up as well; the
  // params["cmd"] lookup below may add an empty entry, but only to the local copy.
  requests_.push_back(request);

  const std::string command = request.method == "POST" && request.path == "/~cddb/submit.cgi" ? "submit"
                              : request.path == "/~cddb/cddb.cgi"                            ? request.params["cmd"]
                                                                                             : "";
  bool found = false;
  FakeReply reply = Next(command, found);
  if (!found) reply = FakeReply{404, "<html><body>Not Found</body></html>\n"};
  const std::string response = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) +
                               "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(reply.body.size()) +
                               "\r\nConnection: close\r\n\r\n" + reply.body;
  // The response announces "Connection: close", so the script's own close setting is overridden in
  // HTTP mode.
  reply.close = true;
  Answer(c, reply, response);
}

void FakeCddbServer::HandleLine(Connection& c) {
  // One read may bring several commands or half of one: each complete line is answered in turn,
  // and the rest waits for more data.
  for (std::size_t end; (end = c.buffer.find('\n')) != std::string::npos;) {
    std::string command = c.buffer.substr(0, end);
    c.buffer.erase(0, end + 1);
    if (!command.empty() && command.back() == '\r') command.pop_back();
    commands_.push_back(command);
    bool found = false;
    FakeReply reply = Next(command, found);
    if (!found) reply.body = "500 Command syntax error\r\n";
    Answer(c, reply, reply.body);
  }
}

// A silent reply leaves the connection open even if close is set. The bytes move into the lambda
// because a delayed send runs after the caller has returned. With the socket as the timer's
// context, nothing is sent once the socket is gone. Delays run independently, so a later command's
// shorter delay can overtake an earlier reply.
void FakeCddbServer::Answer(Connection& c, const FakeReply& reply, std::string bytes) {
  if (reply.silent) return;
  QTcpSocket* socket = c.socket;
  auto send = [socket, bytes = std::move(bytes), close = reply.close] {
    socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (close) socket->disconnectFromHost();
  };
  if (reply.delayMs > 0) {
    QTimer::singleShot(reply.delayMs, socket, send);
  } else {
    send();
  }
}

}  // namespace vantrel::cddb_test
