// Expands picture pixels into n x n blocks for DIBs and icons, and finds the pixels under a box.
#include "platform/win32/block_pixels.h"

#include <algorithm>
#include <cstddef>

#include "toolkit/screen_scale.h"

namespace platform_win32 {

int dib_stride(int width) {
  // Adding 3 and clearing the two low bits rounds up to a multiple of four: 5 pixels are 15 bytes
  // and give 16, while 4 pixels are 12 bytes and stay 12.
  return (width * 3 + 3) & ~3;
}

std::vector<std::uint8_t> bgr_blocks(const toolkit::Bitmap& bitmap, const toolkit::Rect& part,
                                     int scale) {
  const int n = std::max(scale, 1);
  const int stride = dib_stride(part.width * n);
  // The vector starts zeroed, so the padding at the end of each row stays zero.
  std::vector<std::uint8_t> out(static_cast<std::size_t>(stride) * part.height * n);
  for (int row = 0; row < part.height; ++row) {
    const std::uint8_t* src = bitmap.row(part.top + row) + part.left * 3;
    std::uint8_t* first = out.data() + static_cast<std::size_t>(row) * n * stride;
    std::uint8_t* dst = first;
    for (int i = 0; i < part.width; ++i, src += 3)
      for (int k = 0; k < n; ++k, dst += 3) {
        dst[0] = src[2];
        dst[1] = src[1];
        dst[2] = src[0];
      }
    // The block's other rows are copies of its first.
    for (int k = 1; k < n; ++k) std::copy_n(first, stride, first + k * stride);
  }
  return out;
}

std::vector<std::uint32_t> argb_blocks(const toolkit::Bitmap& rgb,
                                       const std::vector<std::uint8_t>& alpha, int scale) {
  const int n = std::max(scale, 1);
  const int w = rgb.width(), h = rgb.height();
  std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * n * h * n);
  for (int y = 0; y < h * n; ++y)
    for (int x = 0; x < w * n; ++x) {
      const toolkit::Rgb c = rgb.at(x / n, y / n);
      // Alpha is looked up by picture pixel, not output pixel, so a whole block shares one value;
      // an empty or short vector leaves the rest opaque.
      const std::size_t source = static_cast<std::size_t>(y / n) * w + x / n;
      const std::uint32_t a = source < alpha.size() ? alpha[source] : 255;
      out[static_cast<std::size_t>(y) * w * n + x] =
          a << 24 | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
    }
  return out;
}

toolkit::Rect pixels_covering(const toolkit::Rect& device, int scale) {
  const int n = std::max(scale, 1);
  const int left = toolkit::unscaled(device.left, n), top = toolkit::unscaled(device.top, n);
  // An empty box must leave before the far edges are rounded outwards, or it could gain a pixel.
  if (device.width <= 0 || device.height <= 0) return {left, top, 0, 0};
  // Negating before and after rounds the far edges up where left and top round down: at scale 3, a
  // device span from 2 to 7 covers pixels 0, 1 and 2.
  const int right = -toolkit::unscaled(-device.right(), n);
  const int bottom = -toolkit::unscaled(-device.bottom(), n);
  return {left, top, right - left, bottom - top};
}

}  // namespace platform_win32
