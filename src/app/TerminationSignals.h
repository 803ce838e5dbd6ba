// SIGTERM and SIGINT (a desktop session's logout, Ctrl+C in a terminal)
// close the player the way its Close button does, so that the shut-down
// still saves the settings and the default playlist. The signal handler
// only writes one byte into a pipe; the main thread's event loop reads it
// and runs the action there. One instance per program.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace vantrel {

class TerminationSignals : public QObject {
 public:
  explicit TerminationSignals(std::function<void()> onSignal);
  ~TerminationSignals() override;
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  void Drain();

  std::function<void()> onSignal_;
  int pipe_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace vantrel
