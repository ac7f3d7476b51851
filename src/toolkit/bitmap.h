// A 24-bit RGB pixel buffer: the one picture type of the program.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "toolkit/color.h"

namespace toolkit {

// Rows are stored top to bottom, three bytes per pixel in the order R, G, B,
// with no padding: stride() == width() * 3. A default Bitmap is empty (0 x 0).
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Rgb fill = kWhite);

  int width() const { return width_; }
  int height() const { return height_; }
  int stride() const { return width_ * 3; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  std::uint8_t* row(int y) { return data_.data() + static_cast<std::size_t>(y) * stride(); }
  const std::uint8_t* row(int y) const {
    return data_.data() + static_cast<std::size_t>(y) * stride();
  }
  std::span<std::uint8_t> bytes() { return data_; }
  std::span<const std::uint8_t> bytes() const { return data_; }

  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // Bounds-checked: throws std::out_of_range outside the picture.
  Rgb pixel(int x, int y) const;
  void set_pixel(int x, int y, Rgb c);

  // Unchecked access for inner loops that have clipped already.
  Rgb at(int x, int y) const {
    const std::uint8_t* p = row(y) + x * 3;
    return {p[0], p[1], p[2]};
  }
  void put(int x, int y, Rgb c) {
    std::uint8_t* p = row(y) + x * 3;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
  }

  void fill(Rgb c);
  // Resizes, keeping no old pixels; every pixel becomes `fill`.
  void reset(int width, int height, Rgb fill = kWhite);

  friend bool operator==(const Bitmap&, const Bitmap&) = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> data_;
};

}  // namespace toolkit
