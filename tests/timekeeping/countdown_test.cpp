// The countdown: texts and timing through the dialog's Start on simulated time.
#include "timekeeping/countdown.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/app_fixture.h"
#include "toolkit/view.h"

namespace app_test {
namespace {

using Texts = std::vector<std::string>;

// Every text the message line takes, with the simulated time it came.
class TextRecorder : public toolkit::View {
 public:
  TextRecorder(toolkit::Edit& edit, const fakes::SimulatedTime& time) : edit_(edit), time_(time) {
    edit_.bind(this);
  }
  ~TextRecorder() override { edit_.bind(nullptr); }
  void changed(toolkit::Prop what) override {
    if (what == toolkit::Prop::Text) seen.emplace_back(time_.elapsed_ms(), edit_.text());
  }
  std::vector<std::pair<std::int64_t, std::string>> seen;

 private:
  toolkit::Edit& edit_;
  const fakes::SimulatedTime& time_;
};

// The texts of a full run from `minutes` down to the end text.
Texts full_run(int minutes) {
  Texts texts;
  for (int left = minutes * 60; left > 0; --left)
    texts.push_back(timekeeping::countdown_text(left));
  texts.emplace_back(timekeeping::kCountdownEndText);
  return texts;
}

class Countdown : public MainWindow {
 protected:
  // Not on a second boundary, so the seconds text changes between ticks.
  Countdown() : MainWindow({2026, 6, 19, 15, 5, 0, 250}) {}

  // Countdown mode, the dialog's field, Start; returns the time of Start.
  std::int64_t start_countdown(const std::string& minutes) {
    deliver([&] { form->SpeedButton4.click(); });
    EXPECT_TRUE(dialog.visible());
    dialog.Edit1.set_text(minutes);
    deliver([&] { dialog.SpeedButton1.click(); });
    return fake.time.elapsed_ms();
  }
  // Runs until the end text shows; its time, or -1 after `limit_ms`.
  std::int64_t run_to_end(std::int64_t limit_ms = 200'000) {
    std::size_t next = recorder.seen.size();
    for (std::int64_t spent = 0; spent < limit_ms; spent += 10) {
      fake.time.advance(10);
      for (; next < recorder.seen.size(); ++next)
        if (recorder.seen[next].second == timekeeping::kCountdownEndText)
          return recorder.seen[next].first;
    }
    return -1;
  }
  // The countdown's texts seen since `from` (the date/time text excluded).
  Texts texts_since(std::int64_t from) const {
    Texts texts;
    for (const auto& [at, text] : recorder.seen)
      if (at >= from && (text.starts_with("あと") || text == timekeeping::kCountdownEndText))
        texts.push_back(text);
    return texts;
  }

