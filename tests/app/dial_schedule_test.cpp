// Which second the main tick draws for the sleeping dial redraw, and from what reading.
#include "app/dial_schedule.h"

#include <gtest/gtest.h>

#include <optional>

namespace app {
namespace {

constexpr std::int64_t kDay = 86'400'000;

TEST(DialSchedule, ReadingsCountAcrossDaysAndToTheNextSecondAndMinute) {
  const runtime::LocalDateTime before{2026, 12, 31, 23, 59, 59, 999};
  const runtime::LocalDateTime after{2027, 1, 1, 0, 0, 0, 0};
  EXPECT_EQ(local_ms(after) - local_ms(before), 1);
  EXPECT_EQ(to_next_second(before), 1);
  EXPECT_EQ(to_next_minute(before), 1);
  // On an exact boundary the answer is the full period, not 0.
  EXPECT_EQ(to_next_second(after), 1000);
  EXPECT_EQ(to_next_minute(after), 60'000);
  // At 45'250 ms into the minute, 60'000 - 45'250 = 14'750 ms remain.
  EXPECT_EQ(to_next_minute({2027, 1, 1, 10, 10, 45, 250}), 14'750);
}

// The redraw's run at due 10'000 read the wall clock at `kRun`.
TEST(DialSchedule, TheLeftOutRedrawReadsTheWallClockAsItWouldHave) {
  constexpr std::int64_t kRun = 5 * kDay + 36'000'000;
  const std::optional<DialRun> last = DialRun{10'000, kRun, {}};
  struct Case {
    const char* what;
    std::int64_t due, monotonic, wall;
    std::optional<DialRun> last;
    std::int64_t reading;
  };
  // The expected values fit one rule: take the lateness off the wall clock, raise the result to
  // the last run's reading, then cap it at the wall clock. In the last case kRun - 60'300 is
  // raised to kRun and capped at kRun - 60'000.
  const Case cases[] = {
      {"no run yet: from the wall clock back to the due time", 12'000, 12'300, kRun, std::nullopt,
       kRun - 300},
      {"the wall clock kept pace", 12'000, 12'300, kRun + 2'300, last, kRun + 2'000},
      {"the wall clock stood still: the run's own reading", 12'000, 12'300, kRun, last, kRun},
      {"the wall clock ran slow: not before the run's reading", 13'000, 13'000, kRun + 500, last,
       kRun + 500},
      {"set back: no later than the wall clock now", 12'000, 12'300, kRun - 60'000, last,
       kRun - 60'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(redraw_reading(c.due, c.monotonic, c.wall, c.last), c.reading);
  }
}

TEST(DialSchedule, AReadingGivesTheHandsOfItsSecondWrappingAtMidnight) {
  struct Case {
    std::int64_t reading;
    display::DialTime time;
  };
  // 36'645'999 is 10 h (36'000'000), 10 min (600'000) and 45'999 ms, whose fraction is dropped.
  // Negative readings count back from midnight, where a plain % would leave a negative remainder:
  // -1 must give 23:59:59.
  const Case cases[] = {
      {0, {0, 0, 0}},     {36'645'999, {10, 10, 45}}, {3 * kDay + 86'399'999, {23, 59, 59}},
      {-1, {23, 59, 59}}, {-kDay, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reading);
    EXPECT_EQ(dial_time(c.reading), c.time);
  }
}

TEST(DialSchedule, OnlyASkippedRedrawTickIsCaughtUp) {
  // The last run was due at 10'000, so a tick at 11'000 needs catching up and one at 10'000 does
  // not. With no run yet, or a false first argument, the answer is no.
  const std::optional<DialRun> last = DialRun{10'000, 0, {}};
  EXPECT_TRUE(needs_catch_up(true, last, 11'000));
  EXPECT_FALSE(needs_catch_up(true, last, 10'000));
  EXPECT_FALSE(needs_catch_up(false, last, 11'000));
  EXPECT_FALSE(needs_catch_up(true, std::nullopt, 11'000));
}

}  // namespace
}  // namespace app
