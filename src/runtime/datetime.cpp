// Gregorian date arithmetic for the date-time type.
#include "runtime/datetime.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "runtime/error.h"

namespace runtime {

namespace {

// Days from 1 January 1970 to the given valid civil date (proleptic
// Gregorian), counting in 400-year eras so negative years work too.
std::int64_t days_from_civil(std::int64_t y, int m, int d) {
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;                          // 0..399
  const std::int64_t mp = m > 2 ? m - 3 : m + 9;                   // March = 0
  const std::int64_t doy = (153 * mp + 2) / 5 + d - 1;             // 0..365
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;  // 0..146096
  return era * 146097 + doe - 719468;
}

// 1970-01-01 is day 25569 of the date-time count.
constexpr std::int64_t kUnixEpochDay = 25569;

constexpr double kMillisecondsPerDay = 86'400'000.0;

}  // namespace

bool is_leap_year(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int days_in_month(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month == 2 && is_leap_year(year)) return 29;
  return kDays[month - 1];
}

bool try_encode_date(int year, int month, int day, DateTime& out) {
  if (day < 1 || day > days_in_month(year, month)) return false;
  out = static_cast<DateTime>(days_from_civil(year, month, day) + kUnixEpochDay);
  return true;
}

DateTime encode_date(int year, int month, int day) {
  DateTime out = 0;
  if (!try_encode_date(year, month, day, out)) throw Error(std::string(kBadDate));
  return out;
}

DateTime encode_date_time(const LocalDateTime& t) {
  const DateTime date = encode_date(t.year, t.month, t.day);
  const double ms = ((t.hour * 60.0 + t.minute) * 60.0 + t.second) * 1000.0 + t.millisecond;
  const double fraction = ms / kMillisecondsPerDay;
  return date < 0 ? date - fraction : date + fraction;
}

int day_number(DateTime value) {
  return static_cast<int>(std::trunc(value));
}

}  // namespace runtime
