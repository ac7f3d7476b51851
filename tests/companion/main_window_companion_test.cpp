// Greetings and anniversaries as the main window shows them, on simulated time.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/app_fixture.h"
#include "companion/greeting.h"

namespace app_test {
namespace {

// The phrase the first draw picks for a seed, worked out apart from the
// program's random source: state = seed * 134775813 + 1 mod 2^32,
// r = (30 * state) >> 32.
std::string_view first_draw_phrase(std::uint32_t seed) {
  const std::uint32_t state = seed * 134775813u + 1u;
  return companion::kGreetingPhrases[(30ull * state) >> 32];
}

class Greetings : public MainWindow {
 protected:
  Greetings() : MainWindow({2026, 6, 19, 15, 5, 0, 0}) {}
};

TEST_F(Greetings, APhraseAtOnceAndAFreshOneEachMinute) {
  app::TForm1& form = start();
  deliver([&] { form.SpeedButton1.click(); });
  // 15:05 local is 06:05 UTC.
  EXPECT_EQ(form.Edit1.text(), first_draw_phrase(21'900'000));
  EXPECT_EQ(form.greeting, form.Edit1.text());
  fake.time.advance(59'999);
  EXPECT_EQ(form.Edit1.text(), first_draw_phrase(21'900'000));
  fake.time.advance(1);
  EXPECT_EQ(form.Edit1.text(), first_draw_phrase(21'960'000));
  fake.time.advance(60'000);
  EXPECT_EQ(form.Edit1.text(), first_draw_phrase(22'020'000));
  // Another mode writes the line from then on; the greeting text stays.
  const std::string last = form.greeting;
  deliver([&] { form.SpeedButton5.click(); });
  fake.time.advance(121'000);
  EXPECT_EQ(form.Edit1.text(), "06/19 PM 3:09.");
  EXPECT_EQ(form.greeting, last);
}

class EarlyGreetings : public MainWindow {
 protected:
  // Both reseeds read this same clock value: r = 12, q = 4.
  EarlyGreetings() : MainWindow({2026, 6, 19, 5, 0, 0, 25}) {}
};

TEST_F(EarlyGreetings, TheSleepyPhraseInTheEarlyMorning) {
  app::TForm1& form = start();
  deliver([&] { form.SpeedButton1.click(); });
  EXPECT_EQ(form.Edit1.text(), "もうねむい・・");
}

class Anniversaries : public MainWindow {
 protected:
  Anniversaries() : MainWindow({2026, 12, 30, 23, 59, 50, 0}) {}
  void store_row(int n, const std::string& name, const std::string& date) {
    fake.settings.set("event" + std::to_string(n), name);
    fake.settings.set("date" + std::to_string(n), date);
  }
};

TEST_F(Anniversaries, TheButtonShowsTheTextAndABadRowIsReportedBesideIt) {
  for (const char* name : {"l", "t", "tancolor", "tyoucolor", "byoucolor", "top", "realmode"})
    fake.settings.set(name, std::int32_t{0});
  store_row(1, "誕生日", "2/29");
  app::TForm1& form = start();
  deliver([&] { form.SpeedButton3.click(); });
  EXPECT_EQ(form.Edit3.text(), "大晦日まで1日");
  EXPECT_EQ(form.Edit1.text(), "大晦日まで1日");
  EXPECT_EQ(error_texts(), std::vector<std::string>{"日付に変換できない値が渡されました."});

  // Past midnight the text follows the new day, without another error box.
  fake.time.advance(10'500);
  EXPECT_EQ(form.Edit1.text(), "今日は大晦日");
  EXPECT_EQ(error_texts().size(), 1u);
  // Pressing the button again reports the row again.
  deliver([&] { form.SpeedButton3.click(); });
  EXPECT_EQ(error_texts().size(), 2u);
}

TEST_F(Anniversaries, OnlyAnniversaryModeFollowsTheDate) {
  app::TForm1& form = start();
  deliver([&] { form.SpeedButton3.click(); });
  deliver([&] { form.SpeedButton4.click(); });
  form.Edit1.set_text("countdown");
  fake.time.advance(20'000);
  EXPECT_EQ(form.Edit1.text(), "countdown");
}

TEST_F(Anniversaries, RowsTypedInTheEditorCountOnceStoredAndStopWhenEmptied) {
  fake.time.set_local({2026, 1, 10, 12, 0, 0, 0});
  app::TForm1& form = start();
  companion::TForm4& editor = program.event_editor();
  deliver([&] { form.OwnEvents1.click(); });
  editor.Grid1.set_cell(0, 3, "旅行");
  editor.Grid1.set_cell(1, 3, "1/20");
  deliver([&] { editor.SpeedButton2.click(); });
  deliver([&] { form.SpeedButton3.click(); });
  EXPECT_EQ(form.Edit1.text(), "旅行まで10日");

  deliver([&] { form.OwnEvents1.click(); });
  editor.Grid1.set_cell(1, 3, "");
  deliver([&] { editor.SpeedButton2.click(); });
  deliver([&] { form.SpeedButton3.click(); });
  EXPECT_EQ(form.Edit1.text(), "バレンタインまで35日");
  EXPECT_TRUE(error_texts().empty());
}

}  // namespace
}  // namespace app_test
