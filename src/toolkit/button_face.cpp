// Speed-button faces and shapes drawn into bitmaps, so every front-end shows the same pixels.
#include "toolkit/button_face.h"

#include <algorithm>

namespace toolkit {

namespace {

constexpr int kGlyphSpacing = 4;

void fill_rect(Bitmap& out, int left, int top, int right, int bottom, Rgb c) {
  left = std::max(left, 0), top = std::max(top, 0);
  right = std::min(right, out.width()), bottom = std::min(bottom, out.height());
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) out.put(x, y, c);
}

// A one-pixel frame: `top_left` on the top and left edges, the other colour
// on the bottom and right ones.
void frame(Bitmap& out, Rgb top_left, Rgb bottom_right) {
  const int w = out.width(), h = out.height();
  fill_rect(out, 0, 0, w, 1, top_left);
  fill_rect(out, 0, 0, 1, h, top_left);
  fill_rect(out, 0, h - 1, w, h, bottom_right);
  fill_rect(out, w - 1, 0, w, h, bottom_right);
}

}  // namespace

int glyph_cell(const SpeedButton& button, ButtonLook look) {
  const int cells = button.num_glyphs();
  if (!button.enabled() && cells > 1) return 1;
  if (look.pressing && cells > 2) return 2;
  if (button.down() && cells > 3) return 3;
  return 0;
}

Rect draw_speed_button(const SpeedButton& button, ButtonLook look, const SystemColors& colors,
                       int caption_width, Bitmap& out) {
  const int w = button.width(), h = button.height();
  if (out.width() != w || out.height() != h) out.reset(w, h, colors.button_face);
  const bool sunken = button.down() || look.pressing;
  out.fill(colors.button_face);
  // A button held down (not by the pointer) shows the classic dither.
  if (button.down() && !look.pressing)
    for (int y = 1; y < h - 1; ++y)
      for (int x = 1 + (y & 1); x < w - 1; x += 2) out.put(x, y, colors.button_highlight);
  if (!button.flat || look.hot || sunken) {
    if (sunken)
      frame(out, colors.button_shadow, colors.button_highlight);
    else
      frame(out, colors.button_highlight, colors.button_shadow);
  }

  const Bitmap& strip = button.glyph();
  const int cell_w = strip.empty() ? 0 : strip.width() / std::max(1, button.num_glyphs());
  const int text_w = button.caption().empty() ? 0 : caption_width;
  int gap = cell_w > 0 && text_w > 0 ? kGlyphSpacing : 0;
  // A platform font wider than the layouts' (a substitute, made bold by the
  // platform) still shows the whole caption: the gap gives way first, then
  // the glyph's left side; and the sunken shift never pushes text out.
  gap = std::max(0, std::min(gap, w - cell_w - text_w));
  const int total = cell_w + gap + text_w;
  const int shift = sunken ? 1 : 0;
  int x = std::min((w - total) / 2 + shift, w - total);
  if (cell_w > 0) {
    const int gy = (h - strip.height()) / 2 + shift;
    const int cell_x = glyph_cell(button, look) * cell_w;
    const Rgb transparent = strip.at(0, strip.height() - 1);
    for (int y = 0; y < strip.height(); ++y)
      for (int cx = 0; cx < cell_w; ++cx) {
        const Rgb c = strip.at(cell_x + cx, y);
        if (c != transparent && out.contains(x + cx, gy + y)) out.put(x + cx, gy + y, c);
      }
    x += cell_w + gap;
  }
  if (look.focus_mark)
    for (const Point& p : focus_mark_dots(w, h)) {
      const Rgb c = out.at(p.x, p.y);
      out.put(p.x, p.y,
              {static_cast<std::uint8_t>(255 - c.r), static_cast<std::uint8_t>(255 - c.g),
               static_cast<std::uint8_t>(255 - c.b)});
    }
  if (text_w == 0) return {};
  return {x, shift, std::min(text_w, w - x), h};
}

std::vector<Point> focus_mark_dots(int width, int height) {
  constexpr int kInset = 2;
  const int left = kInset, top = kInset;
  const int right = width - 1 - kInset, bottom = height - 1 - kInset;
  std::vector<Point> dots;
  if (right < left || bottom < top) return dots;
  // One run round the rectangle, so the dots alternate across its corners.
  auto add = [&](int x, int y) {
    if (((x - left) + (y - top)) % 2 == 0) dots.push_back({x, y});
  };
  for (int x = left; x <= right; ++x) add(x, top);
  for (int y = top + 1; y <= bottom; ++y) add(right, y);
  if (bottom > top)
    for (int x = right - 1; x >= left; --x) add(x, bottom);
  if (right > left)
    for (int y = bottom - 1; y > top; --y) add(left, y);
  return dots;
}

void draw_shape(const Shape& shape, Bitmap& out) {
  const int w = shape.width(), h = shape.height();
  if (out.width() != w || out.height() != h) out.reset(w, h);
  out.fill(to_rgb(shape.brush));
  frame(out, to_rgb(shape.pen), to_rgb(shape.pen));
}

}  // namespace toolkit
