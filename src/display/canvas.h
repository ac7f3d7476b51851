// Drawing on a Bitmap with the rules of the classic Windows GDI calls.
#pragma once

#include <span>

#include "toolkit/bitmap.h"
#include "toolkit/color.h"
#include "toolkit/geometry.h"

namespace display {

// A solid pen. Width 1 is the one the program draws with; wider pens stamp a
// width x width square per line pixel and thicken shape outlines inward.
struct Pen {
  toolkit::Rgb color = toolkit::kBlack;
  int width = 1;
};

// Boxes are (x1, y1, x2, y2) with the right column and bottom row excluded:
// they cover x1..x2-1 and y1..y2-1. Reversed corners are swapped; a box of
// zero width or height draws nothing. Everything is clipped to the bitmap.
//
// Rasterisation, meant to give the pixels Windows gives for a width-1 pen:
// - lines: one pixel per step of the major axis, the end point not drawn; a
//   minor coordinate exactly half-way between two pixels goes to the smaller
//   one, so a line covers the same pixels whichever way it is drawn.
// - polygon fill (alternate rule): a pixel is inside when its integer
//   position is, with left and top edges included and right and bottom edges
//   excluded; the outline is then drawn over it as closed lines.
// - ellipse: the pixels whose centres lie inside the ellipse inscribed in the
//   box, with the middle row(s) and column(s) whole so that the figure spans
//   the whole box; the outline is the inside pixels with a 4-neighbour outside.
// Checked against GDI (tests/gdi): width-1 lines, polygons, rectangles and
// block transfers give the same pixels. Where Windows differs: a 1 x 1
// rectangle or ellipse draws nothing there; ellipse outlines may differ by a
// pixel at places along the curve, since its ellipse stepping is not
// documented; pens wider than 1 are not geometric pens (no round caps or joins).
class Canvas {
 public:
  explicit Canvas(toolkit::Bitmap& target) : bitmap_(target) {}

  void set_pen(toolkit::Rgb color, int width = 1) { pen_ = {color, width < 1 ? 1 : width}; }
  void set_brush(toolkit::Rgb color) { brush_ = color; }
  const Pen& pen() const { return pen_; }
  toolkit::Rgb brush() const { return brush_; }

  // The box with the brush, no outline.
  void fill_rect(int x1, int y1, int x2, int y2);
  // Outline with the pen, inside with the brush.
  void rectangle(int x1, int y1, int x2, int y2);
  void ellipse(int x1, int y1, int x2, int y2);
  // Filled with the brush, then outlined with the pen, closed.
  void polygon(std::span<const toolkit::Point> points);

  void move_to(toolkit::Point p) { position_ = p; }
  // Draws from the current position up to, not including, p; p becomes current.
  void line_to(toolkit::Point p);
  toolkit::Point position() const { return position_; }

 private:
  void plot(int x, int y, toolkit::Rgb c);
  void span(int y, int x_begin, int x_end, toolkit::Rgb c);
  void line(toolkit::Point a, toolkit::Point b);
  void fill_polygon(std::span<const toolkit::Point> points);

  toolkit::Bitmap& bitmap_;
  Pen pen_;
  toolkit::Rgb brush_ = toolkit::kWhite;
  toolkit::Point position_;
};

}  // namespace display
