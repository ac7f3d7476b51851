// Cost of one main tick (Timer1Timer) of the main window on the model.
#include <benchmark/benchmark.h>

#include <string>

#include "app/program.h"
#include "fake_services.h"
#include "toolkit/application.h"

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

}  // namespace
