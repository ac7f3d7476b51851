// The analog dial's arithmetic: tables, ray points, ticks and hand polygons.
#pragma once

#include <array>
#include <cstdint>

#include "toolkit/geometry.h"

namespace display {

// Corners of a hand: tail (opposite the tip), the side a quarter turn
// counter-clockwise, the tip, the side a quarter turn clockwise.
struct HandPolygon {
  toolkit::Point tail, ccw, tip, cw;
  friend bool operator==(const HandPolygon&, const HandPolygon&) = default;
};

struct DialHands {
  int hour_index = 0;  // 5 x h12 + minute div 12
  HandPolygon hour;
  HandPolygon minute;
  toolkit::Point centre;
  toolkit::Point second_tip;
};

// A tick box (x1, y1, x2, y2); a square at the twelve hour marks, an ellipse elsewhere.
struct TickBox {
  int x1, y1, x2, y2;
  bool hour_mark;
  friend bool operator==(const TickBox&, const TickBox&) = default;
};

// Everything that depends only on the store's size. Table entries are rounded
// to 9 decimals, and products with the hands' fractions are then taken in
// exact integer arithmetic, so a value that is whole stays whole (24 x sin 30
// degrees x 0.5 is 6, never 5.999...).
class DialGeometry {
 public:
  DialGeometry(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  int cx() const { return cx_; }
  int cy() const { return cy_; }

  // sin(i x pi / 30) x cx and cos(i x pi / 30) x cy, rounded to 9 decimals.
  double sine(int i) const;
  double cosine(int i) const;

  // The ray point R(i, f): centre plus the truncated offset, index modulo 60.
  // f has at most two decimals (0.5, 0.08, ...).
  toolkit::Point ray(int i, double f) const;
  // The second-hand tip: truncated after adding the centre, at 0.8 of the radius.
  toolkit::Point second_tip(int s) const;
  TickBox tick(int i) const;
  DialHands hands(int hour, int minute, int second) const;

 private:
  toolkit::Point ray_hundredths(int i, std::int64_t f) const;

  int width_, height_, cx_, cy_;
  // Entries in units of 1e-9.
  std::array<std::int64_t, 60> sine_nano_{};
  std::array<std::int64_t, 60> cosine_nano_{};
  std::array<TickBox, 60> ticks_{};
};

}  // namespace display
