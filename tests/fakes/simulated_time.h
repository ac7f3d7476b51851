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

  Handle start(int interval_ms, std::function<void()> tick) override;
  void stop(Handle handle) override;

  // Moves time forward by `ms`, firing every due tick in time order (ties in
  // the order the timers were started), with the clock at each tick's time.
  void advance(std::int64_t ms);
  // Jumps the clock to a local time without firing ticks (as a stall would,
  // the due ticks then fire at the next advance, once each).
  void set_local(const runtime::LocalDateTime& t);
  // Milliseconds since the simulation started.
  std::int64_t elapsed_ms() const { return now_ms_ - origin_ms_; }
  bool running(Handle handle) const { return timers_.count(handle) != 0; }
  std::size_t running_count() const { return timers_.size(); }

 private:
  struct Entry {
    int interval;
    std::int64_t due;
    std::function<void()> tick;
  };
  std::int64_t now_ms_;  // local milliseconds since 1970-01-01 00:00
  std::int64_t origin_ms_;
  std::chrono::minutes offset_;
  std::map<Handle, Entry> timers_;
  Handle next_ = 1;
};

std::int64_t local_ms(const runtime::LocalDateTime& t);

}  // namespace fakes
