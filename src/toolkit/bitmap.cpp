// Pixel buffer storage and checked access.
#include "toolkit/bitmap.h"

#include <stdexcept>
#include <string>

namespace toolkit {

// Allocates, fills and reads the pixel buffer; construction goes through reset, and the checked
// accessors test the coordinates before using the unchecked ones.
Bitmap::Bitmap(int width, int height, Rgb fill) {
  reset(width, height, fill);
}

void Bitmap::reset(int width, int height, Rgb fill_colour) {
  // Checked before any member changes, so a rejected size leaves the old picture intact.
  if (width < 0 || height < 0) throw std::invalid_argument("Bitmap: negative size");
  width_ = width;
  height_ = height;
  // Widening the width first keeps the product out of int: 30000 x 30000 needs 2,700,000,000
  // bytes, more than a 32-bit int holds.
  data_.assign(static_cast<std::size_t>(width) * height * 3, 0);
  fill(fill_colour);
}

void Bitmap::fill(Rgb c) {
  for (std::size_t i = 0; i + 2 < data_.size(); i += 3) {
    data_[i] = c.r;
    data_[i + 1] = c.g;
    data_[i + 2] = c.b;
  }
}

Rgb Bitmap::pixel(int x, int y) const {
  if (!contains(x, y))
    throw std::out_of_range("Bitmap::pixel(" + std::to_string(x) + ", " + std::to_string(y) +
                            ") outside " + std::to_string(width_) + "x" + std::to_string(height_));
  return at(x, y);
}

void Bitmap::set_pixel(int x, int y, Rgb c) {
  if (!contains(x, y))
    throw std::out_of_range("Bitmap::set_pixel(" + std::to_string(x) + ", " + std::to_string(y) +
                            ") outside " + std::to_string(width_) + "x" + std::to_string(height_));
  put(x, y, c);
}

}  // namespace toolkit
