// Linear congruential step and range scaling of the random source.
#include "runtime/random_source.h"

namespace runtime {

std::uint32_t RandomSource::draw(std::uint32_t n) {
  // Unsigned arithmetic wraps modulo 2^32, which is the generator's modulus.
  state_ = state_ * 134775813u + 1u;
  // Scaling by the upper half of the product keeps the result below n.
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(n) * state_) >> 32);
}

}  // namespace runtime
