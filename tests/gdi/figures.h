// The figures drawn both with GDI (under Wine) and with display::Canvas, as plain data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/color.h"
#include "toolkit/desktop.h"
#include "toolkit/geometry.h"

namespace gdi_check {

// One drawing call. Coordinates are in v; their meaning depends on kind.
struct Op {
  enum Kind {
    kPen,        // v[0] = width, colour
    kBrush,      // colour
    kFillRect,   // v[0..3] = x1, y1, x2, y2
    kRectangle,  // v[0..3]
    kEllipse,    // v[0..3]
    kPolygon,    // points, alternate fill
    kMoveTo,     // v[0..1]
    kLineTo,     // v[0..1]
    kPattern,    // v[0] = seed, v[1] = 1 for the source image, 0 for the target
    kBlit,       // v[0..5] = dst x, y, width, height, src x, y; rop; from_self
  };
  // The block transfers' raster operations (GDI's own names are macros on Windows).
  enum Rop { kCopy, kAnd, kErase, kInvert };

  explicit Op(Kind k) : kind(k) {}

  Kind kind;
  int v[6] = {0, 0, 0, 0, 0, 0};
  toolkit::Rgb color;
  std::vector<toolkit::Point> points;
  Rop rop = kCopy;
  bool from_self = false;  // blit within the target instead of from the source image
};

// A white width x height target (and a white source image of the same size
// for blits) with the ops applied in order.
struct Figure {
  std::string name;
  int width, height;
  std::vector<Op> ops;
};

// A dial figure's moment and size; the native side draws it with DialRenderer.
struct DialCase {
  std::string name;
  int size;
  int hour, minute, second;
};

// The colours the dial figures use: distinct hand colours and a window colour
// that is not white, so fill, outline and background all tell apart.
toolkit::ColorValue dial_hour_color();
toolkit::ColorValue dial_minute_color();
toolkit::ColorValue dial_second_color();
toolkit::SystemColors dial_system_colors();

std::vector<DialCase> dial_cases();
// The dial's drawing calls, in the renderer's order, for the whole W x H scratch picture.
Figure dial_figure(const DialCase& c);
// Every figure: the primitives, then the dials.
std::vector<Figure> all_figures();

// The byte a pattern of the given seed holds at (x, y), channel 0..2 (R, G, B).
std::uint8_t pattern_byte(int seed, int x, int y, int channel);

}  // namespace gdi_check
