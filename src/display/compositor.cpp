// The composite: base picture, white beyond it, the dial ANDed in, changes noticed.
#include "display/compositor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace display {

namespace {

// One row of ura being rebuilt; every write notes the bytes it changed, as
// the span of the parts that had a change.
struct RowWriter {
  std::uint8_t* out;
  const std::uint8_t* base;  // null where the base picture has no row
  std::size_t covered;       // bytes of the row the base picture covers
  std::size_t lo = SIZE_MAX, hi = 0;

  void note(std::uint8_t diff, std::size_t a, std::size_t b) {
    if (diff == 0) return;
    lo = std::min(lo, a);
    hi = std::max(hi, b);
  }

  // Bytes [a, b) from the base picture, white beyond it.
  void plain(std::size_t a, std::size_t b) {
    const std::size_t mid = std::clamp(covered, a, b);
    if (a < mid && std::memcmp(out + a, base + a, mid - a) != 0) {
      note(1, a, mid);
      std::memcpy(out + a, base + a, mid - a);
    }
    std::uint8_t d = 0;
    for (std::size_t i = mid; i < b; ++i) {
      d |= static_cast<std::uint8_t>(out[i] ^ 0xFF);
      out[i] = 0xFF;
    }
    note(d, mid, b);
  }

  // Bytes [a, b) as above, ANDed with dial[i - a].
  void masked(std::size_t a, std::size_t b, const std::uint8_t* dial) {
    const std::size_t mid = std::clamp(covered, a, b);
    std::uint8_t d = 0;
    for (std::size_t i = a; i < mid; ++i) {
      const std::uint8_t v = base[i] & dial[i - a];
      d |= static_cast<std::uint8_t>(out[i] ^ v);
      out[i] = v;
    }
    note(d, a, mid);
    d = 0;
    for (std::size_t i = mid; i < b; ++i) {
      const std::uint8_t v = dial[i - a];
      d |= static_cast<std::uint8_t>(out[i] ^ v);
      out[i] = v;
    }
    note(d, a, b);
  }
};

}  // namespace

Change compose(const toolkit::Bitmap& base, const toolkit::Bitmap& dial_store,
               toolkit::Bitmap& ura) {
  const std::size_t row_bytes = static_cast<std::size_t>(ura.width()) * 3;
  const int base_h = std::min(base.height(), ura.height());
  const std::size_t base_bytes = static_cast<std::size_t>(std::min(base.width(), ura.width())) * 3;
  // The dial block in ura's bytes, clipped to ura.
  const std::size_t dial_begin = std::min(std::size_t{kDialLeft} * 3, row_bytes);
  const std::size_t dial_end =
      static_cast<std::size_t>(std::clamp(kDialLeft + dial_store.width() - 1, 0, ura.width())) * 3;
  const int dial_rows_end = std::min(ura.height(), kDialTop + dial_store.height() - 1);

  std::size_t lo = SIZE_MAX, hi = 0;
  int top = -1, bottom = -1;
  for (int y = 0; y < ura.height(); ++y) {
    RowWriter row{ura.row(y), y < base_h ? base.row(y) : nullptr, y < base_h ? base_bytes : 0};
    if (y >= kDialTop && y < dial_rows_end && dial_begin < dial_end) {
      // The dial block starts at the store's (1, 1).
      row.plain(0, dial_begin);
      row.masked(dial_begin, dial_end, dial_store.row(y - kDialTop + 1) + 3);
      row.plain(dial_end, row_bytes);
    } else {
      row.plain(0, row_bytes);
    }
    if (row.lo < row.hi) {
      lo = std::min(lo, row.lo), hi = std::max(hi, row.hi);
      if (top < 0) top = y;
      bottom = y + 1;
    }
  }
  if (top < 0) return {};
  const int left = static_cast<int>(lo / 3);
  return {{left, top, static_cast<int>((hi + 2) / 3) - left, bottom - top}};
}

}  // namespace display
