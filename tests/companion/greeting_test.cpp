// Greeting choice: the phrase table, the early-morning rule and the exact draws.
#include "companion/greeting.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "fakes/simulated_time.h"

namespace companion {
namespace {

using runtime::LocalDateTime;

LocalDateTime at(int hour, int minute, int second, int ms = 0) {
  return {2026, 6, 19, hour, minute, second, ms};
}

TEST(GreetingChoice, FromTheDrawsAndTheTimeOfDay) {
  struct Case {
    std::uint32_t r;
    LocalDateTime time;
    std::uint32_t q;
    std::string_view text;
  };
  const Case cases[] = {
      {14, at(10, 0, 0), 9, "ZZZzzz"},
      {5, at(4, 30, 0), 3, "・・・・。"},
      {5, at(4, 30, 0), 4, "もうねむい・・"},
      // The sleepy hours are 03:00:00 to 06:59:59, mornings only.
      {0, at(2, 59, 59, 999), 9, "こんにちは"},
      {0, at(3, 0, 0), 4, "もうねむい・・"},
      {0, at(6, 59, 59, 999), 9, "もうねむい・・"},
      {0, at(7, 0, 0), 9, "こんにちは"},
      {20, at(15, 30, 0), 9, "クマは元気？"},
      {20, at(18, 59, 59), 9, "クマは元気？"},
      // Characters a reviewer compares: ASCII "?" in row 7, small a in row 9.
      {7, at(12, 0, 0), 0, "いま何時?"},
      {9, at(12, 0, 0), 0, "ハハァ"},
      {29, at(23, 59, 59), 0, "(ねています・・・)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(greeting_choice(c.r, c.time, c.q), c.text)
        << "r " << c.r << " at " << c.time.hour << ":" << c.time.minute << ":" << c.time.second
        << " q " << c.q;
}

TEST(GreetingChoice, EachOfTheThreeReadingsCounts) {
  // Across 07:00 the two hour readings differ; each must pass its own test.
  EXPECT_TRUE(sleepy_time("am", 6, 6));
  EXPECT_FALSE(sleepy_time("am", 6, 7));
  EXPECT_FALSE(sleepy_time("am", 2, 3));
  EXPECT_FALSE(sleepy_time("pm", 4, 4));
}

TEST(GreetingChoice, DoubledPhrasesComeTwiceAsOften) {
  std::map<std::string_view, int> rows;
  for (std::string_view phrase : kGreetingPhrases) ++rows[phrase];
  const std::map<std::string_view, int> doubled = {
      {"ドーナツ！", 2}, {"ハハァ", 2}, {"あそぼ", 2}, {"(何かいたずら中・・・)", 2}};
  for (const auto& [phrase, count] : rows) {
    const auto it = doubled.find(phrase);
    EXPECT_EQ(count, it == doubled.end() ? 1 : it->second) << phrase;
  }
  EXPECT_EQ(rows.size(), 26u);
}

// Draws worked out apart from the program: state = ms * 134775813 + 1 mod
// 2^32, r = (30 * state) >> 32; local time is UTC + 9 h on the simulated clock.
TEST(ChooseGreeting, DrawsFromTheUtcMillisecondsOfTheClock) {
  struct Case {
    LocalDateTime local;
    std::string_view text;
  };
  const Case cases[] = {
      // UTC 01:00:00.000 = 3600000 ms: r = 23.
      {at(10, 0, 0, 0), "・・・ねむい。"},
      // At 05:00 both reseeds read the same clock, so q = r / 3.
      // 05:00:00.024 local: r = 11, q = 3.
      {at(5, 0, 0, 24), "ドーナツ！"},
      // 05:00:00.025: r = 12, q = 4.
      {at(5, 0, 0, 25), "もうねむい・・"},
      // 05:00:00.011: r = 29, q = 9.
      {at(5, 0, 0, 11), "もうねむい・・"},
  };
  for (const Case& c : cases) {
    fakes::SimulatedTime clock(c.local);
    runtime::RandomSource random;
    EXPECT_EQ(choose_greeting(random, clock), c.text) << "ms " << c.local.millisecond;
  }
}

}  // namespace
}  // namespace companion
