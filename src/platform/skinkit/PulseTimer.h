// PulseTimer: a main-thread timer for the animated displays, with QTimer's
// calls. Timers on one DisplayPulse share a grid of 20 ms steps
// (PulseSchedule): those due at the same step fire in one wake-up of the
// main thread. Intervals are whole steps (rounded up); an interval of 0
// fires once, as soon as the event loop runs, and stops.
//
// A timer made without a pulse gets one of its own. Main thread only; a
// pulse outlives the timers on it.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/PulseSchedule.h"

namespace vantrel {

class PulseTimer;

class DisplayPulse : public QObject {
 public:
  DisplayPulse();
  ~DisplayPulse() override;

 private:
  friend class PulseTimer;
  int Register(PulseTimer* timer);
  void Unregister(int id);
  void Start(int id, int intervalMs);
  void Stop(int id);
  bool Active(int id) const { return schedule_.Active(id); }
  // Arms the wake-up for the earliest due timer, or stops it.
  void Arm();
  void Wake();

  PulseSchedule schedule_;
  std::vector<PulseTimer*> timers_;  // by id; null once a timer is gone
  QTimer wake_;
  bool waking_ = false;  // inside Wake: it arms once at its end
};

class PulseTimer : public QObject {
  Q_OBJECT

 public:
  explicit PulseTimer(DisplayPulse* pulse = nullptr);
  ~PulseTimer() override;

  void setInterval(int ms) { interval_ = ms; }
  int interval() const { return interval_; }
  void start();
  void start(int ms);
  void stop();
  bool isActive() const;

 signals:
  void timeout();

 private:
  std::unique_ptr<DisplayPulse> own_;
  DisplayPulse* pulse_;
  int id_;
  int interval_ = 0;
  std::uint64_t generation_ = 0;  // counts starts and stops
  friend class DisplayPulse;
};

}  // namespace vantrel
