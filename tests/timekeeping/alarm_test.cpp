// The alarm: the match by value, and the main tick's check on simulated time.
#include "timekeeping/alarm.h"

#include <gtest/gtest.h>

#include <string>

#include "alarm_cases.h"
#include "app/app_fixture.h"
#include "app/main_window_modes.h"

namespace app_test {
namespace {

TEST(AlarmMatch, RingsWhenBothTextsHoldTheReadingsHourAndMinute) {
  for (const AlarmCase& c : kAlarmCases) {
    SCOPED_TRACE(std::string("'") + c.hour + "':'" + c.minute + "'");
    EXPECT_EQ(timekeeping::alarm_match(kAlarmReading, c.hour, c.minute, c.armed), c.rings);
  }
}

TEST(AlarmMatch, MidnightAndTheLastMinuteOfTheDay) {
  EXPECT_TRUE(timekeeping::alarm_match({2026, 1, 1, 0, 0, 0, 0}, "0", "0", true));
  EXPECT_TRUE(timekeeping::alarm_match({2026, 12, 31, 23, 59, 59, 999}, "23", "59", true));
  EXPECT_FALSE(timekeeping::alarm_match({2026, 12, 31, 23, 59, 59, 999}, "0", "0", true));
}

class AlarmCheck : public MainWindow {
 protected:
  AlarmCheck() : MainWindow({2026, 6, 19, 6, 59, 59, 900}) {}
  // As the dialog's Set does it, in an event of its own.
  void arm(const char* hour, const char* minute) {
    deliver([&] {
      form->alH.set_text(hour);
      form->alM.set_text(minute);
      form->SpeedButton2.set_down(true);
    });
  }
  app::TForm1* form = &start();
};

// The first tick at or after 07:05:00 rings, once; the rest of the minute,
// and the minute after, stay quiet.
TEST_F(AlarmCheck, RingsOnceOnTheFirstTickOfTheMinuteAndDisarms) {
  arm("7", "5");
  fake.time.advance(5 * 60 * 1000);  // 07:04:59.9
  EXPECT_EQ(sound.chimes, 0);
  EXPECT_TRUE(form->SpeedButton2.down());
  fake.time.advance(300);  // 07:05:00.2: no tick yet, or the first of the minute
  fake.time.advance(420);
  EXPECT_EQ(sound.chimes, 1);
  EXPECT_FALSE(form->SpeedButton2.down());
  fake.time.advance(59'000);  // 07:05:59.9
  fake.time.advance(200);     // 07:06:00.1
  EXPECT_EQ(sound.chimes, 1);
  EXPECT_EQ(log, (EventLog{"chime"}));
}

TEST_F(AlarmCheck, ChecksOnEveryTickInEveryModeAndLeavesTheMessageLineAlone) {
  form->show_countdown_dialog = [] {};
  fake.time.set_local({2026, 6, 19, 7, 5, 10, 0});
  for (const Mode& m : kModes) {
    SCOPED_TRACE(m.name);
    deliver([&] {
      (form->*m.button).set_down(true);
      form->Edit1.set_text("mode text");
    });
    const int before = sound.chimes;
    const runtime::LocalDateTime now = fake.time.now();
    arm(std::to_string(now.hour).c_str(), std::to_string(now.minute).c_str());
    fake.time.advance(420);
    EXPECT_EQ(sound.chimes, before + 1);
    EXPECT_FALSE(form->SpeedButton2.down());
    // The date/time mode writes the line on every tick itself.
    EXPECT_EQ(form->Edit1.text(),
              m.button == &app::TForm1::SpeedButton5 ? "06/19 AM 7:05." : "mode text");
  }
}

// A mode click runs the tick at once, and so the check.
TEST_F(AlarmCheck, ModeClicksRingAtOnce) {
  fake.time.set_local({2026, 6, 19, 7, 5, 10, 0});
  const runtime::LocalDateTime now = fake.time.now();
  arm(std::to_string(now.hour).c_str(), std::to_string(now.minute).c_str());
  deliver([&] { form->SpeedButton5.click(); });
  EXPECT_EQ(sound.chimes, 1);
  EXPECT_FALSE(form->SpeedButton2.down());
}

// Asleep through the whole minute: no late ring; the next day's 7:05 rings.
TEST_F(AlarmCheck, AMinuteNoTickSawRingsTomorrowNotLate) {
  arm("7", "5");
  fake.time.stall(10 * 60 * 1000);  // 07:09:59.9, the ticks held back
  fake.time.advance(420);
  EXPECT_EQ(sound.chimes, 0);
  EXPECT_TRUE(form->SpeedButton2.down());
  fake.time.set_local({2026, 6, 20, 7, 4, 59, 0});  // the next morning
  fake.time.advance(2000);
  EXPECT_EQ(sound.chimes, 1);
}

// After a ring, a click on the bell re-arms the same time, and the next tick
// in that minute rings again.
TEST_F(AlarmCheck, BellClickAfterARingRearmsTheSameTime) {
  form->show_alarm_dialog = [] {};
  fake.time.set_local({2026, 6, 19, 7, 5, 10, 0});
  const runtime::LocalDateTime now = fake.time.now();
  arm(std::to_string(now.hour).c_str(), std::to_string(now.minute).c_str());
  fake.time.advance(420);
  ASSERT_EQ(sound.chimes, 1);
  deliver([&] { form->SpeedButton2.click(); });
  EXPECT_TRUE(form->SpeedButton2.down());
  fake.time.advance(420);
  EXPECT_EQ(sound.chimes, 2);
}

}  // namespace
}  // namespace app_test
