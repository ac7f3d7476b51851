// A timer's rhythm: when its ticks are due, which of two comes first, and a sleep with no end.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fake_services.h"
#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/timer.h"

namespace {

using namespace toolkit;
using Due = std::optional<std::int64_t>;

struct RhythmForm : Form {
  explicit RhythmForm(Application& app) : Form(app, "Form1") {}
  Edit edit{*this, "Edit1", {0, 0, 50, 12}, "Edit1"};
};

// Times relative to the start of the simulated run.
struct SimulatedRun {
  fakes::FakeServices fake;
  Application app{fake.services};
  RhythmForm form{app};
  const std::int64_t origin = fake.time.monotonic_ms();

  std::int64_t now() const { return fake.time.monotonic_ms() - origin; }
  void advance_to(std::int64_t t) { fake.time.advance(t - now()); }
  Due relative(Due t) const { return t ? Due(*t - origin) : std::nullopt; }
};

// One timer through ticks, left-out ticks, restarts and a late tick: each
// row acts, lets time pass to `at` (none: time stays), then asks about the
// instant `query`. The ticks the host delivers are the ones foretold.
TEST(TimerRhythm, DueTimesFollowTheTicksTheHostDelivers) {
  SimulatedRun run;
  Timer timer(run.form, "Timer3", 100, true);
  std::vector<std::int64_t> ticks;
  timer.on_timer = [&] { ticks.push_back(run.now()); };
  auto sleep_at_next_tick = [&] {
    timer.on_timer = [&] {
      ticks.push_back(run.now());
      timer.sleep_until(run.fake.time.monotonic_ms() + 1000);
      timer.on_timer = [&] { ticks.push_back(run.now()); };
    };
  };
  struct Row {
    const char* what;
    std::function<void()> act;
    std::optional<std::int64_t> at;
    std::int64_t query;
    Due last, next;
  };
  const std::vector<Row> rows = {
      {"started, no tick yet", nullptr, 0, 0, std::nullopt, 100},
      {"a due instant is both the last and the next", nullptr, 0, 100, 100, 100},
      {"between ticks", nullptr, 250, 250, 200, 300},
      {"no looking back past the last tick", nullptr, 250, 150, std::nullopt, 200},
      {"ticks left out while asleep still count", sleep_at_next_tick, 780, 780, 700, 800},
      {"the first tick after the sleep", nullptr, 1350, 1350, 1300, 1400},
      {"a new interval starts again", [&] { timer.set_interval(300); }, 1350, 1350, std::nullopt,
       1650},
      {"the new interval's rhythm", nullptr, 1700, 1700, 1650, 1950},
      {"disabled: no rhythm", [&] { timer.set_enabled(false); }, 1700, 1700, std::nullopt,
       std::nullopt},
      {"enabled again: a fresh start", [&] { timer.set_enabled(true); }, 1720, 1720, std::nullopt,
       2000},
      {"a tick held back is still due", [&] { run.fake.time.stall(400); }, std::nullopt, 2120, 2000,
       2300},
      {"a late tick moves the rhythm as the host does", nullptr, 2120, 2200, 2120, 2420},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.act) row.act();
    if (row.at) run.advance_to(*row.at);
    EXPECT_EQ(run.relative(timer.last_due(run.origin + row.query)), row.last);
    EXPECT_EQ(run.relative(timer.next_due(run.origin + row.query)), row.next);
  }
  run.advance_to(2500);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{100, 200, 300, 1300, 1650, 2120, 2420}));
}

// Ticks due at one instant come in the order the timers were started, and
// ticks_before() tells that order. Both start at 50 ms; every restart is at
// once, so at 100 both are due whatever their intervals.
TEST(TimerRhythm, TicksDueAtOnceComeInStartOrder) {
  struct Case {
    const char* what;
    std::function<void(Timer& a, Timer& b)> restart;
    const char* order_at_100;
  };
  const std::vector<Case> cases = {
      {"started a, then b", [](Timer&, Timer&) {}, "ab"},
      {"a restarted by a new interval", [](Timer& a, Timer&) { a.set_interval(100); }, "ba"},
      {"a disabled and enabled again",
       [](Timer& a, Timer&) {
         a.set_enabled(false);
         a.set_enabled(true);
       },
       "ba"},
      {"a, then b restarted",
       [](Timer& a, Timer& b) {
         a.set_interval(100);
         b.set_interval(100);
       },
       "ab"},
      {"enabling an enabled timer does not restart it",
       [](Timer& a, Timer&) { a.set_enabled(true); }, "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimulatedRun run;
    Timer a(run.form, "Timer1", 50, true);
    Timer b(run.form, "Timer3", 50, true);
    c.restart(a, b);
    std::string order;
    a.on_timer = [&] { order += run.now() == 100 ? "a" : ""; };
    b.on_timer = [&] { order += run.now() == 100 ? "b" : ""; };
    run.advance_to(100);
    EXPECT_EQ(order, c.order_at_100);
    EXPECT_EQ(a.ticks_before(b), order == "ab");
    EXPECT_EQ(b.ticks_before(a), order == "ba");
  }
}

// With no end the sleep lasts until the inputs change: no tick runs
// meanwhile, however long, and the rhythm stays.
TEST(TimerRhythm, ASleepWithNoEndLastsUntilTheInputsChange) {
  SimulatedRun run;
  Timer sleeper(run.form, "Timer3", 100, true);
  sleeper.inputs = [&] { return run.form.edit.revision(); };
  std::vector<std::int64_t> ran;
  sleeper.on_timer = [&] {
    ran.push_back(run.now());
    sleeper.sleep_until_woken();
  };
  Timer other(run.form, "Timer1", 3'600'000, true);
  other.on_timer = [&] { run.form.edit.set_text("changed"); };
  run.advance_to(3'600'000 + 150);
  EXPECT_EQ(ran, (std::vector<std::int64_t>{100, 3'600'100}));
  EXPECT_TRUE(sleeper.sleeping());
  EXPECT_EQ(run.fake.time.fired_ticks(), 3);
}

}  // namespace
