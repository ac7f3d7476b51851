// The pixels of the string grid, and where its texts go.
#pragma once

#include <string>
#include <vector>

#include "toolkit/bitmap.h"
#include "toolkit/desktop.h"
#include "toolkit/geometry.h"
#include "toolkit/string_grid.h"

namespace toolkit {

// A cell's text for the front-end to set in the program's font: left in
// `box` after `kGridTextMargin` pixels, centred from top to bottom, never
// elided, and clipped to `clip` (a partly shown row is cut, not squeezed).
struct GridText {
  Rect box;
  Rect clip;
  std::string text;
  Rgb color;
  friend bool operator==(const GridText&, const GridText&) = default;
};

inline constexpr int kGridTextMargin = 2;

// Draws the grid into `out`, sized to the control: frame, fixed and
// selected cells, grid lines and the scroll bar with its arrows and thumb.
// Returns the texts to set on top; the cell being edited has none, as the
// native editor covers it.
std::vector<GridText> draw_string_grid(const StringGrid& grid, const SystemColors& colors,
                                       Bitmap& out);

}  // namespace toolkit
