// The string grid on a device context: the toolkit's pixels, then its texts in GDI.
#pragma once

#include <windows.h>

#include "toolkit/desktop.h"
#include "toolkit/string_grid.h"

namespace platform_win32 {

// Draws the grid at its place (its left and top on the form) in `font`, the
// whole picture and every text box at `scale` (device pixels per layout pixel).
void paint_string_grid(HDC dc, const toolkit::StringGrid& grid, HFONT font,
                       const toolkit::SystemColors& colors, int scale = 1);

}  // namespace platform_win32
