// A simulated day run twice, every tick and with idle ticks left out: what
// the user sees and hears and what is stored must change at the same instants.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/program.h"
#include "fake_services.h"
#include "timekeeping/alarm_dialog.h"
#include "timekeeping/countdown_dialog.h"
#include "toolkit/application.h"

namespace app_test {
namespace {

// What the user has in front of them and what is stored, at one instant.
struct Outcome {
  std::string text;           // the message line
  std::uint64_t picture = 0;  // the shown picture's pixels, hashed
  bool bell = false;          // the alarm button down
  int chimes = 0;             // chimes played so far
  std::string windows;        // which windows are shown
  std::size_t settings = 0;   // which of the run's distinct settings keys
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

struct Record {
  std::int64_t ms;  // simulated time since the start
  Outcome outcome;
  friend bool operator==(const Record&, const Record&) = default;
};

// Readable failures: which part of the outcome differs.
void PrintTo(const Record& r, std::ostream* os) {
  const Outcome& o = r.outcome;
  *os << r.ms << " ms: \"" << o.text << "\" picture " << std::hex << o.picture << std::dec
      << " bell " << o.bell << " chimes " << o.chimes << " windows " << o.windows << " settings "
      << o.settings;
}

std::uint64_t hash_pixels(const toolkit::Bitmap& b) {
  std::uint64_t h = 1469598103934665603ULL;
  for (std::uint8_t byte : b.bytes()) h = (h ^ byte) * 1099511628211ULL;
  return h;
}

// A scripted action at a local time of the day run.
struct Step {
  runtime::LocalDateTime at;
  std::function<void(app::Program&, fakes::FakeServices&)> act;
};

using SettingsKey = std::map<std::string, fakes::MemorySettingsStore::Value, std::less<>>;

struct DayRun {
  std::vector<Record> records;
  std::vector<SettingsKey> settings_seen;
  std::int64_t fired = 0;
  std::int64_t left_out = 0;
  // Ticks fired in the quiet hours 06:00 to 21:00 of the second day.
  std::int64_t fired_quiet = 0;
};

constexpr runtime::LocalDateTime kStart{2026, 12, 31, 22, 0, 0, 0};

DayRun run_day(bool skipping, const std::vector<Step>& steps) {
  fakes::FakeServices fake;
  fake.time.set_local(kStart);
  fake.dialogs.color_answers = {toolkit::rgb_value(200, 0, 0)};
  toolkit::Application application{fake.services};
  application.skip_idle_ticks = skipping;
  app::Program program{application};
  DayRun run;
  std::uint64_t picture_revision = ~0ULL;
  std::uint64_t picture_hash = 0;
  std::size_t writes_seen = 0;
  run.settings_seen.push_back(fake.settings.values());
  auto look = [&] {
    app::TForm1& main = program.main();
    if (main.hyouji.revision() != picture_revision) {
      picture_revision = main.hyouji.revision();
      picture_hash = hash_pixels(main.hyouji.picture());
    }
    // Every change of the stored values is a write.
    if (fake.settings.written.size() != writes_seen) {
      writes_seen = fake.settings.written.size();
      if (run.settings_seen.back() != fake.settings.values())
        run.settings_seen.push_back(fake.settings.values());
    }
    std::string windows;
    for (const toolkit::Form* f : application.forms()) windows += f->visible() ? '1' : '0';
    Outcome now{main.Edit1.text(), picture_hash,       main.SpeedButton2.down(),
                fake.sound.chimes, std::move(windows), run.settings_seen.size() - 1};
    if (run.records.empty() || !(run.records.back().outcome == now))
      run.records.push_back({fake.time.elapsed_ms(), std::move(now)});
  };
  fake.time.after_tick = look;
  program.start();
  program.run();
  look();
  auto advance_to = [&](const runtime::LocalDateTime& t) {
    fake.time.advance(fakes::local_ms(t) - fakes::local_ms(fake.time.now()));
  };
  for (const Step& step : steps) {
    advance_to(step.at);
    application.deliver([&] { step.act(program, fake); });
    look();
  }
  advance_to({2027, 1, 1, 6, 0, 0, 0});
  const std::int64_t fired_before_quiet = fake.time.fired_ticks();
  advance_to({2027, 1, 1, 21, 0, 0, 0});
  run.fired_quiet = fake.time.fired_ticks() - fired_before_quiet;
  advance_to({2027, 1, 1, 22, 0, 0, 0});
  run.fired = fake.time.fired_ticks();
  run.left_out = fake.time.left_out_ticks();
  return run;
}

std::vector<Step> day_of_use() {
  using P = app::Program;
  using F = fakes::FakeServices;
  return {
      // Anniversary mode across midnight: the text counts from the new day.
      {{2026, 12, 31, 22, 10, 0, 250}, [](P& p, F&) { p.main().SpeedButton3.click(); }},
      {{2027, 1, 1, 0, 5, 0, 700}, [](P& p, F&) { p.main().SpeedButton5.click(); }},
      // The alarm for 01:03, set through its dialog, rings once.
      {{2027, 1, 1, 1, 0, 10, 300}, [](P& p, F&) { p.main().SpeedButton2.click(); }},
      {{2027, 1, 1, 1, 0, 20, 330},
       [](P& p, F&) {
         p.alarm_dialog().Edit1.set_text("1");
         p.alarm_dialog().Edit2.set_text("3");
         p.alarm_dialog().SpeedButton1.click();
       }},
      // A two-minute countdown to its end text and chime.
      {{2027, 1, 1, 2, 0, 0, 450}, [](P& p, F&) { p.main().SpeedButton4.click(); }},
      {{2027, 1, 1, 2, 0, 5, 10},
       [](P& p, F&) {
         p.countdown_dialog().Edit1.set_text("2");
         p.countdown_dialog().SpeedButton1.click();
       }},
      // Greetings: one at once, one a minute later.
      {{2027, 1, 1, 3, 0, 20, 150}, [](P& p, F&) { p.main().SpeedButton1.click(); }},
      {{2027, 1, 1, 3, 2, 30, 0}, [](P& p, F&) { p.main().SpeedButton5.click(); }},
      // A new second-hand colour, and the other picture for a while.
      {{2027, 1, 1, 4, 0, 0, 0}, [](P& p, F&) { p.main().N1.click(); }},
      // A new minute-hand colour 10 ms before a main tick, the left-out dial
      // redraw of this second not yet followed by one that runs: that tick
      // shows the second in the colours the redraw had.
      {{2027, 1, 1, 4, 30, 12, 50},
       [](P& p, F& f) {
         f.dialogs.color_answers.push_back(toolkit::rgb_value(0, 0, 200));
         p.main().N2.click();
       }},
      {{2027, 1, 1, 5, 0, 0, 50}, [](P& p, F&) { p.main().RealMode1.click(); }},
      {{2027, 1, 1, 5, 0, 30, 999}, [](P& p, F&) { p.main().RealMode1.click(); }},
  };
}

TEST(IdleTrace, LeavingOutIdleTicksChangesNothingSeenHeardOrStored) {
  const std::vector<Step> steps = day_of_use();
  const DayRun every = run_day(false, steps);
  const DayRun sleeping = run_day(true, steps);

  // The day did what it should: the chimes of the alarm and the countdown,
  // the settings the dialogs wrote, a picture change each second.
  ASSERT_FALSE(every.records.empty());
  EXPECT_EQ(every.records.back().outcome.chimes, 2);
  EXPECT_EQ(every.left_out, 0);
  EXPECT_GT(every.records.size(), 24u * 60 * 60);

  const std::size_t n = std::min(every.records.size(), sleeping.records.size());
  for (std::size_t i = 0; i < n; ++i)
    ASSERT_EQ(every.records[i], sleeping.records[i])
        << "record " << i << " at " << every.records[i].ms << " ms: \""
        << every.records[i].outcome.text << "\" vs at " << sleeping.records[i].ms << " ms: \""
        << sleeping.records[i].outcome.text << "\"";
  EXPECT_EQ(every.records.size(), sleeping.records.size());
  EXPECT_EQ(every.settings_seen, sleeping.settings_seen);
  EXPECT_GT(every.settings_seen.size(), 1u);

  // Idle in date/time mode the dial redraw does not wake at all: one main
  // tick a second draws and shows the dial, and at most one more a minute
  // shows the text, when it comes before the new minute's first dial.
  EXPECT_LE(sleeping.fired_quiet, (60 + 1) * 15 * 60);
  EXPECT_GT(sleeping.left_out, every.fired / 2);
}

// A wall clock that stands still while the timers run (a frozen time of
// day): the dial shows the second it reads, the same with idle ticks left out.
TEST(IdleTrace, AWallClockStandingStillShowsItsSecondBothWays) {
  auto pictures = [](bool skipping) {
    fakes::FakeServices fake;
    fake.time.set_local({2026, 12, 15, 10, 10, 45, 0});
    fake.time.hold_wall_clock(true);
    toolkit::Application application{fake.services};
    application.skip_idle_ticks = skipping;
    app::Program program{application};
    program.start();
    program.run();
    std::vector<std::uint64_t> shown;
    for (int i = 0; i < 30; ++i) {
      fake.time.advance(100);
      shown.push_back(hash_pixels(program.main().hyouji.picture()));
    }
    return shown;
  };
  const std::vector<std::uint64_t> every = pictures(false);
  EXPECT_EQ(every, pictures(true));
  // From the first composition on, one picture.
  EXPECT_EQ(std::count(every.begin(), every.end(), every.back()), every.size() - 4);
}

}  // namespace
}  // namespace app_test
