// Cost of one main tick (Timer1Timer) of the main window on the model.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "app/program.h"
#include "fake_services.h"
#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/timer.h"

namespace {

// The program after start-up, shown, in date/time mode, on the fake services.
// The loops move the clock with stall(): time passes and no timer fires, so
// only the tick under measure runs.
struct Started {
  Started() {
    program.start();
    program.run();
  }
  fakes::FakeServices fake;
  toolkit::Application application{fake.services};
  app::Program program{application};
};

// The idle tick: date/time mode, the dial store as the last redraw left it.
void BM_Timer1Timer(benchmark::State& state) {
  Started started;
  fakes::SimulatedTime& time = started.fake.time;
  app::TForm1& form = started.program.main();
  for (auto _ : state) {
    time.stall(420);
    form.Timer1Timer();
  }
}
BENCHMARK(BM_Timer1Timer);

// A second later: a dial redraw with moved hands, then the tick shows it.
void BM_RedrawAndTick(benchmark::State& state) {
  Started started;
  fakes::SimulatedTime& time = started.fake.time;
  app::TForm1& form = started.program.main();
  for (auto _ : state) {
    time.stall(1000);
    form.Timer3Timer();
    form.Timer1Timer();
  }
}
BENCHMARK(BM_RedrawAndTick);

// One countdown step, as Timer2 runs it every 30 ms: the count and its text.
void BM_Timer2Timer(benchmark::State& state) {
  Started started;
  fakes::SimulatedTime& time = started.fake.time;
  app::TForm1& form = started.program.main();
  form.till.set_text("99999999");
  form.Button1Click();
  for (auto _ : state) {
    time.stall(30);
    form.Timer2Timer();
  }
}
BENCHMARK(BM_Timer2Timer);

// One second of the idle clock in date/time mode through the timers, every
// tick run (0) or the ticks that cannot change anything left out (1): what
// the sleeping saves, and the cost of the ticks that still run.
void BM_IdleSecond(benchmark::State& state) {
  Started started;
  started.application.skip_idle_ticks = state.range(0) != 0;
  fakes::SimulatedTime& time = started.fake.time;
  const std::int64_t fired = time.fired_ticks();
  for (auto _ : state) time.advance(1000);
  state.counters["ticks_run/s"] = benchmark::Counter(
      static_cast<double>(time.fired_ticks() - fired) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_IdleSecond)->Arg(0)->Arg(1);

// A host that cannot leave ticks out, as a new front-end's may start.
class NoSkipHost : public toolkit::TimerHost {
 public:
  explicit NoSkipHost(fakes::SimulatedTime& time) : time_(time) {}
  Handle start(int interval_ms, std::function<void()> tick) override {
    return time_.start(interval_ms, std::move(tick));
  }
  void stop(Handle handle) override { time_.stop(handle); }

 private:
  fakes::SimulatedTime& time_;
};

// A skipped tick where the host still delivers it and the timer drops it:
// the work it saves is the handler's, not the wake-up.
void BM_SkippedTickOnAHostThatCannotSkip(benchmark::State& state) {
  fakes::FakeServices fake;
  NoSkipHost host(fake.time);
  toolkit::Services services{fake.time,    host,         fake.settings, fake.sound,
                             fake.dialogs, fake.desktop, fake.shell};
  toolkit::Application application(services);
  toolkit::Form form(application, "Form1");
  toolkit::Timer timer(form, "Timer3", 100, true);
  timer.on_timer = [&] { timer.sleep_until(fake.time.monotonic_ms() + (std::int64_t{1} << 40)); };
  fake.time.advance(100);
  for (auto _ : state) fake.time.advance(100);
}
BENCHMARK(BM_SkippedTickOnAHostThatCannotSkip);

}  // namespace
