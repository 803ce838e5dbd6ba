// One synchronous HTTP request at a time, on Qt Network: the request runs in
// a nested event loop (timers, painting and sockets go on meanwhile) until
// its reply has come, or it failed, timed out or was aborted. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QEventLoop;
class QNetworkAccessManager;
class QNetworkReply;

namespace vantrel {

class CddbHttpTransport {
 public:
  struct Request {
    std::string url;  // encoded, as it goes on the wire
    bool post = false;
    std::string body;                     // POST only
    std::vector<std::string> headerLines;  // "Name: value", several joined by CR LF in one line
    std::int32_t timeoutMs = 30000;        // the longest silence before the request fails (0: no limit)
  };

  // The longest reply body taken; a longer reply fails.
  static constexpr std::int64_t kMaxReplyBytes = 4 * 1024 * 1024;

  CddbHttpTransport();
  // Aborts a waiting request; its Send returns false.
  ~CddbHttpTransport();
  CddbHttpTransport(const CddbHttpTransport&) = delete;
  CddbHttpTransport& operator=(const CddbHttpTransport&) = delete;

  // Sends the request and waits. False on a transport error, an HTTP status
  // of 400 or more, a time-out, Abort, or a reply over kMaxReplyBytes; the
  // reply's bytes are in body otherwise.
  bool Send(const Request& request, std::string& body);
  bool Busy() const { return reply_ != nullptr; }
  void Abort();

 private:
  std::unique_ptr<QNetworkAccessManager> manager_;
  QNetworkReply* reply_ = nullptr;  // the waiting request's reply, owned by manager_
  QEventLoop* loop_ = nullptr;      // the loop it waits in, on Send's stack
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vantrel
