// Date-time encoding: day counts, Gregorian leap years and bad dates.
#include "runtime/datetime.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/error.h"

namespace runtime {
namespace {

TEST(DateTime, EncodesKnownDays) {
  struct Case {
    int y, m, d;
    int days;
  };
  // Day 0 is 30 December 1899 and earlier dates are negative. From 1 January 1900 at 2, adding 31
  // and 28 days gives 61 for 1 March.
  const Case cases[] = {
      {1899, 12, 30, 0},    {1899, 12, 31, 1},    {1900, 1, 1, 2},
      {1900, 3, 1, 61},  // 1900 has no 29 February
      {1970, 1, 1, 25569},  {2000, 1, 1, 36526},  {2000, 3, 1, 36586},
      {2024, 2, 29, 45351}, {2025, 1, 1, 45658},  {2100, 3, 1, 73110},
      {1899, 12, 29, -1},   {1800, 1, 1, -36522}, {9999, 12, 31, 2958465},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(encode_date(c.y, c.m, c.d), c.days) << c.y << '-' << c.m << '-' << c.d;
  }
}

TEST(DateTime, ConsecutiveDaysAreOneApartAcrossYears) {
  // Walks every day of 1899..2101 so month lengths and leap rules line up.
  DateTime previous = encode_date(1898, 12, 31);
  for (int y = 1899; y <= 2101; ++y) {
    for (int m = 1; m <= 12; ++m) {
      // days_in_month() sets the loop's bound, so it is checked against encode_date(): a month
      // taken too short leaves a gap before the next month's first day, and one taken too long
      // asks for a date that is refused with an Error.
      for (int d = 1; d <= days_in_month(y, m); ++d) {
        const DateTime now = encode_date(y, m, d);
        ASSERT_EQ(now - previous, 1.0) << y << '-' << m << '-' << d;
        previous = now;
      }
    }
  }
}

// Century years are leap only when divisible by 400, which is why 2000 differs from 1900 and 2100.
TEST(DateTime, LeapYearsFollowGregorianRule) {
  EXPECT_FALSE(is_leap_year(1900));
  EXPECT_TRUE(is_leap_year(2000));
  EXPECT_TRUE(is_leap_year(2024));
  EXPECT_FALSE(is_leap_year(2025));
  EXPECT_FALSE(is_leap_year(2100));
  EXPECT_EQ(days_in_month(2024, 2), 29);
  EXPECT_EQ(days_in_month(2025, 2), 28);
  EXPECT_EQ(days_in_month(1900, 2), 28);
  EXPECT_EQ(days_in_month(2025, 4), 30);
  EXPECT_EQ(days_in_month(2025, 12), 31);
}

TEST(DateTime, RejectsDatesOutsideTheCalendar) {
  struct Case {
    int y, m, d;
  };
  const Case bad[] = {{2025, 2, 29}, {1900, 2, 29}, {2100, 2, 29}, {2025, 0, 5},  {2025, 13, 1},
                      {2025, 1, 0},  {2025, 1, 32}, {2025, 4, 31}, {2025, 2, 30}, {2025, -1, 1}};
  for (const Case& c : bad) {
    SCOPED_TRACE(testing::Message() << c.y << '-' << c.m << '-' << c.d);
    // A marker value that no failed call may overwrite.
    DateTime out = 123.0;
    EXPECT_FALSE(try_encode_date(c.y, c.m, c.d, out));
    EXPECT_EQ(out, 123.0);  // untouched on failure
    try {
      encode_date(c.y, c.m, c.d);
      // Reached only when encode_date() returns instead of throwing.
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.message(), "日付に変換できない値が渡されました");
    }
  }
  DateTime out = 0;
  EXPECT_TRUE(try_encode_date(2024, 2, 29, out));
  EXPECT_EQ(out, 45351);
}

TEST(DateTime, TimeOfDayIsTheFractionAndDayNumberTheIntegerPart) {
  const LocalDateTime noon{2000, 1, 1, 12, 0, 0, 0};
  EXPECT_DOUBLE_EQ(encode_date_time(noon), 36526.5);
  const LocalDateTime evening{2000, 1, 1, 18, 0, 0, 0};
  EXPECT_DOUBLE_EQ(encode_date_time(evening), 36526.75);
  // One millisecond short of midnight must stay on the same day, so day_number() may not round up.
  const LocalDateTime last{2000, 1, 1, 23, 59, 59, 999};
  EXPECT_EQ(day_number(encode_date_time(last)), 36526);
  EXPECT_LT(encode_date_time(last), 36527.0);
  // Before the epoch the time still moves away from zero, so the integer
  // part stays the day.
  const LocalDateTime before{1899, 12, 29, 6, 0, 0, 0};
  // Six hours are 0.25 of a day, taken away from -1 to give -1.25. day_number() must therefore cut
  // towards zero; rounding down would give -2, the day before.
  EXPECT_DOUBLE_EQ(encode_date_time(before), -1.25);
  EXPECT_EQ(day_number(encode_date_time(before)), -1);
  EXPECT_EQ(day_number(0.999), 0);
  // The combined encoder refuses a bad date as well, even with a valid time.
  EXPECT_THROW(encode_date_time(LocalDateTime{2025, 2, 29, 0, 0, 0, 0}), Error);
}

}  // namespace
}  // namespace runtime
