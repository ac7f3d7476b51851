// Gregorian date arithmetic for the date-time type, on <chrono>'s calendar.
#include "runtime/datetime.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>

#include "runtime/error.h"

namespace runtime {

namespace {

namespace chr = std::chrono;

// Day 0 of the date-time count.
constexpr chr::sys_days kDayZero = chr::year{1899} / chr::December / 30;

// The Gregorian calendar repeats every 400 years. <chrono>'s years stop at
// +-32767 while ours are any int, so a year is brought into 2000..2399 by
// whole cycles and their days are added back to the count.
constexpr std::int64_t kCycleYears = 400;
constexpr std::int64_t kCycleDays = 146'097;

struct CycleYear {
  chr::year year;       // 2000..2399
  std::int64_t cycles;  // whole cycles taken off to get there
};

CycleYear in_cycle(int year) {
  const std::int64_t from_2000 = static_cast<std::int64_t>(year) - 2000;
  const std::int64_t cycles =
      (from_2000 >= 0 ? from_2000 : from_2000 - (kCycleYears - 1)) / kCycleYears;
  return {chr::year{static_cast<int>(year - cycles * kCycleYears)}, cycles};
}

constexpr double kMillisecondsPerDay = 86'400'000.0;

}  // namespace

bool is_leap_year(int year) {
  return in_cycle(year).year.is_leap();
}

int days_in_month(int year, int month) {
  if (month < 1 || month > 12) return 0;
  const chr::year_month_day_last last{
      in_cycle(year).year, chr::month_day_last{chr::month{static_cast<unsigned>(month)}}};
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

bool try_encode_date(int year, int month, int day, DateTime& out) {
  // Checked before <chrono>'s fields take them: they keep only a byte.
  if (month < 1 || month > 12 || day < 1 || day > 31) return false;
  const CycleYear y = in_cycle(year);
  const chr::year_month_day date{y.year, chr::month{static_cast<unsigned>(month)},
                                 chr::day{static_cast<unsigned>(day)}};
  if (!date.ok()) return false;
  out = static_cast<DateTime>((chr::sys_days{date} - kDayZero).count() + y.cycles * kCycleDays);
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
