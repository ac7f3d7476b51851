// A simulated clock whose local time follows the process's time zone rules (TZ), DST included.
#pragma once

#include "simulated_time.h"
#include "toolkit/clock.h"

namespace fakes {

// Reads a SimulatedTime that runs on UTC (offset zero) and turns its instant
// into local time with localtime_r, so summer time starts and ends as the
// zone's rules say. The SimulatedTime stays the timer host.
class ZoneClock : public toolkit::Clock {
 public:
  explicit ZoneClock(SimulatedTime& utc) : utc_(utc) {}

  runtime::LocalDateTime now() const override;
  std::uint32_t utc_ms_since_midnight() const override { return utc_.utc_ms_since_midnight(); }
  std::int64_t monotonic_ms() const override { return utc_.monotonic_ms(); }

  // Sets the wall clock by hand to the instant that reads `local`; on a
  // local time that occurs twice, the first of them.
  void set_local(const runtime::LocalDateTime& local);
  // Sets the wall clock by hand `ms` away from where it is (negative: back).
  void shift(std::int64_t ms);

 private:
  SimulatedTime& utc_;
};

}  // namespace fakes
