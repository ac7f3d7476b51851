// Exact integer rounding helpers shared by the raster and dial code.
#pragma once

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

}  // namespace display::detail
