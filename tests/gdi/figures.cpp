// The figure list: rectangles, ellipses, polygons, lines, block transfers and dials.
#include "figures.h"

#include <cmath>
#include <numbers>

#include "display/dial_geometry.h"

namespace gdi_check {

using toolkit::Point;
using toolkit::Rgb;

namespace {

// Pen and brush use different channels, so an outline pixel can't be mistaken for a fill pixel in
// the report.
constexpr Rgb kPen{200, 0, 0};
constexpr Rgb kBrush{0, 150, 0};

// Stays in force for every later op until the next pen, as a brush does; the order of ops is
// therefore part of the figure.
Op pen(Rgb c, int width = 1) {
  Op op{Op::kPen};
  op.v[0] = width;
  op.color = c;
  return op;
}
Op brush(Rgb c) {
  Op op{Op::kBrush};
  op.color = c;
  return op;
}
// Corners are stored as given, neither sorted nor clipped, so reversed and empty boxes reach both
// painters unchanged.
Op box(Op::Kind kind, int x1, int y1, int x2, int y2) {
  Op op{kind};
  op.v[0] = x1;
  op.v[1] = y1;
  op.v[2] = x2;
  op.v[3] = y2;
  return op;
}
// The last point isn't repeated: the edge from it back to the first is implied, as in GDI's
// Polygon.
Op polygon(std::vector<Point> points) {
  Op op{Op::kPolygon};
  op.points = std::move(points);
  return op;
}
Op move_to(int x, int y) {
  Op op{Op::kMoveTo};
  op.v[0] = x;
  op.v[1] = y;
  return op;
}
Op line_to(int x, int y) {
  Op op{Op::kLineTo};
  op.v[0] = x;
  op.v[1] = y;
  return op;
}
Op pattern(int seed, bool source) {
  Op op{Op::kPattern};
  op.v[0] = seed;
  op.v[1] = source ? 1 : 0;
  return op;
}
// The arguments follow the order of v[0..5] that Op::kBlit describes.
Op blit(int dx, int dy, int w, int h, int sx, int sy, Op::Rop rop, bool from_self = false) {
  Op op{Op::kBlit};
  int v[6] = {dx, dy, w, h, sx, sy};
  for (int i = 0; i < 6; ++i) op.v[i] = v[i];
  op.rop = rop;
  op.from_self = from_self;
  return op;
}

Figure rectangles() {
  // Right and bottom edges are exclusive, so the first box, (2, 2) to (12, 9), covers 10 x 7
  // pixels.
  Figure f{"rectangle", 48, 40, {pen(kPen), brush(kBrush)}};
  const int boxes[][4] = {
      {2, 2, 12, 9},     // ordinary
      {14, 2, 15, 9},    // one column
      {17, 2, 19, 4},    // 2 x 2
      {21, 2, 22, 3},    // 1 x 1
      {32, 10, 24, 2},   // corners the other way round
      {2, 12, 10, 12},   // zero height: nothing
      {12, 12, 12, 20},  // zero width: nothing
      {-4, 24, 6, 44},   // past the left and bottom edges
      {40, -3, 52, 8},   // past the top and right edges
      {14, 22, 30, 36},  // larger
  };
  for (const auto& b : boxes) f.ops.push_back(box(Op::kRectangle, b[0], b[1], b[2], b[3]));
  // FillRect takes the brush and draws no outline, so a new brush colour shows that the fill
  // follows the latest brush and leaves the pen out. It covers columns 34 to 43 and rows 22 to 29.
  f.ops.push_back(brush(Rgb{30, 60, 220}));
  f.ops.push_back(box(Op::kFillRect, 34, 22, 44, 30));
  return f;
}

// Every box size from 1 x 1 to 8 x 8, one per 11 x 11 cell.
Figure small_ellipses() {
  Figure f{"ellipse_small", 88, 88, {pen(kPen), brush(kBrush)}};
  for (int h = 1; h <= 8; ++h)
    for (int w = 1; w <= 8; ++w) {
      // The + 1 leaves a free row and column before each box. For w = 3 and h = 2 the box runs
      // from (23, 12) to (26, 14); the 8 x 8 box ends at (86, 86), inside the 88 x 88 figure.
      const int x = (w - 1) * 11 + 1, y = (h - 1) * 11 + 1;
      f.ops.push_back(box(Op::kEllipse, x, y, x + w, y + h));
    }
  return f;
}

Figure large_ellipses() {
  Figure f{"ellipse_large", 96, 96, {pen(kPen), brush(kBrush)}};
  const int boxes[][4] = {
      {2, 2, 70, 50},    // wide, even sizes
      {74, 2, 90, 61},   // tall and thin, odd height
      {2, 54, 60, 62},   // flat
      {62, 64, 95, 95},  // odd width, odd height
      {4, 66, 29, 91},   // odd circle
      {32, 66, 56, 90},  // even circle
  };
  for (const auto& b : boxes) f.ops.push_back(box(Op::kEllipse, b[0], b[1], b[2], b[3]));
  return f;
}

Figure clipped_ellipses() {
  // The first ellipse crosses the left and top edges, the second the right and bottom ones.
  // Clipping must only hide pixels: the visible part of the curve has to be the same as for the
  // whole ellipse.
  Figure f{"ellipse_clipped", 64, 48, {pen(kPen), brush(kBrush)}};
  f.ops.push_back(box(Op::kEllipse, -10, -6, 30, 20));
  f.ops.push_back(box(Op::kEllipse, 40, 30, 80, 70));
  f.ops.push_back(box(Op::kEllipse, 36, 2, 20, 26));  // corners the other way round
  return f;
}

Figure convex_polygons() {
  Figure f{"polygon_convex", 64, 48, {pen(kPen), brush(kBrush)}};
  f.ops.push_back(polygon({{3, 2}, {30, 10}, {8, 28}}));
  // A small hand: tail, side, tip, side.
  f.ops.push_back(polygon({{44, 30}, {43, 26}, {44, 14}, {45, 26}}));
  f.ops.push_back(polygon({{48, 2}, {62, 30}, {60, 31}}));  // thin sliver
  f.ops.push_back(polygon({{4, 34}, {28, 34}, {28, 44}, {4, 44}}));
  f.ops.push_back(polygon({{34, 36}, {40, 33}, {46, 40}, {38, 46}}));
  // The triangle shares tail, tip and one side point with the quad above, so it must come after it
  // to lie on top, and its outline runs again along two of the quad's edges.
  f.ops.push_back(brush(Rgb{30, 60, 220}));
  // The dial's half-hand: a triangle over the quad's clockwise half.
  f.ops.push_back(polygon({{44, 30}, {44, 14}, {45, 26}}));
  return f;
}

Figure alternate_polygons() {
  Figure f{"polygon_alternate", 80, 48, {pen(kPen), brush(kBrush)}};
  std::vector<Point> star;
  for (int i = 0; i < 5; ++i) {
    // Steps of 144 degrees go to every second corner of a pentagon, which makes the edges cross
    // and leaves the middle empty under alternate fill. With y pointing down, -90 puts the first
    // point at the top: i = 0 gives (24, 3) and i = 1, at 54 degrees, gives (36, 41).
    const double a = (i * 144.0 - 90.0) * std::numbers::pi / 180.0;
    star.push_back({24 + static_cast<int>(std::lround(21 * std::cos(a))),
                    24 + static_cast<int>(std::lround(21 * std::sin(a)))});
  }
  f.ops.push_back(polygon(star));
  f.ops.push_back(polygon({{50, 4}, {76, 20}, {76, 4}, {50, 20}}));  // bow tie
  // A square wound twice: alternate leaves the overlap empty.
  f.ops.push_back(polygon(
      {{50, 26}, {70, 26}, {70, 44}, {50, 44}, {50, 30}, {62, 30}, {62, 40}, {54, 40}, {54, 26}}));
  return f;
}

Figure concave_polygons() {
  Figure f{"polygon_concave", 64, 48, {pen(kPen), brush(kBrush)}};
  f.ops.push_back(polygon({{2, 2}, {30, 2}, {30, 22}, {20, 10}, {12, 22}, {2, 22}}));
  f.ops.push_back(polygon({{34, 4}, {60, 12}, {44, 16}, {60, 28}, {36, 24}}));
  f.ops.push_back(polygon({{-6, 28}, {20, 30}, {10, 40}, {20, 54}}));            // clipped
  f.ops.push_back(polygon({{40, 32}, {50, 32}, {60, 32}, {60, 44}, {40, 44}}));  // collinear
  return f;
}

// Lines from each 16 x 16 cell's centre to every point of the square ring of
// radius 6 (all slopes, ties half-way between pixels included), short lines,
// and a joined path.
Figure lines(int width) {
  Figure f{"line_w" + std::to_string(width), 128, 136, {pen(kPen, width)}};
  std::vector<Point> ends;
  // The range stops before 6 so that each corner of the ring arises once: (-6, -6) comes from the
  // first push, (6, -6) from the second, (6, 6) from the third and (-6, 6) from the fourth. That
  // makes 48 ends.
  for (int t = -6; t < 6; ++t) {
    ends.push_back({t, -6});
    ends.push_back({6, t});
    ends.push_back({-t, 6});
    ends.push_back({-6, -t});
  }
  // Short lines are where the rule for the end pixel shows most; (0, 0) is a line of no length at
  // all.
  const Point shorts[] = {{1, 0}, {0, 1}, {1, 1}, {2, 1}, {-1, 0}, {0, 0}, {-2, -1}, {1, -2}};
  ends.insert(ends.end(), std::begin(shorts), std::end(shorts));
  for (std::size_t i = 0; i < ends.size(); ++i) {
    // Eight cells to a row: i = 9 has its centre at (24, 24). The 48 ring ends and 8 short ones
    // fill 7 rows, 112 pixels high, so the path below starts clear of them. A longer list needs a
    // taller figure.
    const int cx = static_cast<int>(i % 8) * 16 + 8, cy = static_cast<int>(i / 8) * 16 + 8;
    // LineTo moves the current position to its end, so each line needs its own move back to the
    // centre.
    f.ops.push_back(move_to(cx, cy));
    f.ops.push_back(line_to(cx + ends[i].x, cy + ends[i].y));
  }
  // One move only: each line of the path starts where the previous one ended, which tests the
  // joins and the carried position.
  f.ops.push_back(move_to(4, 118));
  const Point path[] = {{20, 124}, {36, 116}, {52, 131}, {70, 120},
                        {90, 120}, {90, 132}, {124, 117}};
  for (const Point& p : path) f.ops.push_back(line_to(p.x, p.y));
  return f;
}

// Target and source patterns, then blocks inside, past every edge of either
// image, and overlapping blocks within the target.
Figure blits(const std::string& name, Op::Rop rop) {
  // Both patterns must come before the first blit. Their seeds differ, so a pixel taken from the
  // wrong image or the wrong position is likely to show. Later blits work on what earlier ones
  // left in the target.
  Figure f{"blt_" + name, 40, 30, {pattern(1, false), pattern(2, true)}};
  f.ops.push_back(blit(4, 3, 12, 10, 10, 8, rop));
  // Clipping the target's corner has to shift the source by the same amount: the visible part
  // starts at target (0, 0) with source pixel (5, 4) and is 7 x 6 pixels.
  f.ops.push_back(blit(-5, -4, 12, 10, 0, 0, rop));
  f.ops.push_back(blit(30, 22, 16, 16, 20, 14, rop));
  f.ops.push_back(blit(2, 18, 8, 8, -3, -2, rop));
  f.ops.push_back(blit(34, 2, 10, 10, 35, 25, rop));
  // Source and target rectangles share pixels here. A plain copy from the top left would overwrite
  // source pixels before reading them, so this block depends on the order of copying or on a
  // temporary copy.
  f.ops.push_back(blit(20, 4, 10, 8, 17, 2, rop, true));    // down and right
  f.ops.push_back(blit(14, 16, 10, 6, 17, 16, rop, true));  // left along the same rows
  f.ops.push_back(blit(22, 20, 8, 6, 24, 20, rop, true));   // right along the same rows
  return f;
}

}  // namespace

toolkit::ColorValue dial_hour_color() {
  return toolkit::rgb_value(160, 32, 0);
}
toolkit::ColorValue dial_minute_color() {
  return toolkit::rgb_value(0, 96, 160);
}
toolkit::ColorValue dial_second_color() {
  return toolkit::rgb_value(200, 0, 200);
}
toolkit::SystemColors dial_system_colors() {
  toolkit::SystemColors s;
  // Only the window colour is set; the other members keep the defaults of SystemColors, and
  // dial_figure() reads button_face and button_shadow from there.
  s.window = Rgb{255, 255, 200};
  return s;
}

// Two times at two sizes. The name carries the time and the size, and also serves as the figure's
// name and the stem of its picture files.
std::vector<DialCase> dial_cases() {
  return {{"dial_101045_48", 48, 10, 10, 45},
          {"dial_034015_48", 48, 3, 40, 15},
          {"dial_101045_300", 300, 10, 10, 45},
          {"dial_034015_300", 300, 3, 40, 15}};
}

Figure dial_figure(const DialCase& c) {
  // Tick boxes and hand polygons come from DialGeometry; only the order of calls and the colours
  // are spelled out here.
  const display::DialGeometry g(c.size, c.size);
  const toolkit::SystemColors system = dial_system_colors();
  const int w = c.size, h = c.size;
  Figure f{c.name, w, h, {}};
  f.ops.push_back(brush(toolkit::kWhite));
  f.ops.push_back(box(Op::kFillRect, 0, 0, w, h));
  f.ops.push_back(pen(system.button_face));
  f.ops.push_back(brush(toolkit::kWhite));
  // The frame covers the whole picture: button_face for the one-pixel border, white inside.
  f.ops.push_back(box(Op::kRectangle, 0, 0, w, h));
  f.ops.push_back(pen(toolkit::kWhite));
  f.ops.push_back(brush(toolkit::kBlack));
  for (int i = 0; i < 60; ++i) {
    const display::TickBox t = g.tick(i);
    f.ops.push_back(box(t.hour_mark ? Op::kRectangle : Op::kEllipse, t.x1, t.y1, t.x2, t.y2));
  }
  const display::DialHands d = g.hands(c.hour, c.minute, c.second);
  // Fills the whole hand with the window colour, then the clockwise half with its own colour. The
  // order matters, since the quad would cover the triangle. The pen stays the same for both, so
  // the triangle also draws the line from tail to tip in the outline colour.
  const auto hand = [&](const display::HandPolygon& p, toolkit::ColorValue outline, Rgb half) {
    f.ops.push_back(pen(toolkit::to_rgb(outline)));
    f.ops.push_back(brush(system.window));
    f.ops.push_back(polygon({p.tail, p.ccw, p.tip, p.cw}));
    f.ops.push_back(brush(half));
    f.ops.push_back(polygon({p.tail, p.tip, p.cw}));
  };
  // Later hands cover earlier ones where they cross: hour, minute, then the second line on top.
  hand(d.hour, dial_hour_color(), Rgb{0, 0, 255});
  hand(d.minute, dial_minute_color(), system.button_shadow);
  f.ops.push_back(pen(toolkit::to_rgb(dial_second_color())));
  f.ops.push_back(move_to(d.centre.x, d.centre.y));
  // GDI's LineTo leaves out the end point, so the pixel at second_tip itself isn't drawn by this
  // call.
  f.ops.push_back(line_to(d.second_tip.x, d.second_tip.y));
  return f;
}

// Names must be unique: they name the picture files and select the allowances and dial cases.
std::vector<Figure> all_figures() {
  std::vector<Figure> all = {rectangles(),
                             small_ellipses(),
                             large_ellipses(),
                             clipped_ellipses(),
                             convex_polygons(),
                             alternate_polygons(),
                             concave_polygons(),
                             lines(1),
                             lines(2),
                             lines(3),
                             blits("srccopy", Op::kCopy),
                             blits("srcand", Op::kAnd),
                             blits("srcerase", Op::kErase),
                             blits("srcinvert", Op::kInvert)};
  for (const DialCase& c : dial_cases()) all.push_back(dial_figure(c));
  return all;
}

// Computed from the position alone, so both painters can make the same image without exchanging a
// file. Unsigned arithmetic wraps modulo 2^32, which keeps the result equal across compilers.
std::uint8_t pattern_byte(int seed, int x, int y, int channel) {
  std::uint32_t h = static_cast<std::uint32_t>(seed) * 0x9E3779B1u;
  h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
  h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
  h ^= static_cast<std::uint32_t>(channel) * 0x27D4EB2Fu;
  // The low byte of each product depends only on the low byte of its factor. Folding the high bits
  // down, multiplying and folding again lets the other bits reach the byte that is returned.
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return static_cast<std::uint8_t>(h);
}

}  // namespace gdi_check
