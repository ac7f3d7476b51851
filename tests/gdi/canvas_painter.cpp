// Applies a figure's ops to a Bitmap through the display layer.
#include "canvas_painter.h"

#include "display/blit.h"
#include "display/canvas.h"

namespace gdi_check {

namespace {

display::RasterOp raster_op(Op::Rop rop) {
  switch (rop) {
    case Op::kCopy:
      return display::RasterOp::SRCCOPY;
    case Op::kAnd:
      return display::RasterOp::SRCAND;
    case Op::kErase:
      return display::RasterOp::SRCERASE;
    case Op::kInvert:
      return display::RasterOp::SRCINVERT;
  }
  // Reached only by a value outside the four enumerators; the switch has no default, yet the
  // function must return something.
  return display::RasterOp::SRCCOPY;
}

// Writes the pixels straight into the bitmap, without the canvas, so pen and brush play no part.
void fill_pattern(toolkit::Bitmap& b, int seed) {
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      b.put(
          x, y,
          {pattern_byte(seed, x, y, 0), pattern_byte(seed, x, y, 1), pattern_byte(seed, x, y, 2)});
}

}  // namespace

// Runs the ops strictly in list order, because pen, brush and current point carry over from one op
// to the next. Only target is returned; source shows up in the result just through blits.
toolkit::Bitmap paint_with_canvas(const Figure& f) {
  toolkit::Bitmap target(f.width, f.height), source(f.width, f.height);
  display::Canvas canvas(target);
  for (const Op& op : f.ops) {
    // The meaning of these numbers depends on the op's kind.
    const int* v = op.v;
    switch (op.kind) {
      case Op::kPen:
        canvas.set_pen(op.color, v[0]);
        break;
      case Op::kBrush:
        canvas.set_brush(op.color);
        break;
      case Op::kFillRect:
        canvas.fill_rect(v[0], v[1], v[2], v[3]);
        break;
      case Op::kRectangle:
        canvas.rectangle(v[0], v[1], v[2], v[3]);
        break;
      case Op::kEllipse:
        canvas.ellipse(v[0], v[1], v[2], v[3]);
        break;
      case Op::kPolygon:
        canvas.polygon(op.points);
        break;
      case Op::kMoveTo:
        canvas.move_to({v[0], v[1]});
        break;
      case Op::kLineTo:
        canvas.line_to({v[0], v[1]});
        break;
      case Op::kPattern:
        // v[0] is the seed, and a nonzero v[1] fills source instead of target.
        fill_pattern(v[1] ? source : target, v[0]);
        break;
      case Op::kBlit:
        // With from_self set, the blit reads and writes the same bitmap.
        display::bit_blt(target, v[0], v[1], v[2], v[3], op.from_self ? target : source, v[4], v[5],
                         raster_op(op.rop));
        break;
    }
  }
  return target;
}

}  // namespace gdi_check
