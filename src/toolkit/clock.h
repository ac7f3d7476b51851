// Clock service: local date and time, UTC milliseconds since midnight, and a
// monotonic count that also runs while the machine sleeps.
#pragma once

#include <cstdint>

#include "runtime/datetime.h"

namespace toolkit {

class Clock {
 public:
  virtual ~Clock() = default;
  // Local wall-clock reading, to the millisecond.
  virtual runtime::LocalDateTime now() const = 0;
  // Milliseconds since midnight UTC, 0 .. 86'399'999 (the random source's seed).
  virtual std::uint32_t utc_ms_since_midnight() const = 0;
  // Milliseconds from an arbitrary origin; never moves back, counts time
  // suspended, and ignores changes to the wall clock. For elapsed time.
  virtual std::int64_t monotonic_ms() const = 0;
};

}  // namespace toolkit
