// One 64-bit value standing for several: whether any of a tick's inputs changed.
#pragma once

#include <cstdint>

namespace toolkit {

// Mixes each value in (splitmix64 steps), so that a change of any one of
// them changes the result except with odds of about 2^-64.
class Fingerprint {
 public:
  Fingerprint& add(std::uint64_t v) {
    std::uint64_t z = state_ + v + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    state_ = z ^ (z >> 31);
    return *this;
  }
  std::uint64_t value() const { return state_; }

 private:
  std::uint64_t state_ = 0;
};

}  // namespace toolkit
