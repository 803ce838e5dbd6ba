/*
 * Passes socket bytes through ReadLines to the line handler, and sends each ending that the socket
 * or the timer brings about through Stop, which reports it once. open_ guards that: Close clears
 * it before abort(), so signals raised by the abort find nothing to report. Open begins with
 * Close, which also disarms the timer, so an Arm for a new connection has to come after Open.
 */
#include "cddb/CddbLineSocket.h"

#include <QTcpSocket>
#include <QTimer>

#include "playlist/LineFile.h"

namespace vantrel {

CddbLineSocket::CddbLineSocket(Handlers handlers)
    : handlers_(std::move(handlers)), socket_(std::make_unique<QTcpSocket>()), timer_(std::make_unique<QTimer>()) {
  timer_->setSingleShot(true);
  QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { Stop(End::TimedOut); });
  QObject::connect(socket_.get(), &QTcpSocket::connected, socket_.get(), [this] {
    connected_ = true;
    if (handlers_.connected) handlers_.connected();
  });
  QObject::connect(socket_.get(), &QTcpSocket::readyRead, socket_.get(), [this] { ReadLines(); });
  auto gone = [this] {
    if (!open_) return;
    if (!connected_) return Stop(End::ConnectFailed);
    // Bytes still in the socket must be read first, because Stop calls Close and its abort()
    // discards them.
    ReadLines();
    // A last line without a line end counts once the server has closed.
    if (open_ && !pending_.empty()) {
      const std::string last = std::move(pending_);
      pending_.clear();
      if (handlers_.line) handlers_.line(last);
    }
    Stop(End::Closed);
  };
  QObject::connect(socket_.get(), &QTcpSocket::disconnected, socket_.get(), gone);
  QObject::connect(socket_.get(), &QTcpSocket::errorOccurred, socket_.get(), gone);
}

CddbLineSocket::~CddbLineSocket() { Close(); }

void CddbLineSocket::Open(const std::string& host, std::uint16_t port) {
  Close();
  open_ = true;
  socket_->connectToHost(QString::fromStdString(host), port);
}

bool CddbLineSocket::Send(const std::string& bytes) {
  if (!open_ || !connected_) return false;
  return socket_->write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

void CddbLineSocket::Close() {
  ++generation_;
  open_ = false;
  connected_ = false;
  pending_.clear();
  skipLF_ = false;
  Disarm();
  socket_->abort();
}

void CddbLineSocket::Arm(std::int32_t ms) {
  if (ms <= 0) return Disarm();
  armedMs_ = ms;
  timer_->start(ms);
}

void CddbLineSocket::Disarm() {
  armedMs_ = -1;
  timer_->stop();
}

void CddbLineSocket::ReadLines() {
  const QByteArray data = socket_->readAll();
  pending_.append(data.constData(), static_cast<std::size_t>(data.size()));
  // A CR LF pair may be split between two reads: after "abc" CR, an LF opening the next read would
  // otherwise come out as an extra empty line.
  if (skipLF_ && !pending_.empty()) {
    if (pending_.front() == '\n') pending_.erase(0, 1);
    skipLF_ = false;
  }
  const std::size_t end = pending_.find_last_of("\r\n");
  if (end == std::string::npos) {
    if (pending_.size() > kMaxLineBytes) Stop(End::TooLong);
    return;
  }
  const std::string complete = pending_.substr(0, end + 1);
  pending_.erase(0, end + 1);
  skipLF_ = complete.back() == '\r';
  const std::uint64_t generation = generation_;
  for (const std::string& line : SplitTextLines(complete)) {
    // Restarted before the handler runs, so that an Arm or Disarm made by the handler has the last
    // word.
    if (armedMs_ >= 0) timer_->start(armedMs_);
    if (handlers_.line) handlers_.line(line);
    if (generation != generation_) return;  // the handler closed or reopened the connection
  }
}

void CddbLineSocket::Stop(End why) {
  if (!open_) return;
  // Close comes first so that the ended handler may call Open without the new connection being
  // torn down here.
  Close();
  if (handlers_.ended) handlers_.ended(why);
}

}  // namespace vantrel
