// The platform's pseudo-random source: a 32-bit linear congruential generator.
#pragma once

#include <cstdint>

namespace runtime {

class RandomSource {
 public:
  // Sets the state to the given count of milliseconds since midnight (UTC).
  void reseed(std::uint32_t ms_since_midnight_utc) { state_ = ms_since_midnight_utc; }

  // Advances the state and returns a value from 0 to n - 1 (0 when n is 0).
  std::uint32_t draw(std::uint32_t n);

  std::uint32_t state() const { return state_; }

 private:
  std::uint32_t state_ = 0;
};

}  // namespace runtime
