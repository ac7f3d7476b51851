// The composite: base picture, white beyond it, the dial ANDed in, changes noticed.
#include "display/compositor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace display {

bool compose(const toolkit::Bitmap& base, const toolkit::Bitmap& dial_store, toolkit::Bitmap& ura) {
  const std::size_t row_bytes = static_cast<std::size_t>(ura.width()) * 3;
  const int base_h = std::min(base.height(), ura.height());
  const std::size_t base_bytes = static_cast<std::size_t>(std::min(base.width(), ura.width())) * 3;
  // The dial block in ura bytes, clipped to ura.
  const std::size_t dial_begin = std::size_t{kDialLeft} * 3;
  const std::size_t dial_end =
      static_cast<std::size_t>(std::clamp(kDialLeft + dial_store.width() - 1, 0, ura.width())) * 3;
  const int dial_rows_end = std::min(ura.height(), kDialTop + dial_store.height() - 1);

  std::uint8_t diff = 0;
  for (int y = 0; y < ura.height(); ++y) {
    std::uint8_t* out = ura.row(y);
    const std::size_t covered = y < base_h ? base_bytes : 0;
    const std::uint8_t* in = covered ? base.row(y) : nullptr;
    const bool dial_row = y >= kDialTop && y < dial_rows_end && dial_begin < dial_end;
    if (!dial_row) {
      if (covered && std::memcmp(out, in, covered) != 0) {
        diff = 1;
        std::memcpy(out, in, covered);
      }
      for (std::size_t i = covered; i < row_bytes; ++i) {
        diff |= static_cast<std::uint8_t>(out[i] ^ 0xFF);
        out[i] = 0xFF;
      }
      continue;
    }
    // The dial block starts at the store's (1, 1).
    const std::uint8_t* dial = dial_store.row(y - kDialTop + 1) + 3;
    for (std::size_t i = 0; i < row_bytes; ++i) {
      std::uint8_t v = i < covered ? in[i] : std::uint8_t{0xFF};
      if (i >= dial_begin && i < dial_end) v &= dial[i - dial_begin];
      diff |= static_cast<std::uint8_t>(out[i] ^ v);
      out[i] = v;
    }
  }
  return diff != 0;
}

}  // namespace display
