// GDI-style rectangles, ellipses, polygons and lines on a Bitmap.
#include "display/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "display/raster_math.h"

namespace display {

using detail::ceil_div;
using toolkit::Point;
using toolkit::Rgb;

namespace {

struct Box {
  int x1, y1, x2, y2;
  bool empty() const { return x1 >= x2 || y1 >= y2; }
};

Box normalized(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  return {x1, y1, x2, y2};
}

// Columns l..r of one row, empty when l > r.
struct Span {
  std::int64_t l, r;
};

// The pixels of row y whose centres lie inside the ellipse inscribed in the
// box. In doubled coordinates u = 2(x - x1) + 1 - w and v likewise, a pixel is
// inside when u^2 h^2 + v^2 w^2 <= w^2 h^2, that is (u h)^2 <= w^2 (h^2 - v^2).
// With int coordinates u, h, w and |v| stay below 2^32, so u h, w^2 and
// h^2 - v^2 fit 64 bits unsigned and both sides fit 128 bits: exact, also on
// compilers without a 128-bit integer type.
Span ellipse_row_in(const Box& b, std::int64_t y) {
  const std::uint64_t w = static_cast<std::uint64_t>(std::int64_t{b.x2} - b.x1);
  const std::uint64_t h = static_cast<std::uint64_t>(std::int64_t{b.y2} - b.y1);
  const std::int64_t v = 2 * (y - b.y1) + 1 - static_cast<std::int64_t>(h);
  const std::uint64_t abs_v = static_cast<std::uint64_t>(v < 0 ? -v : v);
  const std::uint64_t h2_minus_v2 = (h - abs_v) * (h + abs_v);
  const detail::Wide room = detail::wide_product(w * w, h2_minus_v2);
  auto fits = [&](std::uint64_t u) {
    const std::uint64_t uh = u * h;
    return detail::wide_product(uh, uh) <= room;
  };
  // Largest U >= 0 with (U h)^2 <= room, from a floating estimate made exact.
  std::uint64_t u = static_cast<std::uint64_t>(static_cast<double>(w) *
                                               std::sqrt(static_cast<double>(h2_minus_v2)) /
                                               static_cast<double>(h));
  u = std::min(u, w);
  while (u > 0 && !fits(u)) --u;
  while (u < w && fits(u + 1)) ++u;
  // |2(x - x1) + 1 - w| <= U.
  const auto sw = static_cast<std::int64_t>(w), su = static_cast<std::int64_t>(u);
  const std::int64_t lo = ceil_div(sw - 1 - su, 2);
  const std::int64_t hi = detail::floor_div(sw - 1 + su, 2);
  return {b.x1 + lo, b.x1 + hi};
}

// The ellipse's row y. Its middle row(s) and column(s) are whole, so the figure
// spans the full width and height of its box even where no pixel centre of an
// end row or column lies inside (flat and thin boxes).
Span ellipse_row(const Box& b, std::int64_t y) {
  if (b.empty() || y < b.y1 || y >= b.y2) return {1, 0};
  const std::int64_t w = std::int64_t{b.x2} - b.x1, h = std::int64_t{b.y2} - b.y1;
  const std::int64_t dy = y - b.y1;
  if (dy == (h - 1) / 2 || dy == h / 2) return {b.x1, std::int64_t{b.x2} - 1};
  Span s = ellipse_row_in(b, y);
  s.l = std::min(s.l, b.x1 + (w - 1) / 2);
  s.r = std::max(s.r, b.x1 + w / 2);
  return s;
}

// Row y's pixels of the ellipse that have no 4-neighbour outside it.
Span ellipse_interior_row(const Box& b, std::int64_t y) {
  const Span row = ellipse_row(b, y), up = ellipse_row(b, y - 1), down = ellipse_row(b, y + 1);
  return {std::max({row.l + 1, up.l, down.l}), std::min({row.r - 1, up.r, down.r})};
}

}  // namespace

void Canvas::plot(int x, int y, Rgb c) {
  if (pen_.width == 1) {
    if (bitmap_.contains(x, y)) bitmap_.put(x, y, c);
    return;
  }
  const int x0 = x - (pen_.width - 1) / 2, y0 = y - (pen_.width - 1) / 2;
  for (int j = y0; j < y0 + pen_.width; ++j) span(j, x0, x0 + pen_.width, c);
}

void Canvas::span(int y, int x_begin, int x_end, Rgb c) {
  if (y < 0 || y >= bitmap_.height()) return;
  x_begin = std::max(x_begin, 0);
  x_end = std::min(x_end, bitmap_.width());
  if (x_begin >= x_end) return;
  std::uint8_t* p = bitmap_.row(y) + x_begin * 3;
  if (c.r == c.g && c.g == c.b) {  // greys, white and black: one byte value
    std::memset(p, c.r, static_cast<std::size_t>(x_end - x_begin) * 3);
    return;
  }
  for (int x = x_begin; x < x_end; ++x, p += 3) {
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
  }
}

void Canvas::fill_rect(int x1, int y1, int x2, int y2) {
  const Box b = normalized(x1, y1, x2, y2);
  for (int y = std::max(b.y1, 0); y < std::min(b.y2, bitmap_.height()); ++y)
    span(y, b.x1, b.x2, brush_);
}

void Canvas::rectangle(int x1, int y1, int x2, int y2) {
  const Box b = normalized(x1, y1, x2, y2);
  if (b.empty()) return;
  const int w = pen_.width;
  const Box inner{b.x1 + w, b.y1 + w, b.x2 - w, b.y2 - w};
  for (int y = std::max(b.y1, 0); y < std::min(b.y2, bitmap_.height()); ++y) {
    if (inner.empty() || y < inner.y1 || y >= inner.y2) {
      span(y, b.x1, b.x2, pen_.color);
    } else {
      span(y, b.x1, inner.x1, pen_.color);
      span(y, inner.x1, inner.x2, brush_);
      span(y, inner.x2, b.x2, pen_.color);
    }
  }
}

void Canvas::ellipse(int x1, int y1, int x2, int y2) {
  const Box b = normalized(x1, y1, x2, y2);
  if (b.empty()) return;
  const int t = pen_.width - 1;
  const Box inner{b.x1 + t, b.y1 + t, b.x2 - t, b.y2 - t};
  for (int y = std::max(b.y1, 0); y < std::min(b.y2, bitmap_.height()); ++y) {
    const Span outer = ellipse_row(b, y);
    if (outer.l > outer.r) continue;
    Span in = ellipse_interior_row(inner, y);
    in.l = std::max(in.l, outer.l);
    in.r = std::min(in.r, outer.r);
    auto clip = [](std::int64_t v) {
      return static_cast<int>(std::clamp<std::int64_t>(v, -1, std::int64_t{1} << 30));
    };
    if (in.l > in.r) {
      span(y, clip(outer.l), clip(outer.r + 1), pen_.color);
    } else {
      span(y, clip(outer.l), clip(in.l), pen_.color);
      span(y, clip(in.l), clip(in.r + 1), brush_);
      span(y, clip(in.r + 1), clip(outer.r + 1), pen_.color);
    }
  }
}

void Canvas::line_to(Point p) {
  line(position_, p);
  position_ = p;
}

void Canvas::line(Point a, Point b) {
  const std::int64_t dx = std::int64_t{b.x} - a.x, dy = std::int64_t{b.y} - a.y;
  if (dx == 0 && dy == 0) return;
  const bool x_major = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t n = x_major ? std::llabs(dx) : std::llabs(dy);
  const std::int64_t d_minor = x_major ? dy : dx;
  const int step = (x_major ? dx : dy) > 0 ? 1 : -1;
  const std::int64_t major0 = x_major ? a.x : a.y, minor0 = x_major ? a.y : a.x;

  // Only the steps whose major coordinate can land on the bitmap (a wide pen
  // reaches a little further).
  const std::int64_t reach = pen_.width / 2 + 1;
  const std::int64_t limit = x_major ? bitmap_.width() : bitmap_.height();
  std::int64_t i_begin = 0, i_end = n;
  if (step > 0) {
    i_begin = std::max(i_begin, -reach - major0);
    i_end = std::min(i_end, limit + reach - major0);
  } else {
    i_begin = std::max(i_begin, major0 - limit - reach);
    i_end = std::min(i_end, major0 + reach + 1);
  }
  for (std::int64_t i = i_begin; i < i_end; ++i) {
    const std::int64_t major = major0 + step * i;
    // Round half toward the smaller coordinate: ceil(d * i / n - 1/2).
    const std::int64_t minor = minor0 + ceil_div(2 * d_minor * i - n, 2 * n);
    if (x_major)
      plot(static_cast<int>(major), static_cast<int>(minor), pen_.color);
    else
      plot(static_cast<int>(minor), static_cast<int>(major), pen_.color);
  }
}

void Canvas::polygon(std::span<const Point> points) {
  if (points.size() < 2) return;
  fill_polygon(points);
  for (std::size_t i = 0; i < points.size(); ++i) line(points[i], points[(i + 1) % points.size()]);
}

void Canvas::fill_polygon(std::span<const Point> points) {
  int y_min = points[0].y, y_max = points[0].y;
  for (const Point& p : points) {
    y_min = std::min(y_min, p.y);
    y_max = std::max(y_max, p.y);
  }
  y_min = std::max(y_min, 0);
  y_max = std::min(y_max, bitmap_.height());

  // Crossings of one scan line; the hands have a handful, so no heap use there.
  std::array<std::int64_t, 32> local;
  std::vector<std::int64_t> heap;
  std::int64_t* xs = local.data();
  if (points.size() > local.size()) {
    heap.resize(points.size());
    xs = heap.data();
  }

  const std::size_t n = points.size();
  for (int y = y_min; y < y_max; ++y) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const Point p = points[i], q = points[(i + 1) % n];
      if (p.y == q.y) continue;
      // Each edge covers its upper end and not its lower one.
      if (y < std::min(p.y, q.y) || y >= std::max(p.y, q.y)) continue;
      const std::int64_t num = (std::int64_t{y} - p.y) * (std::int64_t{q.x} - p.x);
      // First pixel at or right of the crossing.
      xs[count++] = p.x + ceil_div(num, std::int64_t{q.y} - p.y);
    }
    std::sort(xs, xs + count);
    for (std::size_t k = 0; k + 1 < count; k += 2) {
      const std::int64_t a = std::max<std::int64_t>(xs[k], 0);
      const std::int64_t b = std::min<std::int64_t>(xs[k + 1], bitmap_.width());
      if (a < b) span(y, static_cast<int>(a), static_cast<int>(b), brush_);
    }
  }
}

}  // namespace display
