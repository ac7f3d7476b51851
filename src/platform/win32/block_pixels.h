// Pictures grown by a whole scale, each pixel an exact n x n block, in the rows GDI takes.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/bitmap.h"
#include "toolkit/geometry.h"

namespace platform_win32 {

// The bytes of a 24-bit DIB row of that many pixels (rows end on 4 bytes).
int dib_stride(int width);
// `part` of the picture (inside it) at `scale`: top row first, blue first,
// each row padded to dib_stride(part.width * scale).
std::vector<std::uint8_t> bgr_blocks(const toolkit::Bitmap& bitmap, const toolkit::Rect& part,
                                     int scale);
// A picture with its alpha (255 where missing) at `scale`, as 0xAARRGGBB
// words, top row first.
std::vector<std::uint32_t> argb_blocks(const toolkit::Bitmap& rgb,
                                       const std::vector<std::uint8_t>& alpha, int scale);
// The picture pixels that cover a box of device pixels (relative to the
// picture's top-left) at `scale`: a pixel partly in the box is in.
toolkit::Rect pixels_covering(const toolkit::Rect& device, int scale);

}  // namespace platform_win32
