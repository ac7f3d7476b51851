// The dial's drawing steps: background, frame, ticks, hands, copy into the store.
#include "display/dial_renderer.h"

#include <array>
#include <cstring>

#include "display/blit.h"
#include "display/canvas.h"

namespace display {

using toolkit::Bitmap;
using toolkit::Point;
using toolkit::Rgb;
using toolkit::SystemColors;

namespace {

// Paints in `scratch_` from the positions in `geometry_`, then copies a block of the result to the
// store. `redraw()` goes on to `draw()` only when the inputs differ from `last_` or the store's
// pixels differ from the scratch image. `draw()` itself records `last_`, so a direct call also
// lets the next `redraw()` skip. Later steps paint over earlier ones, so their order matters.
constexpr Rgb kBlue{0, 0, 255};

// A hand colour that names a system colour is drawn in that colour's current
// value, the one it is written back as.
Rgb hand_rgb(toolkit::ColorValue value, const SystemColors& system) {
  return toolkit::to_rgb(toolkit::rgb_of(value, system));
}

void draw_hand(Canvas& canvas, const HandPolygon& hand, Rgb outline, Rgb window,
               Rgb clockwise_half) {
  canvas.set_pen(outline, 1);
  canvas.set_brush(window);
  const std::array<Point, 4> whole{hand.tail, hand.ccw, hand.tip, hand.cw};
  canvas.polygon(whole);
  // Painted over the whole shape, so the window colour stays only on the `ccw` side.
  canvas.set_brush(clockwise_half);
  const std::array<Point, 3> half{hand.tail, hand.tip, hand.cw};
  canvas.polygon(half);
}

}  // namespace

bool DialRenderer::redraw(Bitmap& store, const HandColors& hands, const SystemColors& system,
                          DialTime time) {
  const Inputs inputs{store.width(), store.height(), hands, system, time};
  // The inputs come first: equal ones include the size, so the scratch rows read by the comparison
  // exist.
  if (last_ && *last_ == inputs && store_holds_scratch(store)) return false;
  draw(store, hands, system, time);
  return true;
}

bool DialRenderer::store_holds_scratch(const Bitmap& store) const {
  const int w = store.width() - 2, h = store.height() - 2;
  // A store at most 2 pixels wide or high has no copied block to compare.
  if (w <= 0 || h <= 0) return true;
  const std::size_t bytes = static_cast<std::size_t>(w) * 3;
  for (int y = 0; y < h; ++y)
    if (std::memcmp(store.row(y), scratch_.row(y), bytes) != 0) return false;
  return true;
}

void DialRenderer::draw(Bitmap& store, const HandColors& hands, const SystemColors& system,
                        DialTime time) {
  const int w = store.width(), h = store.height();
  // Tables and scratch image change size together; `store_holds_scratch()` relies on that.
  if (!geometry_ || geometry_->width() != w || geometry_->height() != h) {
    geometry_.emplace(w, h);
    scratch_.reset(w, h);
  }
  const DialGeometry& g = *geometry_;

  Canvas canvas(scratch_);
  // The scratch image is reused, so the previous hands must be wiped first.
  canvas.set_brush(toolkit::kWhite);
  canvas.fill_rect(0, 0, w, h);

  const DialHands d = g.hands(time.hour, time.minute, time.second);

  canvas.set_pen(system.button_face, 1);
  canvas.set_brush(toolkit::kWhite);
  canvas.rectangle(0, 0, w, h);

  canvas.set_pen(toolkit::kWhite, 1);
  canvas.set_brush(toolkit::kBlack);
  for (int i = 0; i < 60; ++i) {
    const TickBox t = g.tick(i);
    if (t.hour_mark)
      canvas.rectangle(t.x1, t.y1, t.x2, t.y2);
    else
      canvas.ellipse(t.x1, t.y1, t.x2, t.y2);
  }

  draw_hand(canvas, d.hour, hand_rgb(hands.hour, system), system.window, kBlue);
  draw_hand(canvas, d.minute, hand_rgb(hands.minute, system), system.window, system.button_shadow);

  canvas.set_pen(hand_rgb(hands.second, system), 1);
  canvas.move_to(d.centre);
  canvas.line_to(d.second_tip);

  // A 100 x 80 store receives 98 x 78 pixels; this copy leaves its last two columns and rows
  // alone.
  bit_blt(store, 0, 0, w - 2, h - 2, scratch_, 0, 0, RasterOp::SRCCOPY);
  last_ = Inputs{w, h, hands, system, time};
}

}  // namespace display
