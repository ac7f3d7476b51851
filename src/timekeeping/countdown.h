// The countdown step: remaining time from the seconds that passed since the base tick.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/datetime.h"

namespace timekeeping {

// What the countdown remembers between its ticks.
struct CountdownState {
  // False until a tick takes the base; Start clears it.
  bool base_known = false;
  // The wall clock's millisecond at the base tick, so second boundaries fall
  // where the clock's seconds text changes.
  int base_millisecond = 0;
  // Monotonic reading at the base tick: elapsed time ignores wall-clock changes.
  std::int64_t base_monotonic_ms = 0;
  // Minus the seconds counted so far.
  std::int64_t adjustment = 0;
};

// One countdown tick's answer: the message line text, or the end.
struct CountdownTick {
  bool ended = false;
  std::string text;  // "あと{m}分{s}秒です" while running
};

inline constexpr std::string_view kCountdownEndText = "pi---------!";

// One tick of the countdown timer. `minutes_text` must be an integer text
// (else runtime::Error). `now` and `monotonic_ms` are this tick's readings;
// `interval_ms` the timer's period.
//
// The count is the number of changes of the clock's seconds text since the
// base, each worth one second, taken as of one period ago: with ticks on
// time that is what the previous tick saw, so the text changes one tick after
// the seconds text does. Elapsed time comes from the monotonic reading, so a
// late tick counts every second that passed and a wall clock set by hand
// changes nothing.
CountdownTick countdown_step(CountdownState& state, std::string_view minutes_text,
                             const runtime::LocalDateTime& now, std::int64_t monotonic_ms,
                             int interval_ms);

// A countdown's start: every countdown takes a fresh base, so each runs its
// full length.
void restart_countdown(CountdownState& state);

// "あと" minutes "分" seconds "秒です", decimal, no padding.
std::string countdown_text(std::int64_t remaining_seconds);

}  // namespace timekeeping
