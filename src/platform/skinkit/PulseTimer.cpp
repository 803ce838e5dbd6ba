/*
 * Drives many timers from a single one-shot QTimer. Starting or stopping a timer updates the
 * shared schedule, after which Arm sets the QTimer for the earliest due time. When it expires,
 * Wake takes the due ids from the schedule, emits their timeouts and arms again. The timer's id,
 * obtained at construction, links it to its schedule entry until destruction.
 */
#include "platform/skinkit/PulseTimer.h"

#include <QPointer>
#include <chrono>

namespace vantrel {

namespace {

PulseSchedule::Nanos Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

DisplayPulse::DisplayPulse() {
  wake_.setSingleShot(true);
  wake_.setTimerType(Qt::PreciseTimer);
  connect(&wake_, &QTimer::timeout, this, [this] { Wake(); });
}

DisplayPulse::~DisplayPulse() = default;

int DisplayPulse::Register(PulseTimer* timer) {
  const int id = schedule_.Add();
  // Ids index timers_, so the schedule has to number its entries in step with this vector; that is
  // also why Unregister nulls a place instead of erasing it.
  timers_.push_back(timer);
  return id;
}

void DisplayPulse::Unregister(int id) {
  schedule_.Stop(id);
  timers_[static_cast<std::size_t>(id)] = nullptr;
  Arm();
}

void DisplayPulse::Start(int id, int intervalMs) {
  schedule_.Start(id, std::int64_t{intervalMs < 0 ? 0 : intervalMs} * 1'000'000, Now());
  Arm();
}

void DisplayPulse::Stop(int id) {
  schedule_.Stop(id);
  Arm();
}

void DisplayPulse::Arm() {
  if (waking_) return;
  const std::optional<PulseSchedule::Nanos> due = schedule_.NextDue();
  if (!due) {
    wake_.stop();
    return;
  }
  // Whole milliseconds, rounded up: the wake-up never comes before the due time.
  const PulseSchedule::Nanos wait = *due - Now();
  // A wait of 1,500,000 ns gives 2 ms; an overdue timer gives 0.
  wake_.start(wait <= 0 ? 0 : static_cast<int>((wait + 999'999) / 1'000'000));
}

void DisplayPulse::Wake() {
  waking_ = true;
  struct Due {
    QPointer<PulseTimer> timer;
    std::uint64_t generation;
  };
  std::vector<Due> due;
  for (const int id : schedule_.TakeDue(Now())) {
    PulseTimer* timer = timers_[static_cast<std::size_t>(id)];
    if (timer) due.push_back({timer, timer->generation_});
  }
  // A slot may stop, restart or destroy any timer, this pulse included: a timer stopped or restarted by an
  // earlier slot of this wake-up does not fire in it.
  const QPointer<DisplayPulse> self(this);
  for (const Due& d : due) {
    if (d.timer && d.timer->generation_ == d.generation) emit d.timer->timeout();
    if (!self) return;
  }
  waking_ = false;
  Arm();
}

PulseTimer::PulseTimer(DisplayPulse* pulse)
    : own_(pulse ? nullptr : std::make_unique<DisplayPulse>()), pulse_(pulse ? pulse : own_.get()),
      id_(pulse_->Register(this)) {}

PulseTimer::~PulseTimer() { pulse_->Unregister(id_); }

void PulseTimer::start() {
  // Changing the generation makes a timeout already collected by Wake stale, so it is dropped
  // there.
  ++generation_;
  pulse_->Start(id_, interval_);
}

void PulseTimer::start(int ms) {
  interval_ = ms;
  start();
}

void PulseTimer::stop() {
  ++generation_;
  pulse_->Stop(id_);
}

bool PulseTimer::isActive() const { return pulse_->Active(id_); }

}  // namespace vantrel
