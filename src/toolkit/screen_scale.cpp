// Whole-number scales and the mapping between device pixels and desktop units.
#include "toolkit/screen_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace toolkit {

namespace {

constexpr int kBaseDpi = 96;

// Floor division: a point left of or above a screen's origin stays outside it.
int floor_div(std::int64_t a, int b) {
  // Division truncates toward zero, so a negative value is negated, rounded up and negated back:
  // -3 by 2 gives -((3 + 1) / 2) = -2, not -1.
  return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b));
}

Point shrink_about(Point origin, Point p, int scale) {
  return {origin.x + floor_div(std::int64_t{p.x} - origin.x, scale),
          origin.y + floor_div(std::int64_t{p.y} - origin.y, scale)};
}

// Saturates: a stored place may be anywhere in the 32-bit range.
int grow_coordinate(int origin, int value, int scale) {
  // Widening `value` first makes the difference and the product 64-bit. With origin 1920 and scale
  // 2, 2020 becomes 1920 + 100 * 2 = 2120.
  const std::int64_t grown = origin + (std::int64_t{value} - origin) * scale;
  return static_cast<int>(std::clamp<std::int64_t>(grown, INT32_MIN, INT32_MAX));
}

Point grow_about(Point origin, Point p, int scale) {
  return {grow_coordinate(origin.x, p.x, scale), grow_coordinate(origin.y, p.y, scale)};
}

Rect shrink_rect(Point origin, const Rect& r, int scale) {
  const Point tl = shrink_about(origin, {r.left, r.top}, scale);
  return {tl.x, tl.y, r.width / scale, r.height / scale};
}

// Squared distance from a point to a rectangle, 0 inside.
std::int64_t distance_to(const Rect& r, Point p) {
  auto gap = [](std::int64_t v, std::int64_t low, std::int64_t high) -> std::int64_t {
    // The far edge is exclusive: for a span of 0 to 100, 99 is inside and 100 is 1 away, so a
    // shared edge belongs to one neighbour only.
    return v < low ? low - v : (v >= high ? v - high + 1 : 0);
  };
  const std::int64_t dx = gap(p.x, r.left, std::int64_t{r.left} + r.width);
  const std::int64_t dy = gap(p.y, r.top, std::int64_t{r.top} + r.height);
  return dx * dx + dy * dy;
}

template <typename AreaOf>
const DeviceScreen* nearest(Point p, std::span<const DeviceScreen> screens, AreaOf area_of) {
  const DeviceScreen* best = nullptr;
  std::int64_t best_distance = 0;
  for (const DeviceScreen& s : screens) {
    const std::int64_t d = distance_to(area_of(s), p);
    // The strict comparison keeps the earlier screen on a tie.
    if (!best || d < best_distance) best = &s, best_distance = d;
  }
  return best;
}

int scale_of(const DeviceScreen& s) {
  return std::max(1, s.scale);
}

}  // namespace

int unscaled(int device, int scale) {
  return floor_div(device, std::max(1, scale));
}

int whole_scale(double factor) {
  // Written as a negation so that NaN also ends here, before the cast to int.
  if (!(factor >= 1.0)) return 1;
  return static_cast<int>(std::floor(factor + 0.5));
}

int scale_for_dpi(int dpi) {
  return whole_scale(static_cast<double>(dpi) / kBaseDpi);
}

Screen desktop_screen(const DeviceScreen& screen) {
  // Both rectangles shrink about the full area's corner, so a 40-pixel panel at the top still
  // takes 20 units at scale 2.
  const Point origin{screen.area.left, screen.area.top};
  return {shrink_rect(origin, screen.area, scale_of(screen)),
          shrink_rect(origin, screen.work_area, scale_of(screen))};
}

const DeviceScreen* screen_at_device(Point device, std::span<const DeviceScreen> screens) {
  return nearest(device, screens, [](const DeviceScreen& s) { return s.area; });
}

const DeviceScreen* screen_at_desktop(Point desktop, std::span<const DeviceScreen> screens) {
  // Shrinking leaves gaps between screens. A 3840-wide screen at 0 with scale 2 ends at 1920 while
  // its neighbour still starts at 3840; x = 2500 is 581 from the first and 1340 from the second,
  // so the first wins.
  return nearest(desktop, screens, [](const DeviceScreen& s) { return desktop_screen(s).area; });
}

Point desktop_point(Point device, std::span<const DeviceScreen> screens) {
  const DeviceScreen* s = screen_at_device(device, screens);
  return s ? shrink_about({s->area.left, s->area.top}, device, scale_of(*s)) : device;
}

Point device_point(Point desktop, std::span<const DeviceScreen> screens) {
  const DeviceScreen* s = screen_at_desktop(desktop, screens);
  // The remainder lost in shrinking does not come back: at origin 0 and scale 2, device 101
  // becomes 50, then 100. Without screens the point passes unchanged.
  return s ? grow_about({s->area.left, s->area.top}, desktop, scale_of(*s)) : desktop;
}

}  // namespace toolkit
