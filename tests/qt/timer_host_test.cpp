// QtTimerHost on a clock the test sets: wake-ups armed where the tick rhythm says, ticks left out.
#include <gtest/gtest.h>

#include <QMetaObject>
#include <QTimer>
#include <cstdint>

#include "platform/qt/qt_services.h"
#include "qt_app.h"

namespace {

constexpr std::int64_t kMs = 1'000'000;

class QtTimerHostOnASetClock : public ::testing::Test {
 protected:
  using Handle = toolkit::TimerHost::Handle;

  void SetUp() override { qt_app(); }

  // The wait of the armed wake-up in ms, or -1 when none is armed.
  int armed_wait(Handle h) const {
    const QTimer* t = host.timer(h);
    return t && t->isActive() ? t->interval() : -1;
  }
  // The armed wake-up comes at `ms`, as a one-shot timer's timeout does: the
  // timer has stopped when it is told. The event loop never runs here.
  void ring(Handle h, std::int64_t ms) {
    now = ms * kMs;
    auto* t = const_cast<QTimer*>(host.timer(h));
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->isActive());
    t->stop();
    ASSERT_TRUE(QMetaObject::invokeMethod(t, "timeout", Qt::DirectConnection));
  }

  std::int64_t now = 0;
  platform_qt::QtTimerHost host{[this] { return now; }};
  int ticks = 0;
};

// The ticks keep their rhythm: no timer slack.
TEST_F(QtTimerHostOnASetClock, TimersArePrecise) {
  const Handle h = host.start(420, [] {});
  ASSERT_NE(host.timer(h), nullptr);
  EXPECT_EQ(host.timer(h)->timerType(), Qt::PreciseTimer);
}

// Each case: a 420 ms timer started at 0, a skip asked at some moment, then
// the wake-ups that follow, the first when the skip's wait ends.
TEST_F(QtTimerHostOnASetClock, ASkipArmsTheWakeUpAfterTheLeftOutTicksOnTheRhythm) {
  const struct {
    const char* what;
    std::int64_t skip_at_ns;
    int skip;
    int wait_ms;       // armed by the skip
    int next_wait_ms;  // armed after that wake-up's tick
  } cases[] = {
      {"two ticks left out", 100 * kMs, 2, 1160, 420},
      {"one tick, asked early: the wait is rounded up", kMs * 2 / 5, 1, 840, 420},
      {"0 takes the next tick of the rhythm", 100 * kMs, 0, 320, 420},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    now = 0;
    ticks = 0;
    const Handle h = host.start(420, [this] { ++ticks; });
    EXPECT_EQ(armed_wait(h), 420);
    now = c.skip_at_ns;
    EXPECT_TRUE(host.skip(h, c.skip));
    EXPECT_EQ(armed_wait(h), c.wait_ms);
    ring(h, (c.skip_at_ns + c.wait_ms * kMs) / kMs);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(armed_wait(h), c.next_wait_ms);
    host.stop(h);
  }
}

TEST_F(QtTimerHostOnASetClock, ALaterSkipReplacesTheCountAndZeroResumes) {
  const Handle h = host.start(420, [this] { ++ticks; });
  now = 100 * kMs;
  host.skip(h, 3);
  EXPECT_EQ(armed_wait(h), 1580);
  now = 200 * kMs;
  host.skip(h, 0);
  EXPECT_EQ(armed_wait(h), 220);
  ring(h, 420);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(armed_wait(h), 420);
}

// What the tick does to its own timer stands: a skip it asks for, its stop.
TEST_F(QtTimerHostOnASetClock, ATickMaySkipOrStopItsOwnTimer) {
  Handle h = 0;
  int skip_in_tick = 2;
  h = host.start(420, [&] {
    ++ticks;
    host.skip(h, skip_in_tick);
  });
  ring(h, 420);
  EXPECT_EQ(armed_wait(h), 1260);  // due at 420 + 3 * 420
  skip_in_tick = 0;
  ring(h, 1680);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(armed_wait(h), 420);

  const Handle stopping = host.start(100, [&] { host.stop(stopping); });
  ring(stopping, 1780);
  EXPECT_EQ(host.timer(stopping), nullptr);
  EXPECT_TRUE(host.skip(stopping, 1));  // a stopped timer has nothing to leave out
  EXPECT_EQ(armed_wait(h), 420);        // the other timer is left as it was
}

}  // namespace
