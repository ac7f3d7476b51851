// The main window's timers: main tick, countdown step, dial redraw and its catch-up, greetings.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/main_window.h"
#include "display/compositor.h"
#include "runtime/date_format.h"
#include "timekeeping/alarm.h"
#include "toolkit/fingerprint.h"

namespace app {

// --- Timers ------------------------------------------------------------------------

namespace {

// Milliseconds from a reading to the next change of its second and minute.
std::int64_t to_next_second(const runtime::LocalDateTime& t) {
  return 1000 - t.millisecond;
}
std::int64_t to_next_minute(const runtime::LocalDateTime& t) {
  return (59 - t.second) * 1000 + to_next_second(t);
}

// A reading as milliseconds on one count across days.
std::int64_t local_ms(const runtime::LocalDateTime& t) {
  runtime::DateTime date = 0;
  runtime::try_encode_date(t.year, t.month, t.day, date);
  return runtime::day_number(date) * 86'400'000LL +
         ((t.hour * 60LL + t.minute) * 60 + t.second) * 1000 + t.millisecond;
}

}  // namespace

std::uint64_t TForm1::main_tick_inputs() const {
  toolkit::Fingerprint f;
  for (const toolkit::Observable* o : std::initializer_list<const toolkit::Observable*>{
           &Image1, &Image5, &Edit1, &alH, &alM, &SpeedButton1, &SpeedButton2, &SpeedButton3,
           &SpeedButton4, &SpeedButton5})
    f.add(o->revision());
  return f.add(Timer2.enabled())
      .add(Timer4.enabled())
      .add(static_cast<std::uint64_t>(anniversary_day_.value_or(-1)))
      .value();
}

std::uint64_t TForm1::dial_inputs() const {
  return toolkit::Fingerprint()
      .add(hands.hour)
      .add(hands.minute)
      .add(hands.second)
      .add(Timer1.enabled())
      .value();
}

void TForm1::Timer1Timer() {
  // Whatever the tick shows, says or rings follows from these inputs, the
  // reading's minute and the dial's second: the text has no seconds, the
  // alarm compares hour and minute, the anniversary changes at midnight, and
  // the picture follows the dial store, an input, which this tick draws
  // itself while the redraw sleeps. A countdown dialog to show is the exception.
  const std::int64_t monotonic = services().clock.monotonic_ms();
  const runtime::LocalDateTime start = services().clock.now();
  const std::optional<std::int64_t> due = dial_due(monotonic);
  if (!SpeedButton4.down() || Timer2.enabled())
    Timer1.sleep_until(
        std::min(monotonic + to_next_minute(start), next_second_shown(due, monotonic, start)));

  if (SpeedButton5.down()) {
    Edit1.set_text(runtime::format_date_time(runtime::kDateTimeTextPattern, services().clock.now(),
                                             services().desktop.date_separator()));
  } else if (SpeedButton4.down()) {
    if (!Timer2.enabled() && show_countdown_dialog) show_countdown_dialog();
  } else if (SpeedButton1.down()) {
    Timer4.set_enabled(true);
  } else if (SpeedButton3.down() && anniversary_day_) {
    // After midnight the text counts from the new day; nobody is there to
    // read an error box then.
    const runtime::LocalDateTime now = services().clock.now();
    if (runtime::day_number(runtime::encode_date(now.year, now.month, now.day)) !=
        *anniversary_day_)
      show_anniversary(/*report_failure=*/false);
  }
  if (due) catch_up_dial(*due, monotonic, start);
  drow();
  alarm_check();
  if (!SpeedButton1.down()) Timer4.set_enabled(false);
  if (!SpeedButton3.down()) anniversary_day_.reset();
}

void TForm1::Timer2Timer() {
  const toolkit::Clock& clock = services().clock;
  const timekeeping::CountdownTick tick = timekeeping::countdown_step(
      countdown, till.text(), clock.now(), clock.monotonic_ms(), Timer2.interval());
  Edit1.set_text(tick.text);
  if (!tick.ended) return;
  SpeedButton5.set_down(true);
  Timer2.set_enabled(false);
  services().sound.play_chime();
}

void TForm1::Timer3Timer() {
  const std::int64_t monotonic = services().clock.monotonic_ms();
  const runtime::LocalDateTime now = services().clock.now();
  // The hands move once a second. Nobody sees the store but the main tick,
  // which draws each second it shows itself (catch_up_dial).
  if (Timer1.enabled())
    Timer3.sleep_until_woken();
  else
    Timer3.sleep_until(monotonic + to_next_second(now));
  dial_run_ = DialRun{Timer3.last_due(monotonic).value_or(monotonic), local_ms(now), hands};
  const toolkit::SystemColors sys = services().desktop.system_colors();
  const bool drew =
      renderer_.redraw(Image5.canvas(), hands, sys, {now.hour, now.minute, now.second});
  if (drew) Image5.repaint();
}

std::optional<std::int64_t> TForm1::dial_due(std::int64_t monotonic) const {
  // Inside a main tick, a redraw due at the same instant comes after it when
  // the main timer was started first.
  const bool tie_comes_after = Timer1.ticking() && Timer1.ticks_before(Timer3);
  return Timer3.last_due(tie_comes_after ? monotonic - 1 : monotonic);
}

std::int64_t TForm1::dial_reading(std::int64_t due, std::int64_t monotonic,
                                  const runtime::LocalDateTime& now) const {
  const std::int64_t wall = local_ms(now);
  const std::int64_t estimate = wall - (monotonic - due);
  if (!dial_run_) return estimate;
  // A wall clock that ran slower than the monotonic count (or stood still)
  // gives no earlier reading than the redraw's own, unless it now reads
  // earlier still (set back).
  return std::max(estimate, std::min(dial_run_->reading, wall));
}

void TForm1::catch_up_dial(std::int64_t due, std::int64_t monotonic,
                           const runtime::LocalDateTime& now) {
  // Running every tick, and for a tick it ran, the redraw keeps the store.
  if (!application().skip_idle_ticks || !dial_run_ || due == dial_run_->due) return;
  constexpr std::int64_t kDay = 86'400'000;
  const std::int64_t second = (dial_reading(due, monotonic, now) % kDay + kDay) % kDay / 1000;
  const display::DialTime time{static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60),
                               static_cast<int>(second % 60)};
  const toolkit::SystemColors sys = services().desktop.system_colors();
  if (renderer_.redraw(Image5.canvas(), dial_run_->hands, sys, time)) Image5.repaint();
}

std::int64_t TForm1::next_second_shown(std::optional<std::int64_t> due, std::int64_t monotonic,
                                       const runtime::LocalDateTime& now) const {
  // With no redraw yet, its first one may change the store.
  const std::int64_t from =
      due ? *due + 1000 - (dial_reading(*due, monotonic, now) % 1000 + 1000) % 1000 : monotonic;
  const std::optional<std::int64_t> redraw = Timer3.next_due(from);
  if (!redraw) return std::numeric_limits<std::int64_t>::max();
  // A main tick due with that redraw comes before it when started first.
  return *redraw + (Timer1.ticks_before(Timer3) ? 1 : 0);
}

void TForm1::Timer4Timer() {
  Aisatu.click();
}

void TForm1::drow() {
  // Only a changed composite needs showing again; hyouji holds the last one.
  if (const display::Change change =
          display::compose(Image1.picture(), Image5.picture(), ura.canvas()))
    hyouji.set_picture(ura.picture(), change.area);
}

void TForm1::alarm_check() {
  timekeeping::alarm_check(services().clock.now(), alH.text(), alM.text(), SpeedButton2,
                           services().sound);
}

}  // namespace app
