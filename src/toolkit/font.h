// Font settings as the layouts give them.
#pragma once

#include <string>

namespace toolkit {

struct Font {
  // Pixel height of the characters (the em), or of the whole character cell
  // (ascent + descent) when `cell_height` is set.
  int pixel_height = 12;
  bool cell_height = false;
  bool bold = false;
  friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace toolkit
