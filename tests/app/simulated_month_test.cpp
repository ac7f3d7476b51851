// A month of the whole program on the fakes: every mode, alarms, countdowns, editor saves,
// clock jumps, summer time, New Year and a leap day; no error, no missed or double ring, no growth.
#include <gtest/gtest.h>
#include <malloc.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/program.h"
#include "fake_services.h"
#include "toolkit/application.h"
#include "zone_clock.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace app_test {
namespace {

using runtime::LocalDateTime;

// Bytes the program holds on the heap now.
std::size_t heap_in_use() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

// Sets TZ for the test's lifetime, and back.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) saved_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~TimeZone() {
    if (saved_) {
      ::setenv("TZ", saved_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  std::optional<std::string> saved_;
};

// The days of the zone's summer time changes in 2028, the hour skipped in
// spring and the hour repeated in autumn.
struct Zone {
  const char* name;
  LocalDateTime spring_day;
  int skipped_hour;
  LocalDateTime autumn_day;
  int repeated_hour;
};

void PrintTo(const Zone& zone, std::ostream* out) {
  *out << zone.name;
}

std::string zone_name(const ::testing::TestParamInfo<Zone>& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (c == '/') c = '_';
  return name;
}

auto hm(const LocalDateTime& t) {
  return std::tuple(t.hour, t.minute);
}
auto date_of(const LocalDateTime& t) {
  return std::tuple(t.year, t.month, t.day);
}

// The date/time text as the C library writes it, e.g. "06/19 PM 3:05.".
std::string expected_date_time_text(const LocalDateTime& t) {
  tm fields{};
  fields.tm_year = t.year - 1900;
  fields.tm_mon = t.month - 1;
  fields.tm_mday = t.day;
  fields.tm_hour = t.hour;
  fields.tm_min = t.minute;
  char text[32];
  std::strftime(text, sizeof text, "%m/%d %p %-I:%M.", &fields);
  return text;
}

class SimulatedMonth : public ::testing::TestWithParam<Zone> {
 protected:
  // What each chime found: the local time, the monotonic time, and whether
  // the countdown's end text was showing (else it is the alarm).
  struct Chime {
    LocalDateTime at;
    std::int64_t monotonic;
    bool countdown_end;
  };
  class ChimeRecorder : public fakes::RecordingSound {
   public:
    explicit ChimeRecorder(SimulatedMonth& test) : test_(test) {}
    void play_chime() override {
      RecordingSound::play_chime();
      test_.on_chime({test_.clock.now(), test_.clock.monotonic_ms(),
                      test_.form().Edit1.text() == timekeeping::kCountdownEndText});
    }

   private:
    SimulatedMonth& test_;
  };

  app::TForm1& form() { return program.main(); }

  // The program's heap alone: the fakes' own records of calls are let go first.
  std::size_t program_heap() {
    std::vector<std::string>().swap(fake.settings.written);
    std::vector<fakes::RecordingShell::Call>().swap(fake.shell.calls);
    std::vector<bool>().swap(fake.desktop.taskbar_calls);
    return heap_in_use();
  }

  // --- Driving -------------------------------------------------------------
  // Simulated time passes in steps of 100 ms; after each step the alarm
  // oracle looks at the clock.
  void step() {
    utc.advance(100);
    ++steps_;
    watch_alarm();
    ASSERT_TRUE(fake.dialogs.error_boxes.empty()) << fake.dialogs.error_boxes.front().text;
  }
  // Awake until the local clock reads hour:minute or later the same day;
  // nothing when it does already.
  void run_until(int hour, int minute) {
    for (int i = 0; i < 864'000 && hm(clock.now()) < std::tuple(hour, minute); ++i) {
      step();
      if (HasFatalFailure()) return;
    }
  }
  // The machine sleeps (no tick, time passes) until a minute before
  // hour:minute, then wakes and runs up to it. Nothing when that time of day
  // has come already.
  void sleep_until(int hour, int minute) {
    // A running countdown is watched to its end first.
    for (int i = 0; i < 36'000 && form().Timer2.enabled() && !HasFatalFailure(); ++i) step();
    const LocalDateTime now = clock.now();
    if (hm(now) >= std::tuple(hour, minute)) return;
    LocalDateTime wake = now;
    wake.hour = hour;
    wake.minute = minute;
    wake.second = 0;
    const std::int64_t ms = fakes::local_ms(wake) - fakes::local_ms(now) - 60'000;
    if (ms > 0) {
      utc.stall(ms);
      asleep_ms_ += ms;
    }
    alarm_due_since_.reset();
    run_until(hour, minute);
  }
  void run_for(std::int64_t ms) {
    for (std::int64_t spent = 0; spent < ms && !HasFatalFailure(); spent += 100) step();
  }
  void run_to_midnight() {
    const auto today = date_of(clock.now());
    for (int i = 0; i < 2 * 864'000 && date_of(clock.now()) == today; ++i) {
      step();
      if (HasFatalFailure()) return;
    }
    ++days_;
  }
  template <typename F>
  void deliver(F&& f) {
    application.deliver(std::forward<F>(f));
  }

  // The wall clock set by hand; the next main tick must show the new time.
  void jump(std::int64_t ms) {
    clock.shift(ms);
    ++jumps_;
    after_jump();
  }
  void jump_to(const LocalDateTime& t) {
    clock.set_local(t);
    ++jumps_;
    after_jump();
  }
  void after_jump() {
    // The minute seen before the jump no longer counts as due.
    alarm_due_since_.reset();
    run_for(500);
    check_date_time_text();
  }
  void check_date_time_text() {
    if (!form().SpeedButton5.down()) return;
    // The text is at most one tick old; look just after a tick.
    run_for(500);
    EXPECT_EQ(form().Edit1.text(), expected_date_time_text(clock.now()));
  }

  // --- Features ------------------------------------------------------------
  // The alarm dialog: the alarm button (which flips it), the fields, Set.
  void arm_alarm(int hour, int minute) {
    deliver([&] { form().SpeedButton2.click(); });
    auto& dialog = program.alarm_dialog();
    ASSERT_TRUE(dialog.visible());
    dialog.Edit1.set_text(std::to_string(hour));
    dialog.Edit2.set_text(std::to_string(minute));
    deliver([&] { dialog.SpeedButton1.click(); });
    ASSERT_FALSE(dialog.visible());
    ASSERT_TRUE(form().SpeedButton2.down());
    alarm_target_ = std::tuple(hour, minute);
    alarm_due_since_.reset();
    ++armings_;
  }
  // The oracle: an armed alarm rings within one tick of the first moment its
  // minute shows, once.
  void watch_alarm() {
    if (!alarm_target_) return;
    if (hm(clock.now()) != *alarm_target_) return;
    if (!alarm_due_since_) alarm_due_since_ = clock.monotonic_ms();
    ASSERT_LE(clock.monotonic_ms() - *alarm_due_since_, 600)
        << "the alarm did not ring at " << std::get<0>(*alarm_target_) << ":"
        << std::get<1>(*alarm_target_);
  }
  void on_chime(const Chime& c) {
    if (c.countdown_end) {
      ASSERT_TRUE(countdown_started_) << "a countdown end that was not started";
      const std::int64_t took = c.monotonic - *countdown_started_;
      EXPECT_GE(took, countdown_minutes_ * 60'000 - 1000);
      EXPECT_LE(took, countdown_minutes_ * 60'000 + 60);
      countdown_started_.reset();
      ++countdowns_ended_;
      return;
    }
    ASSERT_TRUE(alarm_target_) << "a ring with no alarm armed, at " << c.at.hour << ":"
                               << c.at.minute;
    EXPECT_EQ(hm(c.at), *alarm_target_);
    alarm_target_.reset();
    alarm_due_since_.reset();
    ++rings_;
  }
  void start_countdown(int minutes) {
    deliver([&] { form().SpeedButton4.click(); });
    auto& dialog = program.countdown_dialog();
    ASSERT_TRUE(dialog.visible());
    dialog.Edit1.set_text(std::to_string(minutes));
    deliver([&] { dialog.SpeedButton1.click(); });
    ASSERT_TRUE(form().Timer2.enabled());
    countdown_started_ = clock.monotonic_ms();
    countdown_minutes_ = minutes;
    ++countdowns_started_;
  }
  void greetings_for_three_minutes() {
    deliver([&] { form().SpeedButton1.click(); });
    int changes = 0;
    std::string last = form().Edit1.text();
    for (int s = 0; s < 600 * 3; ++s) {
      step();
      if (form().Edit1.text() != last) ++changes;
      last = form().Edit1.text();
    }
    // One phrase a minute (two in a row may be the same).
    EXPECT_GE(changes, 1);
    EXPECT_LE(changes, 3);
  }
  std::string anniversary_text() {
    deliver([&] { form().SpeedButton3.click(); });
    return form().Edit1.text();
  }
  void date_time_mode() {
    deliver([&] { form().SpeedButton5.click(); });
    check_date_time_text();
  }
  // "Own Events": row 2 gets a name and tomorrow's date, then OK.
  void save_tomorrow_as_event(const std::string& name) {
    deliver([&] { form().OwnEvents1.click(); });
    auto& editor = program.event_editor();
    ASSERT_TRUE(editor.visible());
    LocalDateTime t = clock.now();
    const int month_days = runtime::days_in_month(t.year, t.month);
    if (++t.day > month_days) t.day = 1, t.month = t.month % 12 + 1;
    const std::string date = std::to_string(t.month) + "/" + std::to_string(t.day);
    editor.Grid1.set_cell(0, 2, name);
    editor.Grid1.set_cell(1, 2, date);
    deliver([&] { editor.SpeedButton2.click(); });
    ASSERT_FALSE(editor.visible());
    EXPECT_EQ(fake.settings.get("event2"), fakes::MemorySettingsStore::Value(name));
    EXPECT_EQ(fake.settings.get("date2"), fakes::MemorySettingsStore::Value(date));
    ++saves_;
  }

  // One day from just after midnight: every feature once; `special` runs at
  // 10:00 for the day's clock jumps.
  // One day from just after midnight, or from wherever it stands: every
  // feature once, awake around each and asleep between; `special` runs at
  // 9:43, after the alarm and during a countdown, for the day's clock jumps.
  template <typename Special>
  void day(Special special) {
    const std::string name = "day" + std::to_string(days_);
    run_until(0, 1);
    sleep_until(6, 50);
    if (hm(clock.now()) < std::tuple(7, 0)) arm_alarm(7, 0);
    run_until(7, 1);
    sleep_until(8, 0);
    greetings_for_three_minutes();
    // Yesterday's saved event is today (a built-in day of today comes first).
    const std::string text = anniversary_text();
    if (saved_yesterday_) {
      EXPECT_TRUE(text.starts_with("今日は")) << text;
    } else {
      EXPECT_FALSE(text.empty());
    }
    date_time_mode();
    sleep_until(9, 40);
    arm_alarm(9, 41);
    run_until(9, 42);
    start_countdown(3);
    run_until(9, 43);
    special();
    run_until(9, 47);
    sleep_until(12, 0);
    save_tomorrow_as_event(name);
    saved_yesterday_ = name;
    sleep_until(18, 0);
    start_countdown(1);
    run_for(90'000);
    sleep_until(23, 59);
    check_date_time_text();
    run_to_midnight();
    check_date_time_text();
  }
  void plain_day() {
    day([] {});
  }
  // A jumped day makes yesterday's event fall elsewhere.
  void forget_saved_event() { saved_yesterday_.reset(); }

  TimeZone zone_{GetParam().name};
  // Starts on 20 December 2027, eleven days before New Year.
  fakes::FakeServices fake;
  fakes::SimulatedTime utc{{2027, 12, 20, 5, 0, 0, 250}, std::chrono::minutes{0}};
  fakes::ZoneClock clock{utc};
  ChimeRecorder sound{*this};
  toolkit::Services services{clock,        utc,          fake.settings, sound,
                             fake.dialogs, fake.desktop, fake.shell};
  toolkit::Application application{services};
  app::Program program{application};

  std::optional<std::tuple<int, int>> alarm_target_;
  std::optional<std::int64_t> alarm_due_since_;
  std::optional<std::int64_t> countdown_started_;
  std::int64_t countdown_minutes_ = 0;
  std::optional<std::string> saved_yesterday_;
  long steps_ = 0;
  std::int64_t asleep_ms_ = 0;
  int days_ = 0, jumps_ = 0, armings_ = 0, rings_ = 0, saves_ = 0;
  int countdowns_started_ = 0, countdowns_ended_ = 0;
};

TEST_P(SimulatedMonth, EveryAlarmRingsOnceEveryCountdownEndsOnTimeAndNothingGrows) {
  const Zone& zone = GetParam();
  clock.set_local({2027, 12, 21, 0, 0, 0, 250});
  // What the main window's close stores, so the start-up reads cleanly.
  for (const char* n : {"l", "t", "tancolor", "tyoucolor", "byoucolor", "top", "realmode"})
    fake.settings.set(n, std::int32_t{0});
  program.start();
  program.run();
  ASSERT_TRUE(fake.dialogs.error_boxes.empty());

  // Day 1, then the heap as a settled program holds it.
  plain_day();
  const std::size_t heap_after_day_one = program_heap();

  // The clock set back and forward by an hour, and by a day, mid-countdown.
  day([&] { jump(-3'600'000); });
  day([&] { jump(+3'600'000); });
  day([&] {
    jump(-86'400'000);
    forget_saved_event();
  });
  day([&] {
    jump(+86'400'000);
    forget_saved_event();
  });
  // To New Year and through it.
  while (date_of(clock.now()) < std::tuple(2028, 1, 3)) plain_day();
  ASSERT_FALSE(HasFailure());

  // The clock set forward to the end of February, through the leap day.
  jump_to({2028, 2, 27, 0, 0, 5, 250});
  forget_saved_event();
  while (date_of(clock.now()) < std::tuple(2028, 3, 1)) plain_day();

  // Summer time starts: an alarm armed in the skipped hour does not ring and stays armed.
  LocalDateTime eve = zone.spring_day;
  eve.day -= 1;
  jump_to(eve);
  forget_saved_event();
  plain_day();
  run_until(1, 0);
  arm_alarm(zone.skipped_hour, 30);
  const int rings_before_spring = rings_;
  run_until(zone.skipped_hour + 1, 31);
  EXPECT_EQ(rings_, rings_before_spring);
  EXPECT_TRUE(form().SpeedButton2.down());
  plain_day();
  plain_day();

  // Summer time ends: the changed hour comes twice, the alarm in it rings once.
  eve = zone.autumn_day;
  eve.day -= 1;
  jump_to(eve);
  forget_saved_event();
  plain_day();
  run_until(zone.repeated_hour - 1, 0);
  arm_alarm(zone.repeated_hour, 30);
  const int rings_before_autumn = rings_;
  run_until(zone.repeated_hour + 1, 0);
  EXPECT_EQ(rings_, rings_before_autumn + 1);
  plain_day();
  while (days_ < 30) plain_day();

  const std::size_t heap_after_month = program_heap();
  EXPECT_TRUE(fake.dialogs.error_boxes.empty());
  EXPECT_EQ(countdowns_ended_, countdowns_started_);
  EXPECT_EQ(utc.running_count(), 2u) << "only the main tick and the dial redraw run at night";
  // Nothing may pile up over the month; texts of other lengths may differ a little.
  EXPECT_LE(heap_after_month, heap_after_day_one + 4096)
      << "day 1: " << heap_after_day_one << " bytes, day 30: " << heap_after_month;
  std::printf(
      "%s: %d days (%.1f h awake, %.1f h asleep), %d clock jumps, %d alarms armed, %d rings, "
      "%d countdowns, %d editor saves; heap %zu bytes after day 1, %zu after day %d\n",
      zone.name, days_, steps_ / 36'000.0, asleep_ms_ / 3'600'000.0, jumps_, armings_, rings_,
      countdowns_ended_, saves_, heap_after_day_one, heap_after_month, days_);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, SimulatedMonth,
    ::testing::Values(
        Zone{"America/New_York", {2028, 3, 12, 0, 0, 5, 250}, 2, {2028, 11, 5, 0, 0, 5, 250}, 1},
        Zone{"Europe/Berlin", {2028, 3, 26, 0, 0, 5, 250}, 2, {2028, 10, 29, 0, 0, 5, 250}, 2}),
    zone_name);

}  // namespace
}  // namespace app_test
