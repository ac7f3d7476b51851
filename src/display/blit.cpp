// Clipped block copy and combine of bitmaps.
#include "display/blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace display {

namespace {

template <typename Op>
void combine(std::uint8_t* d, const std::uint8_t* s, std::size_t bytes, bool backward, Op op) {
  if (backward) {
    for (std::size_t i = bytes; i-- > 0;) d[i] = static_cast<std::uint8_t>(op(s[i], d[i]));
  } else {
    for (std::size_t i = 0; i < bytes; ++i) d[i] = static_cast<std::uint8_t>(op(s[i], d[i]));
  }
}

}  // namespace

void bit_blt(toolkit::Bitmap& dst, int dst_x, int dst_y, int width, int height,
             const toolkit::Bitmap& src, int src_x, int src_y, RasterOp op) {
  // Clip against the left and top edges of both bitmaps, then the right and bottom.
  const int skip_x = std::max({0, -dst_x, -src_x});
  const int skip_y = std::max({0, -dst_y, -src_y});
  dst_x += skip_x;
  src_x += skip_x;
  dst_y += skip_y;
  src_y += skip_y;
  width = std::min({width - skip_x, dst.width() - dst_x, src.width() - src_x});
  height = std::min({height - skip_y, dst.height() - dst_y, src.height() - src_y});
  if (width <= 0 || height <= 0) return;

  const std::size_t bytes = static_cast<std::size_t>(width) * 3;
  // Overlap within one bitmap: walk rows upward when the block moves down,
  // and bytes right to left when it moves right along the same rows.
  const bool upward = &src == &dst && dst_y > src_y;
  const bool leftward = &src == &dst && dst_y == src_y && dst_x > src_x;
  for (int k = 0; k < height; ++k) {
    const int j = upward ? height - 1 - k : k;
    std::uint8_t* d = dst.row(dst_y + j) + dst_x * 3;
    const std::uint8_t* s = src.row(src_y + j) + src_x * 3;
    switch (op) {
      case RasterOp::SRCCOPY:
        std::memmove(d, s, bytes);
        break;
      case RasterOp::SRCAND:
        combine(d, s, bytes, leftward, [](std::uint8_t sv, std::uint8_t dv) { return sv & dv; });
        break;
      case RasterOp::SRCERASE:
        combine(d, s, bytes, leftward, [](std::uint8_t sv, std::uint8_t dv) {
          return sv & static_cast<std::uint8_t>(~dv);
        });
        break;
      case RasterOp::SRCINVERT:
        combine(d, s, bytes, leftward, [](std::uint8_t sv, std::uint8_t dv) { return sv ^ dv; });
        break;
    }
  }
}

}  // namespace display
