// The TCP connection of the CDDB line mode, on QTcpSocket: received bytes
// are cut into lines (CR LF, a lone CR or a lone LF ends one; a last line
// without an end counts when the server closes), delivered one at a time on
// the main thread; a timer ends a connection whose server stays silent.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QTcpSocket;
class QTimer;

namespace vantrel {

enum class CddbLineEnd : std::uint8_t {
  ConnectFailed,  // the connection could not be made
  Closed,         // the server closed it
  TimedOut,       // the armed time passed without a line
  TooLong,        // a line grew past CddbLineSocket::kMaxLineBytes
};

class CddbLineSocket {
 public:
  using End = CddbLineEnd;
  struct Handlers {
    std::function<void()> connected;
    std::function<void(const std::string& line)> line;  // bytes as received, without the line end
    std::function<void(End)> ended;                     // the connection is gone
  };

  static constexpr std::size_t kMaxLineBytes = 1024 * 1024;

  explicit CddbLineSocket(Handlers handlers);
  ~CddbLineSocket();
  CddbLineSocket(const CddbLineSocket&) = delete;
  CddbLineSocket& operator=(const CddbLineSocket&) = delete;

  // Closes any earlier connection (without an event) and connects.
  void Open(const std::string& host, std::uint16_t port);
  // False when there is no connection or the bytes could not be queued.
  bool Send(const std::string& bytes);
  // Ends the connection without an event.
  void Close();
  bool IsOpen() const { return open_; }
  // Ends the connection with TimedOut when ms pass without a received line (0 or less: never).
  void Arm(std::int32_t ms);
  void Disarm();

 private:
  void ReadLines();
  void Stop(End why);

  Handlers handlers_;
  std::unique_ptr<QTcpSocket> socket_;
  std::unique_ptr<QTimer> timer_;
  std::string pending_;  // bytes after the last line end
  bool skipLF_ = false;  // the last line ended in CR: an LF that follows belongs to it
  bool open_ = false;       // connecting or connected
  bool connected_ = false;
  std::uint64_t generation_ = 0;  // counts Open and Close, so a line handler's Close is seen
  std::int32_t armedMs_ = -1;
};

}  // namespace vantrel
