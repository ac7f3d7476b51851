// Dial tables and points, exact after rounding each table entry to 9 decimals.
#include "display/dial_geometry.h"

#include <cmath>
#include <numbers>

namespace display {

using toolkit::Point;

namespace {

constexpr std::int64_t kNano = 1'000'000'000;

// The dial's proportions, in hundredths of the radius along each axis.
struct HandShape {
  std::int64_t tail;  // behind the centre
  std::int64_t side;  // a quarter turn either way
  std::int64_t tip;
};
constexpr HandShape kHourHand{.tail = 18, .side = 8, .tip = 50};
constexpr HandShape kMinuteHand{.tail = 20, .side = 6, .tip = 80};
constexpr std::int64_t kSecondHandTip = 80;
constexpr std::int64_t kTickRing = 90;  // where the ticks are centred
// Half the width and height of a tick box: squares at the hours, dots between.
constexpr int kHourTickHalf = 3;
constexpr int kMinuteTickHalf = 2;

int wrap60(int i) {
  return ((i % 60) + 60) % 60;
}

// trunc(value / divisor) toward zero; C++ integer division already does that.
int trunc_div(std::int64_t value, std::int64_t divisor) {
  return static_cast<int>(value / divisor);
}

}  // namespace

DialGeometry::DialGeometry(int width, int height)
    : width_(width), height_(height), cx_(width / 2), cy_(height / 2) {
  for (int i = 0; i < 60; ++i) {
    const double angle = i * std::numbers::pi / 30.0;
    sine_nano_[i] = std::llround(std::sin(angle) * cx_ * 1e9);
    cosine_nano_[i] = std::llround(std::cos(angle) * cy_ * 1e9);
  }
  for (int i = 0; i < 60; ++i) {
    const Point c = ray_hundredths(i, kTickRing);
    const bool hour_mark = i % 5 == 0;
    const int half = hour_mark ? kHourTickHalf : kMinuteTickHalf;
    const int a = cx_ * half / 100, b = cy_ * half / 100;  // truncated
    ticks_[i] = {c.x - a, c.y - b, c.x + a, c.y + b, hour_mark};
  }
}

double DialGeometry::sine(int i) const {
  return static_cast<double>(sine_nano_[wrap60(i)]) / static_cast<double>(kNano);
}
double DialGeometry::cosine(int i) const {
  return static_cast<double>(cosine_nano_[wrap60(i)]) / static_cast<double>(kNano);
}

Point DialGeometry::ray_hundredths(int i, std::int64_t f) const {
  const int k = wrap60(i);
  return {cx_ + trunc_div(f * sine_nano_[k], 100 * kNano),
          cy_ - trunc_div(f * cosine_nano_[k], 100 * kNano)};
}

Point DialGeometry::ray(int i, double f) const {
  return ray_hundredths(i, std::llround(f * 100));
}

Point DialGeometry::second_tip(int s) const {
  const int k = wrap60(s);
  const std::int64_t scale = 100 * kNano;
  return {trunc_div(cx_ * scale + kSecondHandTip * sine_nano_[k], scale),
          trunc_div(cy_ * scale - kSecondHandTip * cosine_nano_[k], scale)};
}

TickBox DialGeometry::tick(int i) const {
  return ticks_[wrap60(i)];
}

DialHands DialGeometry::hands(int hour, int minute, int second) const {
  const int h12 = hour > 11 ? hour - 12 : hour;
  const int k = wrap60(5 * h12 + minute / 12);
  const int m = minute;
  const auto hand = [this](int i, const HandShape& shape) -> HandPolygon {
    return {ray_hundredths(i + 30, shape.tail), ray_hundredths(i - 15, shape.side),
            ray_hundredths(i, shape.tip), ray_hundredths(i + 15, shape.side)};
  };
  DialHands d;
  d.hour_index = k;
  d.hour = hand(k, kHourHand);
  d.minute = hand(m, kMinuteHand);
  d.centre = {cx_, cy_};
  d.second_tip = second_tip(second);
  return d;
}

}  // namespace display
