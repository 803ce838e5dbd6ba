/*
 * Turns Qt's asynchronous network replies into one blocking call. Send starts the request,
 * collects the bytes as they arrive and runs a local event loop until the reply finishes; reply_
 * marks the object busy meanwhile. Abort and the destructor can be called from inside that loop,
 * and both make Send return false.
 */
#include "cddb/CddbHttpTransport.h"

#include <QByteArray>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <algorithm>
#include <string_view>

namespace vantrel {
namespace {

QByteArray Bytes(std::string_view text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

// "A: 1\r\nB: 2" -> raw headers A and B, in this order.
void SetHeaderLines(QNetworkRequest& request, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    std::string_view rest = line;
    while (!rest.empty()) {
      // For "A: 1\r\nB: 2" the first pass finds the break at 4, sets A to "1" and goes on from 6;
      // the second finds none, takes the remainder and ends the loop.
      const std::size_t end = rest.find("\r\n");
      const std::string_view header = rest.substr(0, end);
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
      const std::size_t colon = header.find(':');
      if (colon == std::string_view::npos) continue;
      std::string_view value = header.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      request.setRawHeader(Bytes(header.substr(0, colon)), Bytes(value));
    }
  }
}

}  // namespace

CddbHttpTransport::CddbHttpTransport() : manager_(std::make_unique<QNetworkAccessManager>()) {}

CddbHttpTransport::~CddbHttpTransport() {
  *alive_ = false;
  Abort();
  if (loop_ != nullptr) loop_->quit();
}

bool CddbHttpTransport::Send(const Request& request, std::string& body) {
  body.clear();
  // Code run by the waiting loop may call Send again; that call fails and leaves the first request
  // alone.
  if (reply_ != nullptr) return false;
  QNetworkRequest qrequest(QUrl::fromEncoded(Bytes(request.url)));
  qrequest.setTransferTimeout(std::max(0, request.timeoutMs));
  SetHeaderLines(qrequest, request.headerLines);
  QNetworkReply* reply = request.post ? manager_->post(qrequest, Bytes(request.body)) : manager_->get(qrequest);
  reply_ = reply;

  QByteArray received;
  bool tooLong = false;
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
    received += reply->readAll();
    // Checked as data arrives, so an oversized reply is stopped early. The abort finishes the
    // reply, which ends the loop.
    if (received.size() > kMaxReplyBytes) {
      tooLong = true;
      reply->abort();
    }
  });
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // The object may be destroyed while the loop runs (the program closing
  // from a timer or a signal handler): then nothing here is touched again.
  const std::shared_ptr<bool> alive = alive_;
  loop_ = &loop;
  // A reply that has already finished won't signal again, and the loop would then never quit.
  if (reply->isRunning()) loop.exec();
  if (!*alive) return false;

  loop_ = nullptr;
  reply_ = nullptr;
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const bool ok = !tooLong && reply->error() == QNetworkReply::NoError && status < 400;
  if (ok) {
    // Takes the bytes not yet delivered through readyRead; the return line checks the limit again
    // for them.
    received += reply->readAll();
    body.assign(received.constData(), static_cast<std::size_t>(received.size()));
  }
  reply->deleteLater();
  return ok && static_cast<std::int64_t>(body.size()) <= kMaxReplyBytes;
}

void CddbHttpTransport::Abort() {
  if (reply_ != nullptr) reply_->abort();
}

}  // namespace vantrel
