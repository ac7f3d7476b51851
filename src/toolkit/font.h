// Font settings as the layouts give them.
#pragma once

#include <string>

namespace toolkit {

struct Font {
  // Pixel height of the character cell.
  int pixel_height = 12;
  bool bold = false;
  friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace toolkit
