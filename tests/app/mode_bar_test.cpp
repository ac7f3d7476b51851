// Mode bar and main tick: group rules through the handlers, Timer2/Timer4, tick order.
#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "main_window_modes.h"
#include "runtime/date_format.h"
#include "timekeeping/alarm_cases.h"
#include "toolkit/view.h"

namespace app_test {
namespace {

class ModeBar : public MainWindow {
 protected:
  void SetUp() override {
    form = &start();
    form->Aisatu.on_click = [this] { ++greetings; };
    form->SpeedButton7.on_click = [this] { ++anniversaries; };
    form->show_countdown_dialog = [this] { ++countdown_dialogs; };
    form->show_alarm_dialog = [this] { ++alarm_dialogs; };
  }
  // The mode buttons of group 1, down or not, in bar order.
  std::vector<bool> group1() const {
    return {form->SpeedButton1.down(), form->SpeedButton3.down(), form->SpeedButton4.down(),
            form->SpeedButton5.down()};
  }

  app::TForm1* form = nullptr;
  int greetings = 0, anniversaries = 0, countdown_dialogs = 0, alarm_dialogs = 0;
};

TEST_F(ModeBar, ReclickOfTheDownDateTimeButtonRefreshesTheTextAndMovesTheFocus) {
  form->Edit1.set_text("stale");
  form->Edit1.set_focus();
  deliver([&] { form->SpeedButton5.click(); });
  EXPECT_EQ(form->Edit1.text(), "06/19 PM 3:05.");
  EXPECT_EQ(form->focused(), &form->Edit2);
  EXPECT_EQ(group1(), (std::vector<bool>{false, false, false, true}));
}

TEST_F(ModeBar, ReclickOfTheDownGreetingButtonGreetsAgain) {
  deliver([&] { form->SpeedButton1.click(); });
  deliver([&] { form->SpeedButton1.click(); });
  EXPECT_EQ(greetings, 2);
  EXPECT_EQ(group1(), (std::vector<bool>{true, false, false, false}));
}

// Pressing from code changes the mode but runs no handler; the next tick then
// acts on the new mode.
TEST_F(ModeBar, CodePressRunsNoHandlerAndTheNextTickFollowsTheNewMode) {
  deliver([&] { form->SpeedButton3.click(); });
  ASSERT_EQ(anniversaries, 1);
  form->Edit1.set_text("anniversary text");
  form->SpeedButton5.set_down(true);
  EXPECT_EQ(group1(), (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(anniversaries, 1);
  EXPECT_EQ(form->Edit1.text(), "anniversary text");
  form->SpeedButton5.set_down(false);  // no effect on the exclusive group
  EXPECT_TRUE(form->SpeedButton5.down());
  fake.time.advance(420);
  EXPECT_EQ(form->Edit1.text(), "06/19 PM 3:05.");
}

// Every mode click but the countdown's ends a running countdown before its tick.
TEST_F(ModeBar, ModeClicksStopOrKeepTheCountdownTimer) {
  for (const Mode& m : kModes) {
    SCOPED_TRACE(m.name);
    form->Timer2.set_enabled(true);
    form->Edit1.set_text("0:42");
    deliver([&] { (form->*m.button).click(); });
    EXPECT_EQ(form->Timer2.enabled(), m.button == &app::TForm1::SpeedButton4);
    EXPECT_TRUE((form->*m.button).down());
  }
}

TEST_F(ModeBar, CountdownModeShowsTheDialogOnEveryTickWhileNoCountdownRuns) {
  form->Edit1.set_text("kept");
  deliver([&] { form->SpeedButton4.click(); });
  EXPECT_EQ(countdown_dialogs, 1);
  EXPECT_EQ(form->Edit1.text(), "kept");
  fake.time.advance(840);
  EXPECT_EQ(countdown_dialogs, 3);
  form->till.set_text("99");
  form->Timer2.set_enabled(true);  // a countdown runs: the dialog stays as it is
  fake.time.advance(840);
  EXPECT_EQ(countdown_dialogs, 3);
  deliver([&] { form->SpeedButton4.click(); });
  EXPECT_EQ(countdown_dialogs, 3);
  EXPECT_TRUE(form->Timer2.enabled());
}

TEST_F(ModeBar, AnniversaryTextStaysUntilTheButtonIsClickedAgain) {
  form->SpeedButton7.on_click = [this] { form->Edit3.set_text("next"), ++anniversaries; };
  deliver([&] { form->SpeedButton3.click(); });
  form->Edit1.set_text("あと3日");
  fake.time.advance(3 * 60 * 60 * 1000);
  EXPECT_EQ(form->Edit1.text(), "あと3日");
  EXPECT_EQ(anniversaries, 1);
}

TEST_F(ModeBar, AlarmButtonFlipsAndOpensTheDialogWithoutATick) {
  form->Edit1.set_text("unchanged");
  deliver([&] { form->SpeedButton2.click(); });
  EXPECT_TRUE(form->SpeedButton2.down());
  EXPECT_EQ(alarm_dialogs, 1);
  EXPECT_EQ(form->Edit1.text(), "unchanged");
  EXPECT_TRUE(form->SpeedButton5.down());
  deliver([&] { form->SpeedButton2.click(); });
  EXPECT_FALSE(form->SpeedButton2.down());
  EXPECT_EQ(alarm_dialogs, 2);
}

// Timer4 runs exactly while greeting mode is on; re-clicks and ticks in
// between neither restart nor skip its one-minute period.
TEST_F(ModeBar, GreetingTimerFollowsTheModeWithoutLosingItsRhythm) {
  deliver([&] { form->SpeedButton1.click(); });  // t = 0
  EXPECT_TRUE(form->Timer4.enabled());
  EXPECT_EQ(greetings, 1);
  fake.time.advance(30'000);
  deliver([&] { form->SpeedButton1.click(); });  // t = 30 s: a greeting at once
  EXPECT_EQ(greetings, 2);
  fake.time.advance(29'999);
  EXPECT_EQ(greetings, 2);
  fake.time.advance(1);  // t = 60 s: the period that began at the first click
  EXPECT_EQ(greetings, 3);

  for (auto button :
       {&app::TForm1::SpeedButton4, &app::TForm1::SpeedButton3, &app::TForm1::SpeedButton5}) {
    deliver([&] { form->SpeedButton1.click(); });
    EXPECT_TRUE(form->Timer4.enabled());
    const int before = greetings;
    deliver([&] { (form->*button).click(); });
    EXPECT_FALSE(form->Timer4.enabled());
    fake.time.advance(120'000);
    EXPECT_EQ(greetings, before);
  }
}

// Records property changes of watched controls into the event log.
class LogView : public toolkit::View {
 public:
  LogView(EventLog& log, std::string what, app::TForm1& form)
      : log_(log), what_(std::move(what)), form_(form) {}
  void changed(toolkit::Prop) override {
    log_.push_back(what_ + (form_.Timer4.enabled() ? " (greeting timer on)" : ""));
  }

 private:
  EventLog& log_;
  std::string what_;
  app::TForm1& form_;
};

// One tick: message line, then the composed picture, then the alarm check
// (chime, button released), and only then the greeting timer off.
TEST_F(ModeBar, TickRunsMessageLineComposeAlarmCheckThenGreetingTimer) {
  deliver([&] { form->SpeedButton1.click(); });
  ASSERT_TRUE(form->Timer4.enabled());
  form->Edit1.set_text("こんにちは");  // what a greeting would have written

  LogView text(log, "text", *form), picture(log, "picture", *form),
      alarm(log, "alarm button", *form);
  form->Edit1.bind(&text);
  form->hyouji.bind(&picture);
  form->SpeedButton2.bind(&alarm);
  form->SpeedButton2.set_down(true);
  form->alH.set_text("15");
  form->alM.set_text("5");
  form->Image5.canvas().set_pixel(20, 30, toolkit::kBlack);  // a new dial to compose
  log.clear();

  deliver([&] { form->SpeedButton5.click(); });
  EXPECT_EQ(log, (EventLog{"text (greeting timer on)", "picture (greeting timer on)", "chime",
                           "alarm button (greeting timer on)"}));
  EXPECT_FALSE(form->Timer4.enabled());
}

// Each mode in an hour of its own, the alarm a minute after the click.
TEST_F(ModeBar, AlarmRingsOnceAtItsMinuteInEveryMode) {
  int hour = 15;
  for (const Mode& m : kModes) {
    SCOPED_TRACE(m.name);
    fake.time.set_local({2026, 6, 19, hour, 5, 0, 0});
    form->alH.set_text(std::to_string(hour));
    form->alM.set_text("6");
    form->SpeedButton2.set_down(true);
    deliver([&] { (form->*m.button).click(); });
    const int before = sound.chimes;
    fake.time.advance(59'000);  // hh:05:59
    EXPECT_EQ(sound.chimes, before);
    EXPECT_TRUE(form->SpeedButton2.down());
    fake.time.advance(1'000);  // hh:06:00, the next tick is within 420 ms
    fake.time.advance(420);
    EXPECT_EQ(sound.chimes, before + 1);
    EXPECT_FALSE(form->SpeedButton2.down());
    fake.time.advance(50'000);
    EXPECT_EQ(sound.chimes, before + 1);
    ++hour;
  }
}

// The main tick's alarm check: by value, only while armed, and it disarms.
TEST_F(ModeBar, TickRingsTheArmedAlarmAtItsHourAndMinute) {
  fake.time.set_local(kAlarmReading);
  for (const AlarmCase& c : kAlarmCases) {
    SCOPED_TRACE(std::string("'") + c.hour + "':'" + c.minute + "'");
    form->alH.set_text(c.hour);
    form->alM.set_text(c.minute);
    form->SpeedButton2.set_down(c.armed);
    const int before = sound.chimes;
    deliver([&] { form->Timer1Timer(); });
    EXPECT_EQ(sound.chimes - before, c.rings ? 1 : 0);
    EXPECT_EQ(form->SpeedButton2.down(), c.armed && !c.rings);
  }
}

}  // namespace
}  // namespace app_test
