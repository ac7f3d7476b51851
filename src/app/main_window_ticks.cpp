// The main window's timers: main tick, countdown step, dial redraw and its catch-up, greetings.
#include <algorithm>
#include <cstdint>

#include "app/dial_schedule.h"
#include "app/main_window.h"
#include "display/compositor.h"
#include "runtime/date_format.h"
#include "timekeeping/alarm.h"
#include "toolkit/fingerprint.h"

namespace app {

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
  // Between minutes only the dial's second can change what this tick shows
  // (the text has no seconds, the alarm compares hour and minute, the
  // anniversary changes at midnight), so it sleeps until the next of those.
  // A countdown dialog still to be shown keeps it ticking.
  const std::int64_t monotonic = services().clock.monotonic_ms();
  const runtime::LocalDateTime start = services().clock.now();
  const std::optional<std::int64_t> due = last_redraw_due(Timer1, Timer3, monotonic);
  if (!SpeedButton4.down() || Timer2.enabled())
    Timer1.sleep_until(
        std::min(monotonic + to_next_minute(start),
                 next_second_shown(Timer1, Timer3, due, monotonic, local_ms(start), dial_run_)));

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

void TForm1::catch_up_dial(std::int64_t due, std::int64_t monotonic,
                           const runtime::LocalDateTime& now) {
  if (!needs_catch_up(application().skip_idle_ticks, dial_run_, due)) return;
  const display::DialTime time =
      dial_time(redraw_reading(due, monotonic, local_ms(now), dial_run_));
  const toolkit::SystemColors sys = services().desktop.system_colors();
  if (renderer_.redraw(Image5.canvas(), dial_run_->hands, sys, time)) Image5.repaint();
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
