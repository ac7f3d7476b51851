// Date-time values: days since 30 December 1899, time of day as the fraction.
#pragma once

namespace runtime {

// Whole days since 30 December 1899; the fraction is the time of day.
// Before that day the day count is negative and the time still counts away
// from zero, so the integer part is always the day number.
using DateTime = double;

// A reading of the local clock, field by field (month 1..12, day 1..31,
// hour 0..23, minute and second 0..59, millisecond 0..999).
struct LocalDateTime {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// Gregorian calendar.
bool is_leap_year(int year);

// Days in `month` (1..12) of `year`; 0 for a month outside 1..12.
int days_in_month(int year, int month);

// The date-time of midnight on the given day. Throws runtime::Error(kBadDate)
// when the month is not 1..12 or the day is not a day of that month.
DateTime encode_date(int year, int month, int day);

// As encode_date, but reports failure instead of throwing.
bool try_encode_date(int year, int month, int day, DateTime& out);

// The date-time of a clock reading; the date part is checked as by
// encode_date, the time fields are taken to be in range.
DateTime encode_date_time(const LocalDateTime& t);

// The day number of a date-time: its integer part.
int day_number(DateTime value);

}  // namespace runtime
