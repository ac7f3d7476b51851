// Cost of one main tick (Timer1Timer) of the main window on the model.
#include <benchmark/benchmark.h>

#include <string>

#include "app/program.h"
#include "toolkit/application.h"

namespace {

// Services with no effects: a clock the benchmark moves, timers that never fire.
struct QuietServices : toolkit::Clock,
                       toolkit::TimerHost,
                       toolkit::SettingsStore,
                       toolkit::Sound,
                       toolkit::Dialogs,
                       toolkit::Desktop,
                       toolkit::NotifyShell {
  runtime::LocalDateTime t{2026, 6, 19, 15, 5, 0, 0};
  std::int64_t monotonic = 0;
  void advance_ms(int ms) {
    monotonic += ms;
    t.millisecond += ms;
    t.second += t.millisecond / 1000, t.millisecond %= 1000;
    t.minute += t.second / 60, t.second %= 60;
    t.hour = (t.hour + t.minute / 60) % 24, t.minute %= 60;
  }

  runtime::LocalDateTime now() const override { return t; }
  std::uint32_t utc_ms_since_midnight() const override { return 0; }
  std::int64_t monotonic_ms() const override { return monotonic; }
  Handle start(int, std::function<void()>) override { return 1; }
  void stop(Handle) override {}
  bool open_existing(std::string_view) override { return false; }
  bool open_read_only(std::string_view) override { return false; }
  bool open_or_create(std::string_view) override { return false; }
  void close() override {}
  std::int32_t read_integer(std::string_view) override { return 0; }
  std::string read_string(std::string_view) override { return {}; }
  bool value_exists(std::string_view) override { return false; }
  void write_integer(std::string_view, std::int32_t) override {}
  void write_string(std::string_view, std::string_view) override {}
  void play_chime() override {}
  void beep() override {}
  std::optional<toolkit::ColorValue> choose_color(toolkit::ColorValue, toolkit::CustomColors&,
                                                  bool) override {
    return std::nullopt;
  }
  void error_box(std::string_view, std::string_view) override {}
  void set_application_title(std::string_view) override {}
  void set_taskbar_button_visible(bool) override {}
  void bring_to_front() override {}
  void process_pending_events() override {}
  toolkit::Point cursor_pos() const override { return {}; }
  std::vector<toolkit::Rect> screens() const override { return {}; }
  toolkit::SystemColors system_colors() const override { return {}; }
  std::string date_separator() const override { return "/"; }
  bool notify(toolkit::NotifyRequest, const toolkit::NotifyRecord&) override { return true; }
  void set_callback(std::function<void(std::uint32_t, std::uint32_t)>) override {}

  toolkit::Services services{*this, *this, *this, *this, *this, *this, *this};
};

// The program after start-up, shown, in date/time mode.
struct Started {
  Started() {
    program.start();
    program.run();
  }
  QuietServices quiet;
  toolkit::Application application{quiet.services};
  app::Program program{application};
};

// The idle tick: date/time mode, the dial store as the last redraw left it.
void BM_Timer1Timer(benchmark::State& state) {
  Started started;
  QuietServices& quiet = started.quiet;
  app::TForm1& form = started.program.main();
  for (auto _ : state) {
    quiet.advance_ms(420);
    form.Timer1Timer();
  }
}
BENCHMARK(BM_Timer1Timer);

// A second later: a dial redraw with moved hands, then the tick shows it.
void BM_RedrawAndTick(benchmark::State& state) {
  Started started;
  QuietServices& quiet = started.quiet;
  app::TForm1& form = started.program.main();
  for (auto _ : state) {
    quiet.advance_ms(1000);
    form.Timer3Timer();
    form.Timer1Timer();
  }
}
BENCHMARK(BM_RedrawAndTick);

// One countdown step, as Timer2 runs it every 30 ms: the count and its text.
void BM_Timer2Timer(benchmark::State& state) {
  Started started;
  QuietServices& quiet = started.quiet;
  app::TForm1& form = started.program.main();
  form.till.set_text("99999999");
  form.Button1Click();
  for (auto _ : state) {
    quiet.advance_ms(30);
    form.Timer2Timer();
  }
}
BENCHMARK(BM_Timer2Timer);

}  // namespace
