// The arithmetic that lets the dial's redraw sleep while the main tick shows its seconds.
#include "app/dial_schedule.h"

#include <algorithm>
#include <limits>

namespace app {

namespace {

constexpr std::int64_t kDay = 86'400'000;

std::int64_t floor_mod(std::int64_t a, std::int64_t b) {
  return (a % b + b) % b;
}

}  // namespace

std::int64_t local_ms(const runtime::LocalDateTime& t) {
  runtime::DateTime date = 0;
  runtime::try_encode_date(t.year, t.month, t.day, date);
  return runtime::day_number(date) * kDay + ((t.hour * 60LL + t.minute) * 60 + t.second) * 1000 +
         t.millisecond;
}

std::int64_t to_next_second(const runtime::LocalDateTime& t) {
  return 1000 - t.millisecond;
}

std::int64_t to_next_minute(const runtime::LocalDateTime& t) {
  return (59 - t.second) * 1000 + to_next_second(t);
}

std::optional<std::int64_t> last_redraw_due(const toolkit::Timer& main,
                                            const toolkit::Timer& redraw, std::int64_t monotonic) {
  // A redraw due at this very instant has not run yet when it comes after
  // the main tick.
  const bool tie_comes_after = main.ticking() && main.ticks_before(redraw);
  return redraw.last_due(tie_comes_after ? monotonic - 1 : monotonic);
}

std::int64_t redraw_reading(std::int64_t due, std::int64_t monotonic, std::int64_t wall,
                            const std::optional<DialRun>& last) {
  const std::int64_t estimate = wall - (monotonic - due);
  if (!last) return estimate;
  return std::max(estimate, std::min(last->reading, wall));
}

display::DialTime dial_time(std::int64_t reading) {
  const std::int64_t second = floor_mod(reading, kDay) / 1000;
  return {static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60),
          static_cast<int>(second % 60)};
}

bool needs_catch_up(bool skipping_idle_ticks, const std::optional<DialRun>& last,
                    std::int64_t due) {
  return skipping_idle_ticks && last && due != last->due;
}

std::int64_t next_second_shown(const toolkit::Timer& main, const toolkit::Timer& redraw,
                               std::optional<std::int64_t> due, std::int64_t monotonic,
                               std::int64_t wall, const std::optional<DialRun>& last) {
  // With no redraw yet, its first one may change the store.
  const std::int64_t from =
      due ? *due + 1000 - floor_mod(redraw_reading(*due, monotonic, wall, last), 1000) : monotonic;
  const std::optional<std::int64_t> tick = redraw.next_due(from);
  if (!tick) return std::numeric_limits<std::int64_t>::max();
  return *tick + (main.ticks_before(redraw) ? 1 : 0);
}

}  // namespace app
