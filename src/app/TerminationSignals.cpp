/*
 * Carries a termination signal out of the handler into ordinary code. The handler writes to a
 * non-blocking pipe, the notifier reports its read end to the event loop, and Drain empties the
 * pipe and calls the stored function. The constructor installs the handlers last, when pipe and
 * notifier are ready; the destructor takes them away first.
 */
#include "app/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdio>

namespace vantrel {

namespace {

// Written by the signal handler, which may use nothing but async-signal-safe calls.
volatile std::sig_atomic_t gWriteEnd = -1;

extern "C" void OnTerminationSignal(int) {
  // The interrupted code may be about to read errno, which write can change.
  const int savedErrno = errno;
  const char byte = 1;
  if (gWriteEnd >= 0) {
    const ssize_t written = write(gWriteEnd, &byte, 1);
    static_cast<void>(written);  // a full pipe already holds a wake-up
  }
  errno = savedErrno;
}

void SetHandler(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal) : onSignal_(std::move(onSignal)) {
  if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
    // No handler is installed then, and pipe_ keeps its -1 values, which make the destructor
    // return at once.
    std::perror("vantrel: no pipe for termination signals");
    return;
  }
  gWriteEnd = pipe_[1];
  notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Drain(); });
  SetHandler(SIGTERM, OnTerminationSignal);
  SetHandler(SIGINT, OnTerminationSignal);
}

TerminationSignals::~TerminationSignals() {
  if (pipe_[0] < 0) return;
  SetHandler(SIGTERM, SIG_DFL);
  SetHandler(SIGINT, SIG_DFL);
  gWriteEnd = -1;
  notifier_.reset();
  close(pipe_[0]);
  close(pipe_[1]);
}

void TerminationSignals::Drain() {
  // Signals that arrive before the read are merged into one call.
  char bytes[16];
  bool signalled = false;
  while (read(pipe_[0], bytes, sizeof bytes) > 0) signalled = true;
  if (signalled && onSignal_) onSignal_();
}

}  // namespace vantrel
