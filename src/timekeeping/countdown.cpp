// The countdown's start, its step and its message text.
#include "timekeeping/countdown.h"

#include <algorithm>

#include "runtime/integer_text.h"

namespace timekeeping {

std::string countdown_text(std::int64_t remaining_seconds) {
  const std::int64_t minutes = remaining_seconds / 60;
  const std::int64_t seconds = remaining_seconds - minutes * 60;
  return "あと" + std::to_string(minutes) + "分" + std::to_string(seconds) + "秒です";
}

void restart_countdown(CountdownState& state) {
  state.adjustment = 0;
  state.base_known = false;
}

CountdownTick countdown_step(CountdownState& state, std::string_view minutes_text,
                             const runtime::LocalDateTime& now, std::int64_t monotonic_ms,
                             int interval_ms) {
  if (!state.base_known) {
    state.base_millisecond = now.millisecond;
    state.base_monotonic_ms = monotonic_ms;
    state.base_known = true;
  }
  // Seconds-text changes up to one period ago: what an on-time previous tick
  // had seen. Never negative, even on the base tick.
  const std::int64_t since_base =
      std::max<std::int64_t>(0, monotonic_ms - interval_ms - state.base_monotonic_ms);
  state.adjustment = -((state.base_millisecond + since_base) / 1000);

  const std::int64_t remaining =
      std::int64_t{runtime::str_to_int(minutes_text)} * 60 + state.adjustment;
  if (remaining > 0) return {false, countdown_text(remaining)};
  return {true, std::string(kCountdownEndText)};
}

}  // namespace timekeeping
