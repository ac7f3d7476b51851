// Exact integer rounding helpers shared by the raster and dial code.
#pragma once

#include <compare>
#include <cstdint>

namespace display::detail {

// Floor and ceiling of a / b for any signs (b != 0).
constexpr std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}
constexpr std::int64_t ceil_div(std::int64_t a, std::int64_t b) {
  return -floor_div(-a, b);
}

// An unsigned 128-bit value as two halves; ordered like the number it holds.
struct Wide {
  std::uint64_t hi, lo;
  friend constexpr auto operator<=>(const Wide&, const Wide&) = default;
};

// The exact product of two 64-bit values, from 32-bit halves.
constexpr Wide wide_product(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a_lo = a & 0xffffffffu, a_hi = a >> 32;
  const std::uint64_t b_lo = b & 0xffffffffu, b_hi = b >> 32;
  const std::uint64_t ll = a_lo * b_lo, lh = a_lo * b_hi, hl = a_hi * b_lo, hh = a_hi * b_hi;
  const std::uint64_t mid = (ll >> 32) + (lh & 0xffffffffu) + (hl & 0xffffffffu);
  return {hh + (lh >> 32) + (hl >> 32) + (mid >> 32), (mid << 32) | (ll & 0xffffffffu)};
}

}  // namespace display::detail
