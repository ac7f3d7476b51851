// Draws a figure with display::Canvas and display::bit_blt, the program's own raster.
#pragma once

#include "figures.h"
#include "toolkit/bitmap.h"

namespace gdi_check {

toolkit::Bitmap paint_with_canvas(const Figure& f);

}  // namespace gdi_check
