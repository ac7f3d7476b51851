// Simulated clock and timer host: time moves only when a test advances it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>

#include "toolkit/clock.h"
#include "toolkit/timer_host.h"

namespace fakes {

// Local time is the simulated instant plus a fixed UTC offset.
class SimulatedTime : public toolkit::Clock, public toolkit::TimerHost {
 public:
  // Starts at the given local date and time.
  explicit SimulatedTime(const runtime::LocalDateTime& start = {2026, 6, 19, 15, 5, 0, 0},
                         std::chrono::minutes utc_offset = std::chrono::minutes{9 * 60});

  runtime::LocalDateTime now() const override;
  std::uint32_t utc_ms_since_midnight() const override;
  std::int64_t monotonic_ms() const override { return monotonic_ms_; }

  Handle start(int interval_ms, std::function<void()> tick) override;
  void stop(Handle handle) override;
  // Left-out ticks pass without a call, the rhythm kept.
  bool skip(Handle handle, int ticks) override;

  // Moves time forward by `ms`, firing every due tick in time order (ties in
  // the order the timers were started), with the clock at each tick's time.
  void advance(std::int64_t ms);
  // Sets the wall clock by hand: local time jumps, the monotonic count does
  // not, no tick fires.
  void set_local(const runtime::LocalDateTime& t);
  // Time passes with no tick delivered (a stalled UI thread, or a machine
  // asleep): wall clock and monotonic count move on, and the due ticks fire
  // at the next advance, once each.
  void stall(std::int64_t ms);
  // Holds the wall clock still while the monotonic count runs on, as a
  // frozen time of day does, until released.
  void hold_wall_clock(bool held) { wall_held_ = held; }
  // Milliseconds of simulated time since the start (monotonic).
  std::int64_t elapsed_ms() const { return monotonic_ms_ - origin_monotonic_; }
  bool running(Handle handle) const { return timers_.count(handle) != 0; }
  std::size_t running_count() const { return timers_.size(); }
  // Ticks fired, and ticks left out at the program's request, so far.
  std::int64_t fired_ticks() const { return fired_; }
  std::int64_t left_out_ticks() const { return left_out_; }
  // Called after each tick it fires, for tests that look at every step.
  std::function<void()> after_tick;

 private:
  void move(std::int64_t ms);

  struct Entry {
    int interval;
    std::int64_t due;
    std::function<void()> tick;
    int skip = 0;
  };
  std::int64_t now_ms_;  // local milliseconds since 1970-01-01 00:00
  static constexpr std::int64_t origin_monotonic_ = 1'000'000;
  std::int64_t monotonic_ms_ = origin_monotonic_;
  std::chrono::minutes offset_;
  bool wall_held_ = false;
  std::map<Handle, Entry> timers_;
  Handle next_ = 1;
  std::int64_t fired_ = 0;
  std::int64_t left_out_ = 0;
};

std::int64_t local_ms(const runtime::LocalDateTime& t);

}  // namespace fakes
