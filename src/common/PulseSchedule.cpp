/*
 * Keeps the due times of a set of timers on a shared grid. Ids from Add index the timer list;
 * NextDue tells when to wake, and TakeDue then collects what is due and reschedules it.
 * Zero-interval timers stay off the grid and do not keep it alive.
 */
#include "common/PulseSchedule.h"

#include <algorithm>

namespace vantrel {

int PulseSchedule::Add() {
  timers_.emplace_back();
  return static_cast<int>(timers_.size()) - 1;
}

bool PulseSchedule::AnyActive() const {
  return std::any_of(timers_.begin(), timers_.end(), [](const Timer& t) { return t.active && t.interval > 0; });
}

// Strictly after: with origin 0, both 20 and 25 ms give 40 ms, and -5 ms gives 0.
PulseSchedule::Nanos PulseSchedule::GridPointAfter(Nanos after) const {
  // Floor division: `after` may lie before the origin.
  Nanos steps = (after - origin_) / kStep;
  if (origin_ + steps * kStep > after) --steps;
  return origin_ + (steps + 1) * kStep;
}

void PulseSchedule::Start(int id, Nanos interval, Nanos now) {
  Timer& timer = timers_.at(static_cast<std::size_t>(id));
  // Switched off first so that AnyActive sees only the others; restarting the sole periodic timer
  // then begins a new grid at now.
  timer.active = false;
  if (interval <= 0) {
    timer = {true, 0, now};
    return;
  }
  const Nanos rounded = (interval + kStep - 1) / kStep * kStep;
  if (!hasGrid_ || !AnyActive()) {
    hasGrid_ = true;
    origin_ = now;
    timer = {true, rounded, now + rounded};
    return;
  }
  // With origin 0, now 25 ms and interval 40 ms this is the point after 45 ms, so 60 ms.
  timer = {true, rounded, GridPointAfter(now + rounded - kStep)};
}

void PulseSchedule::Stop(int id) {
  timers_.at(static_cast<std::size_t>(id)).active = false;
  if (!AnyActive()) hasGrid_ = false;
}

bool PulseSchedule::Active(int id) const { return timers_.at(static_cast<std::size_t>(id)).active; }

std::optional<PulseSchedule::Nanos> PulseSchedule::NextDue() const {
  std::optional<Nanos> next;
  for (const Timer& timer : timers_)
    if (timer.active && (!next || timer.due < *next)) next = timer.due;
  return next;
}

std::vector<int> PulseSchedule::TakeDue(Nanos now) {
  std::vector<int> due;
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    Timer& timer = timers_[i];
    if (!timer.active || timer.due > now + kSlack) continue;
    due.push_back(static_cast<int>(i));
    if (timer.interval == 0) {
      timer.active = false;
      continue;
    }
    // Counting from due rather than now keeps the timer on the grid. With interval 40 ms, due 40
    // and now 130, 80 is already past and 160 is taken.
    timer.due += timer.interval;
    // Behind by a step or more: the next grid point a whole interval on, steps missed are not made up.
    if (timer.due <= now) timer.due = GridPointAfter(now + timer.interval - kStep);
  }
  if (!AnyActive()) hasGrid_ = false;
  return due;
}

}  // namespace vantrel
