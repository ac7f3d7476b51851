// Local time from a simulated UTC instant through the C library's time zone rules.
#include "zone_clock.h"

#include <time.h>

namespace fakes {

namespace {

// The UTC reading of milliseconds since 1970.
runtime::LocalDateTime utc_fields(std::int64_t ms) {
  // The double modulo keeps millis in 0..999 for instants before 1970 too: ms = -1 gives 999, and
  // (-1 - 999) / 1000 then divides exactly to second -1.
  const std::int64_t millis = (ms % 1000 + 1000) % 1000;
  const time_t seconds = static_cast<time_t>((ms - millis) / 1000);
  tm utc{};
  gmtime_r(&seconds, &utc);
  return {utc.tm_year + 1900, utc.tm_mon + 1,          utc.tm_mday, utc.tm_hour, utc.tm_min,
          utc.tm_sec,         static_cast<int>(millis)};
}

bool reads_as(time_t seconds, const runtime::LocalDateTime& local) {
  tm f{};
  localtime_r(&seconds, &f);
  return f.tm_year + 1900 == local.year && f.tm_mon + 1 == local.month && f.tm_mday == local.day &&
         f.tm_hour == local.hour && f.tm_min == local.minute && f.tm_sec == local.second;
}

}  // namespace

runtime::LocalDateTime ZoneClock::now() const {
  const std::int64_t ms = local_ms(utc_.now());
  const std::int64_t millis = (ms % 1000 + 1000) % 1000;
  const time_t seconds = static_cast<time_t>((ms - millis) / 1000);
  tm local{};
  localtime_r(&seconds, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,           local.tm_hour,
          local.tm_min,         local.tm_sec,     static_cast<int>(millis)};
}

void ZoneClock::set_local(const runtime::LocalDateTime& local) {
  tm fields{};
  fields.tm_year = local.year - 1900;
  fields.tm_mon = local.month - 1;
  fields.tm_mday = local.day;
  fields.tm_hour = local.hour;
  fields.tm_min = local.minute;
  fields.tm_sec = local.second;
  // A negative flag lets mktime work out from the zone's rules whether summer time applies.
  fields.tm_isdst = -1;
  const time_t guess = mktime(&fields);
  // mktime may pick either reading of a repeated hour: take the earlier one.
  time_t chosen = guess;
  // The candidates run from latest to earliest and each match overwrites the one before, so the
  // earliest match wins. A time skipped by the zone's rules matches none and keeps mktime's guess.
  for (time_t candidate : {guess + 3600, guess, guess - 3600}) {
    if (reads_as(candidate, local)) chosen = candidate;
  }
  // time_t holds whole seconds, so the millisecond is added back here.
  utc_.set_local(utc_fields(std::int64_t{chosen} * 1000 + local.millisecond));
}

void ZoneClock::shift(std::int64_t ms) {
  // Moves the instant, not the local fields: 3600000 across a summer time change is still one real
  // hour.
  utc_.set_local(utc_fields(local_ms(utc_.now()) + ms));
}

}  // namespace fakes
