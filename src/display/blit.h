// Block transfers between bitmaps with the raster operations the display uses.
#pragma once

#include "toolkit/bitmap.h"

namespace display {

// Per byte of each pixel (red, green, blue), s the source and d the destination.
enum class RasterOp {
  SRCCOPY,    // d = s
  SRCAND,     // d = s AND d
  SRCERASE,   // d = s AND NOT d
  SRCINVERT,  // d = s XOR d
};

// Applies op to the width x height block of src at (src_x, src_y) over dst at
// (dst_x, dst_y). Parts of either block outside its bitmap are skipped, as
// are blocks of zero or negative size. src and dst may be the same bitmap.
void bit_blt(toolkit::Bitmap& dst, int dst_x, int dst_y, int width, int height,
             const toolkit::Bitmap& src, int src_x, int src_y, RasterOp op);

}  // namespace display