  app::TForm1* form = &start();
  timekeeping::TForm3& dialog = program.countdown_dialog();
  TextRecorder recorder{form->Edit1, fake.time};
};

// Three minutes: 180 texts a second apart, the end 179 to 180 s after Start
// (plus at most two ticks), the chime, date/time mode again.
TEST_F(Countdown, ThreeMinutesRunTheFullLengthWithEveryText) {
  const std::int64_t start = start_countdown("3");
  EXPECT_FALSE(dialog.visible());
  const std::int64_t end = run_to_end();
  ASSERT_GE(end, 0);
  EXPECT_GE(end - start, 179'000);
  EXPECT_LE(end - start, 180'000 + 60);
  EXPECT_EQ(texts_since(start), full_run(3));
  EXPECT_EQ(log, (EventLog{"chime"}));
  EXPECT_TRUE(form->SpeedButton5.down());
  EXPECT_FALSE(form->SpeedButton4.down());
  EXPECT_FALSE(form->Timer2.enabled());
  // Each text stays about a second: the ticks follow the seconds text.
  std::int64_t previous = -1;
  for (const auto& [at, text] : recorder.seen) {
    if (at < start || !text.starts_with("あと")) continue;
    if (previous >= 0 && text != timekeeping::countdown_text(179)) {
      EXPECT_GE(at - previous, 970) << text;
      EXPECT_LE(at - previous, 1030) << text;
    }
    previous = at;
  }
  // The next main tick puts the date and time back.
  fake.time.advance(420);
  EXPECT_EQ(form->Edit1.text(), "06/19 PM 3:08.");
}

// A later countdown takes a fresh base too, whether the one before ended or
// was abandoned.
TEST_F(Countdown, LaterCountdownsRunTheFullLengthToo) {
  start_countdown("1");
  ASSERT_GE(run_to_end(), 0);

  std::int64_t start = start_countdown("1");
  std::int64_t end = run_to_end();
  EXPECT_GE(end - start, 59'000);
  EXPECT_LE(end - start, 60'060);

  start_countdown("1");
  fake.time.advance(12'345);
  deliver([&] { form->SpeedButton5.click(); });  // abandoned: no end text, no chime
  EXPECT_FALSE(form->Timer2.enabled());
  fake.time.advance(60'000);
  EXPECT_EQ(sound.chimes, 2);

  start = start_countdown("1");
  end = run_to_end();
  EXPECT_GE(end - start, 59'000);
  EXPECT_LE(end - start, 60'060);
  EXPECT_EQ(texts_since(start), full_run(1));
}

// Late ticks lose no time, and a wall clock set by hand changes nothing.
TEST_F(Countdown, StallsSuspendsAndClockChangesKeepTheEndOnTime) {
  struct Case {
    const char* name;
    std::int64_t after_ms;  // into the countdown
    void (*disturb)(fakes::SimulatedTime&);
    bool over_the_end = false;  // then the first tick after it ends
  };
  const Case cases[] = {
      {"5 s stall", 30'000, [](fakes::SimulatedTime& t) { t.stall(5'000); }},
      {"stall over the end", 178'500, [](fakes::SimulatedTime& t) { t.stall(5'000); }, true},
      {"clock an hour back", 60'000,
       [](fakes::SimulatedTime& t) {
         auto n = t.now();
         n.hour -= 1;
         t.set_local(n);
       }},
      {"clock a day on", 60'000,
       [](fakes::SimulatedTime& t) {
         auto n = t.now();
         n.day += 1;
         t.set_local(n);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int64_t start = start_countdown("3");
    fake.time.advance(c.after_ms);
    c.disturb(fake.time);
    const std::int64_t woke = fake.time.elapsed_ms();
    const std::int64_t end = run_to_end();
    if (c.over_the_end) {
      EXPECT_EQ(end, woke);
    } else {
      EXPECT_GE(end - start, 179'000);
      EXPECT_LE(end - start, 180'060);
    }
    deliver([&] { form->SpeedButton5.click(); });
  }
}

// A machine asleep for an hour in the middle: the first tick after waking ends it.
TEST_F(Countdown, SuspendPastTheEndEndsOnTheFirstTickAfterWaking) {
  start_countdown("3");
  fake.time.advance(60'000);
  fake.time.stall(60 * 60 * 1000);
  const std::int64_t woke = fake.time.elapsed_ms();
  const std::int64_t end = run_to_end();
  EXPECT_EQ(end, woke);
  EXPECT_EQ(sound.chimes, 1);
}

// Texts that count nothing end on the first tick; the invalid ones beep and
// leave "0" in the field.
TEST_F(Countdown, NothingToCountEndsOnTheFirstTick) {
  struct Case {
    const char* text;
    bool beeps;
  };
  const Case cases[] = {{"-5", false}, {"0", false}, {"", true}, {"3 ", true}, {"３", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const int beeps = sound.beeps, chimes = sound.chimes;
    start_countdown(c.text);
    EXPECT_EQ(sound.beeps - beeps, c.beeps ? 1 : 0);
    EXPECT_EQ(form->till.text(), c.beeps ? "0" : c.text);
    fake.time.advance(30);
    EXPECT_EQ(form->Edit1.text(), "pi---------!");
    EXPECT_EQ(sound.chimes, chimes + 1);
    EXPECT_EQ(fake.settings.get("count"), fakes::MemorySettingsStore::Value(form->till.text()));
  }
}

TEST_F(Countdown, OtherAcceptedFormsAndLargeCounts) {
  struct Case {
    const char* text;
    const char* first;
  };
  const Case cases[] = {{"$A", "あと10分0秒です"},
                        {" 3", "あと3分0秒です"},
                        {"+3", "あと3分0秒です"},
                        {"99", "あと99分0秒です"},
                        {"99999999", "あと99999999分0秒です"},
                        {"2147483647", "あと2147483647分0秒です"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    start_countdown(c.text);
    fake.time.advance(30);
    EXPECT_EQ(form->Edit1.text(), c.first);
    deliver([&] { form->SpeedButton5.click(); });
  }
}

// Enter in the dialog is Start; the key still reaches the field.
TEST_F(Countdown, EnterStartsLikeTheButton) {
  deliver([&] { form->SpeedButton4.click(); });
  char key = 13;
  deliver([&] { dialog.on_key_press(key); });
  EXPECT_EQ(key, 13);
  EXPECT_TRUE(form->Timer2.enabled());
  EXPECT_FALSE(dialog.visible());
  EXPECT_EQ(form->till.text(), "3");

  deliver([&] { form->SpeedButton5.click(); });
  deliver([&] { form->SpeedButton4.click(); });
  key = 'a';
  deliver([&] { dialog.on_key_press(key); });
  EXPECT_TRUE(dialog.visible());
  EXPECT_FALSE(form->Timer2.enabled());
}

// While it runs the dialog stays away and the countdown button's re-click
// changes nothing; date/time mode stops it, countdown mode then shows the
// dialog again with the stored minutes.
TEST_F(Countdown, RunningAndStoppedDialogRules) {
  start_countdown("5");
  fake.time.advance(2'000);
  deliver([&] { form->SpeedButton4.click(); });
  fake.time.advance(2'000);
  EXPECT_FALSE(dialog.visible());
  EXPECT_TRUE(form->Timer2.enabled());
  deliver([&] { form->SpeedButton5.click(); });
  dialog.Edit1.set_text("typed, not stored");
  deliver([&] { form->SpeedButton4.click(); });
  EXPECT_TRUE(dialog.visible());
  EXPECT_EQ(dialog.Edit1.text(), "5");
}

}  // namespace
}  // namespace app_test
