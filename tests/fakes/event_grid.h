// The event editor's grid layout, for tests of the grid below the editor itself.
#pragma once

#include "toolkit/string_grid.h"

namespace fakes {

// Columns of 74 and 40 pixels, rows of 14 under one header row, a flat
// frame and the 12-pixel font: in a 134 x 49 grid the fourth row shows two
// pixels, above the scroll bar's reach.
inline void lay_out_event_grid(toolkit::StringGrid& grid) {
  grid.set_col_width(0, 74);
  grid.set_col_width(1, 40);
  grid.set_row_height(14);
  grid.flat = true;
  grid.font = toolkit::Font{.pixel_height = 12};
}

}  // namespace fakes
