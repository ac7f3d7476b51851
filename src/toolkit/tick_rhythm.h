// When the next tick of a periodic timer is due, with ticks left out and late ticks.
#pragma once

#include <cstdint>

namespace toolkit {

// The rhythm of one timer for a host that arms a one-shot wake-up per tick:
// tick n is due n intervals after the start, or, after a tick came more than
// an interval late, n intervals after that one. Ticks can be left out
// without moving the rhythm. Times are on one monotonic count, in any unit;
// the interval is in the same unit.
class TickRhythm {
 public:
  TickRhythm(std::int64_t start, std::int64_t interval)
      : interval_(interval > 0 ? interval : 1), last_(start) {}

  // Leaves out the next `ticks` ticks; a later call replaces the count, 0
  // takes the next tick of the rhythm again.
  void skip(int ticks) { skip_ = ticks < 0 ? 0 : ticks; }
  int skipping() const { return skip_; }

  // The time the next tick is due, seen at `now`, which the host waits for.
  // Ticks whose time passed while left out (or while the last one ran) stay
  // out: the next one of the rhythm after `now` comes.
  std::int64_t arm(std::int64_t now);
  // The armed tick came at `now`: the rhythm goes on from its due time, or
  // from `now` when it came more than an interval late. The count of ticks to
  // leave out is used up.
  void fire(std::int64_t now);

  std::int64_t interval() const { return interval_; }
  // When the armed tick is due (the start before the first arm).
  std::int64_t due() const { return due_; }

 private:
  std::int64_t interval_;
  std::int64_t last_;  // when the last tick was due (the start at first)
  std::int64_t due_ = last_;
  int skip_ = 0;
};

}  // namespace toolkit
