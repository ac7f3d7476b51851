// When the dial's redraw may sleep: the main tick then draws each second it shows itself.
#pragma once

#include <cstdint>
#include <optional>

#include "display/dial_renderer.h"
#include "runtime/datetime.h"
#include "toolkit/timer.h"

namespace app {

// The redraw (Timer3) only fills the dial store, which nobody sees but the
// main tick (Timer1) when it composes the picture. So while the main tick
// runs, the redraw sleeps, and the main tick draws the second the redraw
// would have drawn by then. These functions say which second that is, and
// when the main tick must next run for the picture to show a new second.

// The redraw's last run: its tick's due time, its reading, and the hand
// colours it drew with, which its left-out ticks would have used too (new
// colours come with an event, and any event wakes it).
struct DialRun {
  std::int64_t due;
  std::int64_t reading;
  display::HandColors hands;
};

// A reading as milliseconds on one count across days, so readings on both
// sides of midnight compare.
std::int64_t local_ms(const runtime::LocalDateTime& t);
// Milliseconds from a reading to the next change of its second, of its minute.
std::int64_t to_next_second(const runtime::LocalDateTime& t);
std::int64_t to_next_minute(const runtime::LocalDateTime& t);

// Seen from the main tick at `monotonic`: when the redraw's last tick that
// came before now was due, had it run. Ticks due at one instant come in the
// order their timers were started.
std::optional<std::int64_t> last_redraw_due(const toolkit::Timer& main,
                                            const toolkit::Timer& redraw, std::int64_t monotonic);

// The reading (local_ms) the redraw's tick due at `due` would have taken,
// with the wall clock at `wall` now. The wall clock may run slower than the
// monotonic count, stand still or be set back; the estimate never goes
// before the last run's own reading unless the wall clock now reads earlier
// still.
std::int64_t redraw_reading(std::int64_t due, std::int64_t monotonic, std::int64_t wall,
                            const std::optional<DialRun>& last);
// The hands' time of a reading.
display::DialTime dial_time(std::int64_t reading);

// Whether the main tick must draw the store for the redraw's tick due at
// `due`: not when every tick runs, nor for a tick the redraw ran itself.
bool needs_catch_up(bool skipping_idle_ticks, const std::optional<DialRun>& last, std::int64_t due);

// When the first main tick comes that shows a later second than the
// store's: the one with the first redraw tick due after that second begins.
std::int64_t next_second_shown(const toolkit::Timer& main, const toolkit::Timer& redraw,
                               std::optional<std::int64_t> due, std::int64_t monotonic,
                               std::int64_t wall, const std::optional<DialRun>& last);

}  // namespace app
