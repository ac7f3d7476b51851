// The monotonic reading that timer hosts arm their tick rhythms with.
#pragma once

#include <chrono>
#include <cstdint>

namespace toolkit {

// Nanoseconds on the steady clock: a host's wake-ups are armed and checked
// on it, never on the wall clock, which the user may set.
inline std::int64_t steady_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

inline std::int64_t ns_of_ms(int ms) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::milliseconds(ms))
      .count();
}

}  // namespace toolkit
