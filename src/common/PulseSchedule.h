// PulseSchedule: when the timers of one display pulse are due.
//
// The animated displays (the equalizer's diagram and meter, the visuals
// window's frames) each tick at whole multiples of one step of 20 ms. Their
// due times all lie on one grid of such steps, so that timers due at the
// same step fire in one wake-up of the main thread instead of one each. The
// grid starts when the first timer starts and is dropped when the last one
// stops. A timer that falls behind (a busy main thread) skips the steps it
// missed instead of firing them in a burst.
//
// Qt-free; times are nanoseconds of a steady clock. One thread.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace vantrel {

class PulseSchedule {
 public:
  using Nanos = std::int64_t;
  static constexpr Nanos kStep = 20'000'000;
  // A timer due this little after a wake-up fires with it.
  static constexpr Nanos kSlack = 1'000'000;

  // A new timer, stopped. Ids are not reused.
  int Add();
  // Starts (or restarts) a timer. An interval of 0 fires once as soon as
  // possible and stops; any other is rounded up to whole steps and fires
  // first at the first grid point after now + interval - one step, so
  // never later than the interval.
  void Start(int id, Nanos interval, Nanos now);
  void Stop(int id);
  bool Active(int id) const;
  // The earliest due time of the running timers, none when none runs.
  std::optional<Nanos> NextDue() const;
  // The timers due at now (within kSlack), in the order they were added;
  // each is moved on to its next due time (a zero-interval timer stops).
  std::vector<int> TakeDue(Nanos now);

 private:
  struct Timer {
    bool active = false;
    Nanos interval = 0;
    Nanos due = 0;
  };
  // The first grid point after `after`.
  Nanos GridPointAfter(Nanos after) const;
  bool AnyActive() const;

  std::vector<Timer> timers_;
  bool hasGrid_ = false;
  Nanos origin_ = 0;
};

}  // namespace vantrel
