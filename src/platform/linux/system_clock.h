// The real clock: local time from the C library, UTC from the system clock,
// elapsed time from the boot-time clock.
#pragma once

#include "toolkit/clock.h"

namespace platform_linux {

class SystemClock : public toolkit::Clock {
 public:
  runtime::LocalDateTime now() const override;
  std::uint32_t utc_ms_since_midnight() const override;
  // CLOCK_BOOTTIME: counts suspend, unlike CLOCK_MONOTONIC.
  std::int64_t monotonic_ms() const override;
};

}  // namespace platform_linux
