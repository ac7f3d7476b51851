// Clock service: the local date and time, and UTC milliseconds since midnight.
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
};

}  // namespace toolkit
