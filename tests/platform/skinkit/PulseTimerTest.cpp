#include "platform/skinkit/PulseTimer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <memory>
#include <vector>

namespace vantrel {
namespace {

using Clock = std::chrono::steady_clock;

void RunEventsFor(int ms) {
  QElapsedTimer elapsed;
  elapsed.start();
  while (elapsed.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Two displays' timers on one pulse: the one started later ticks in the same
// wake-ups as the first, within its interval; both keep 20 ms.
TEST(PulseTimer, TimersOnOnePulseTickTogether) {
  DisplayPulse pulse;
  PulseTimer first(&pulse), second(&pulse);
  std::vector<Clock::time_point> firstTicks, secondTicks;
  QObject::connect(&first, &PulseTimer::timeout, [&] { firstTicks.push_back(Clock::now()); });
  QObject::connect(&second, &PulseTimer::timeout, [&] { secondTicks.push_back(Clock::now()); });
  first.start(20);
  RunEventsFor(7);
  const Clock::time_point secondStarted = Clock::now();
  second.start(20);
  RunEventsFor(400);
  first.stop();
  second.stop();
  ASSERT_GE(secondTicks.size(), 10u);
  EXPECT_LE(secondTicks.front() - secondStarted, std::chrono::milliseconds(21));
  // Each of the second timer's ticks came in a wake-up of the first: the same moment, give or take the slot's work.
  for (const Clock::time_point tick : secondTicks) {
    const auto near = std::min_element(firstTicks.begin(), firstTicks.end(), [&](auto a, auto b) {
      return std::chrono::abs(a - tick) < std::chrono::abs(b - tick);
    });
    EXPECT_LT(std::chrono::abs(*near - tick), std::chrono::microseconds(500));
  }
  // 400 ms at 20 ms, however loaded the machine: never more than one tick a step.
  EXPECT_LE(firstTicks.size(), 21u);
}

// What a slot does to the timers of the same wake-up: a timer it stops does not fire, and a timer
// it destroys, or the pulse it destroys, is not touched again.
TEST(PulseTimer, SlotsMayStopAndDestroyTimersOfTheSameWakeUp) {
  auto pulse = std::make_unique<DisplayPulse>();
  auto a = std::make_unique<PulseTimer>(pulse.get());
  auto b = std::make_unique<PulseTimer>(pulse.get());
  PulseTimer c(pulse.get());
  int aFired = 0, bFired = 0, cFired = 0;
  QObject::connect(a.get(), &PulseTimer::timeout, [&] {
    ++aFired;
    b.reset();   // due in this wake-up too
    c.stop();    // likewise
  });
  QObject::connect(b.get(), &PulseTimer::timeout, [&] { ++bFired; });
  QObject::connect(&c, &PulseTimer::timeout, [&] { ++cFired; });
  a->start(20);
  b->start(20);
  c.start(20);
  RunEventsFor(30);
  EXPECT_EQ(aFired, 1);
  EXPECT_EQ(bFired, 0);
  EXPECT_EQ(cFired, 0);
  EXPECT_FALSE(c.isActive());
  a.reset();

  // A timer with a pulse of its own destroyed in its own slot.
  auto own = std::make_unique<PulseTimer>();
  int ownFired = 0;
  QObject::connect(own.get(), &PulseTimer::timeout, [&] {
    ++ownFired;
    own.reset();
  });
  own->start(0);
  RunEventsFor(30);
  EXPECT_EQ(ownFired, 1);
  EXPECT_EQ(own, nullptr);
}

TEST(PulseTimer, ZeroIntervalFiresOnceAndStops) {
  PulseTimer timer;
  int fired = 0;
  QObject::connect(&timer, &PulseTimer::timeout, [&] { ++fired; });
  timer.start(0);
  EXPECT_TRUE(timer.isActive());
  RunEventsFor(60);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(timer.isActive());
  EXPECT_EQ(timer.interval(), 0);
}

}  // namespace
}  // namespace vantrel
