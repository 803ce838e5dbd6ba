/*
 * Plays scripted timer scenarios against a fresh PulseSchedule for each table row. The time of
 * every step comes from the table, so no clock or waiting is involved. Timers are added first,
 * then each step starts, stops or wakes at its own time, and NextDue is compared afterwards, since
 * each kind of step can move it. Later steps build on the state left by earlier ones, so their
 * order matters.
 */
#include "common/PulseSchedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantrel {
namespace {

// The tables count in milliseconds and the schedule in nanoseconds: times are multiplied by this
// on the way in and divided by it on the way out.
constexpr PulseSchedule::Nanos kMs = 1'000'000;

// Each step happens at a time: a timer starts or stops, or the pulse wakes and
// the timers due then fire. Times in milliseconds.
struct Step {
  enum Kind { Start, Stop, Wake } kind;
  PulseSchedule::Nanos at;
  int timer = 0;            // Start / Stop
  PulseSchedule::Nanos interval = 0;  // Start
  std::vector<int> fired{};  // Wake: the timers that fire
  PulseSchedule::Nanos nextDue = -1;  // after the step; -1: none runs
};

// With a 20 ms grid from 0, a 100 ms timer started at 30 may wait until 130 at most, so it takes
// the last grid point before that, 120, and then 220. An interval of 25 becomes two steps, 40.
// After a wake-up at 95 the points 40, 60 and 80 are dropped: one firing, then 100.
TEST(PulseSchedule, TimersShareOneGridAndSkipWhatTheyMissed) {
  const struct {
    const char* name;
    int timers;
    std::vector<Step> steps;
  } cases[] = {
      {"one timer keeps its phase however late it wakes",
       1,
       {{Step::Start, 3, 0, 20, {}, 23},
        {Step::Wake, 23, 0, 0, {0}, 43},
        {Step::Wake, 44, 0, 0, {0}, 63},  // a millisecond late: the next stays on the grid
        {Step::Wake, 63, 0, 0, {0}, 83}}},
      {"a second timer joins the first one's grid",
       2,
       {{Step::Start, 0, 0, 20, {}, 20},
        {Step::Start, 7, 1, 20, {}, 20},  // first tick at the next grid point, within its interval
        {Step::Wake, 20, 0, 0, {0, 1}, 40},
        {Step::Wake, 40, 0, 0, {0, 1}, 60}}},
      {"a longer interval is whole steps on the same grid",
       2,
       {{Step::Start, 0, 0, 20, {}, 20},
        {Step::Wake, 20, 0, 0, {0}, 40},
        {Step::Start, 30, 1, 100, {}, 40},
        {Step::Wake, 40, 0, 0, {0}, 60},
        {Step::Wake, 60, 0, 0, {0}, 80},
        {Step::Wake, 80, 0, 0, {0}, 100},
        {Step::Wake, 100, 0, 0, {0}, 120},
        {Step::Wake, 120, 0, 0, {0, 1}, 140},  // 80..100 ms after its start
        {Step::Stop, 125, 0, 0, {}, 220},
        {Step::Wake, 220, 0, 0, {1}, 320}}},
      {"intervals round up to whole steps",
       1,
       {{Step::Start, 0, 0, 25, {}, 40}, {Step::Wake, 40, 0, 0, {0}, 80}}},
      {"due within the slack fires with the wake-up, beyond it waits",
       2,
       {{Step::Start, 0, 0, 20, {}, 20},
        {Step::Wake, 19, 0, 0, {0}, 40},  // woken a millisecond early
        {Step::Wake, 38, 0, 0, {}, 40}}},
      {"a busy main thread skips the missed ticks instead of bunching them",
       1,
       {{Step::Start, 0, 0, 20, {}, 20}, {Step::Wake, 95, 0, 0, {0}, 100}, {Step::Wake, 100, 0, 0, {0}, 120}}},
      {"the grid goes with the last timer and starts again with the next",
       1,
       {{Step::Start, 0, 0, 20, {}, 20},
        {Step::Stop, 5, 0, 0, {}, -1},
        {Step::Start, 11, 0, 20, {}, 31},
        {Step::Wake, 31, 0, 0, {0}, 51}}},
      {"an interval of 0 fires once at the next wake-up, off the grid",
       2,
       {{Step::Start, 0, 0, 20, {}, 20},
        {Step::Start, 5, 1, 0, {}, 5},
        {Step::Wake, 5, 0, 0, {1}, 20},
        {Step::Wake, 20, 0, 0, {0}, 40}}},
      {"a restarted timer starts over",
       1,
       {{Step::Start, 0, 0, 20, {}, 20}, {Step::Start, 13, 0, 100, {}, 113}, {Step::Wake, 113, 0, 0, {0}, 213}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PulseSchedule schedule;
    // Ids are handed out from 0 upwards, which lets the steps name timers by number.
    for (int i = 0; i < c.timers; ++i) EXPECT_EQ(schedule.Add(), i);
    for (const Step& step : c.steps) {
      SCOPED_TRACE(testing::Message() << "at " << step.at << " ms");
      switch (step.kind) {
        case Step::Start:
          schedule.Start(step.timer, step.interval * kMs, step.at * kMs);
          EXPECT_TRUE(schedule.Active(step.timer));
          break;
        case Step::Stop:
          // Stop takes no time, so for this step the table's time just labels the trace.
          schedule.Stop(step.timer);
          EXPECT_FALSE(schedule.Active(step.timer));
          break;
        case Step::Wake:
          // TakeDue also moves the fired timers on to their next grid point. The vectors are
          // compared in order, so timers due together must come out as 0, 1.
          EXPECT_EQ(schedule.TakeDue(step.at * kMs), step.fired);
          break;
      }
      const std::optional<PulseSchedule::Nanos> next = schedule.NextDue();
      EXPECT_EQ(next ? *next / kMs : -1, step.nextDue);
    }
  }
}

}  // namespace
}  // namespace vantrel
