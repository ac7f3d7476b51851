// The places of the figures' calls, from their coordinates alone, never from either side's pixels.
#include "allowed_places.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gdi_check {

namespace {

// How far an outline ring reaches either side of the ideal curve: the two
// sides may step a pixel apart either way.
constexpr double kRingSlack = 1.0;
// How far a footprint reaches past half the pen's width: Wine's wide lines of
// some slopes lie up to 1.3 pixels beyond it ((36,116)-(52,131) in line_w3).
constexpr double kPenSlack = 1.5;

struct Mask {
  int width, height;
  std::vector<bool>& flags;
  void set(int x, int y) {
    if (x >= 0 && y >= 0 && x < width && y < height)
      flags[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
            static_cast<std::size_t>(x)] = true;
  }
};

// The box of a rectangle or ellipse call, corners in either order.
struct Box {
  int x1, y1, x2, y2;
};
Box box_of(const Op& op) {
  return {std::min(op.v[0], op.v[2]), std::min(op.v[1], op.v[3]), std::max(op.v[0], op.v[2]),
          std::max(op.v[1], op.v[3])};
}

// Pixel (x, y) covers [x, x + 1) x [y, y + 1); the ellipse inscribed in the
// box is in the same coordinates. A pixel is on the ring when the square
// around it, grown by kRingSlack, holds points both inside and outside the
// ellipse: some of its corners lie on each side, or (no corner inside) one of
// the ellipse's four extreme points lies in it, the ellipse being convex.
void ellipse_ring(const Box& b, Mask& m) {
  if (b.x2 <= b.x1 || b.y2 <= b.y1) return;
  const double cx = (b.x1 + b.x2) / 2.0, cy = (b.y1 + b.y2) / 2.0;
  const double rx = (b.x2 - b.x1) / 2.0, ry = (b.y2 - b.y1) / 2.0;
  const auto inside = [&](double x, double y) {
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
  };
  const std::pair<double, double> extremes[] = {
      {cx - rx, cy}, {cx + rx, cy}, {cx, cy - ry}, {cx, cy + ry}};
  for (int y = b.y1 - 2; y <= b.y2 + 1; ++y)
    for (int x = b.x1 - 2; x <= b.x2 + 1; ++x) {
      const double left = x - kRingSlack, right = x + 1 + kRingSlack;
      const double top = y - kRingSlack, bottom = y + 1 + kRingSlack;
      const int corners_inside =
          inside(left, top) + inside(right, top) + inside(left, bottom) + inside(right, bottom);
      bool touches = corners_inside > 0 && corners_inside < 4;
      if (corners_inside == 0)
        for (const auto& [ex, ey] : extremes)
          touches = touches || (ex >= left && ex <= right && ey >= top && ey <= bottom);
      if (touches) m.set(x, y);
    }
}

// Pixel centres within half the pen's width and kPenSlack of the line
// between the two points' pixel centres.
void pen_footprint(toolkit::Point from, toolkit::Point to, int pen_width, Mask& m) {
  const double reach = pen_width / 2.0 + kPenSlack;
  const double ax = from.x, ay = from.y, bx = to.x, by = to.y;
  const double length2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
  const int r = static_cast<int>(std::ceil(reach));
  for (int y = std::min(from.y, to.y) - r; y <= std::max(from.y, to.y) + r; ++y)
    for (int x = std::min(from.x, to.x) - r; x <= std::max(from.x, to.x) + r; ++x) {
      double t = length2 > 0 ? ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / length2 : 0.0;
      t = std::clamp(t, 0.0, 1.0);
      const double dx = x - (ax + t * (bx - ax)), dy = y - (ay + t * (by - ay));
      if (dx * dx + dy * dy <= reach * reach) m.set(x, y);
    }
}

}  // namespace

std::string place_name(Place p) {
  switch (p) {
    case Place::kUnitBox:
      return "1 x 1 boxes";
    case Place::kEllipseRing:
      return "ellipse outline rings";
    case Place::kPenFootprint:
      return "pen footprints";
  }
  return "?";
}

std::vector<bool> allowed_places(const Figure& f, const std::vector<Place>& places) {
  std::vector<bool> flags(static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height));
  Mask m{f.width, f.height, flags};
  const auto wanted = [&](Place p) { return std::ranges::find(places, p) != places.end(); };
  int pen_width = 1;
  toolkit::Point at{0, 0};
  for (const Op& op : f.ops) {
    switch (op.kind) {
      case Op::kPen:
        pen_width = op.v[0];
        break;
      case Op::kRectangle:
      case Op::kEllipse: {
        const Box b = box_of(op);
        if (wanted(Place::kUnitBox) && b.x2 - b.x1 == 1 && b.y2 - b.y1 == 1) m.set(b.x1, b.y1);
        if (wanted(Place::kEllipseRing) && op.kind == Op::kEllipse) ellipse_ring(b, m);
        break;
      }
      case Op::kMoveTo:
        at = {op.v[0], op.v[1]};
        break;
      case Op::kLineTo: {
        const toolkit::Point to{op.v[0], op.v[1]};
        if (wanted(Place::kPenFootprint)) pen_footprint(at, to, pen_width, m);
        at = to;
        break;
      }
      default:
        break;
    }
  }
  return flags;
}

}  // namespace gdi_check
