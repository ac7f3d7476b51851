// String-grid pixels drawn into a bitmap, so every front-end shows the same grid.
#include "toolkit/grid_face.h"

#include <algorithm>

namespace toolkit {

namespace {

// Clips to the bitmap first, so callers may pass rectangles that hang over an edge. A zero or
// negative width or height leaves a loop with nothing to do and draws nothing.
void fill(Bitmap& out, const Rect& r, Rgb c) {
  const int left = std::max(r.left, 0), top = std::max(r.top, 0);
  const int right = std::min(r.right(), out.width()), bottom = std::min(r.bottom(), out.height());
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) out.put(x, y, c);
}

// Without an overlap the result is the zero-sized rectangle at the origin, which fill draws as
// nothing.
Rect clip_to(const Rect& a, const Rect& b) {
  const int l = std::max(a.left, b.left), t = std::max(a.top, b.top);
  const int r = std::min(a.right(), b.right()), btm = std::min(a.bottom(), b.bottom());
  if (r <= l || btm <= t) return {};
  return {l, t, r - l, btm - t};
}

// A raised box of the classic look: light top-left, dark bottom-right.
void raised(Bitmap& out, const Rect& r, const SystemColors& c) {
  fill(out, r, c.button_face);
  fill(out, {r.left, r.top, r.width - 1, 1}, c.button_highlight);
  fill(out, {r.left, r.top, 1, r.height - 1}, c.button_highlight);
  // Drawn after the highlights and at full length, so the dark edge owns the top-right and
  // bottom-left corners.
  fill(out, {r.left, r.bottom() - 1, r.width, 1}, c.button_dark_shadow);
  fill(out, {r.right() - 1, r.top, 1, r.height}, c.button_dark_shadow);
  fill(out, {r.left + 1, r.bottom() - 2, r.width - 2, 1}, c.button_shadow);
  fill(out, {r.right() - 2, r.top + 1, 1, r.height - 2}, c.button_shadow);
}

// A solid triangle pointing up or down, centred in `r`.
void arrow(Bitmap& out, const Rect& r, bool up, Rgb color, int shift) {
  // The number of rows in the triangle, at least one for tiny buttons. In a 16 by 16 box at the
  // origin it is 4: the rows start at y = 6, centre on x = 7 and are 1, 3, 5 and 7 pixels wide
  // when pointing up, the reverse when pointing down.
  const int half = std::max(std::min(r.width, r.height) / 4, 1);
  const int cx = r.left + r.width / 2 - 1 + shift;
  const int top = r.top + (r.height - half) / 2 + shift;
  for (int i = 0; i < half; ++i) {
    const int reach = up ? i : half - 1 - i;
    fill(out, {cx - reach, top + i, 2 * reach + 1, 1}, color);
  }
}

void arrow_button(Bitmap& out, const Rect& r, bool up, bool pressed, bool active,
                  const SystemColors& c) {
  // At zero height the edge lines and the arrow would still be drawn, as their thickness does not
  // come from the box.
  if (r.height <= 0) return;
  if (pressed) {
    fill(out, r, c.button_face);
    fill(out, {r.left, r.top, r.width, 1}, c.button_shadow);
    fill(out, {r.left, r.top, 1, r.height}, c.button_shadow);
    fill(out, {r.left, r.bottom() - 1, r.width, 1}, c.button_shadow);
    fill(out, {r.right() - 1, r.top, 1, r.height}, c.button_shadow);
  } else {
    raised(out, r, c);
  }
  // The pressed arrow moves one pixel right and down, so it seems to sink with the button.
  arrow(out, r, up, active ? c.window_text : c.button_shadow, pressed ? 1 : 0);
}

void scroll_bar(Bitmap& out, const StringGrid& grid, const SystemColors& c) {
  const GridScrollBar s = grid.scroll_bar();
  if (s.bar.width == 0) return;
  // The track's checker of face and light, as classic scroll bars have.
  const Rect t = s.track;
  // The parity comes from bitmap coordinates, so the checker does not depend on where the track
  // starts.
  for (int y = t.top; y < t.bottom(); ++y)
    for (int x = t.left; x < t.right(); ++x)
      out.put(x, y, ((x + y) & 1) ? c.button_face : c.button_highlight);
  const GridPart pressed = grid.pressed_part();
  // The held page area is painted over the checker, between the track's end and the thumb. With
  // the thumb at that end the height is zero and nothing shows.
  if (pressed == GridPart::PageUp)
    fill(out, {t.left, t.top, t.width, s.thumb.top - t.top}, c.window_text);
  if (pressed == GridPart::PageDown)
    fill(out, {t.left, s.thumb.bottom(), t.width, t.bottom() - s.thumb.bottom()}, c.window_text);
  arrow_button(out, s.up, true, pressed == GridPart::UpArrow, s.active, c);
  arrow_button(out, s.down, false, pressed == GridPart::DownArrow, s.active, c);
  // An empty thumb must be skipped: raised would put its bottom edge one pixel above it.
  if (s.thumb.height > 0) raised(out, s.thumb, c);
}

}  // namespace

std::vector<GridText> draw_string_grid(const StringGrid& grid, const SystemColors& c, Bitmap& out) {
  const int w = grid.width(), h = grid.height();
  // Resized only when the control's size differs; the fill below runs either way, so no pixel of
  // the previous drawing stays.
  if (out.width() != w || out.height() != h) out.reset(w, h, c.window);
  out.fill(c.window);

  if (grid.flat) {
    fill(out, {0, 0, w, 1}, c.window_text);
    fill(out, {0, 0, 1, h}, c.window_text);
    fill(out, {0, h - 1, w, 1}, c.window_text);
    fill(out, {w - 1, 0, 1, h}, c.window_text);
  } else {
    // Sunken: shadow and dark outside-in at the top-left, light and face
    // at the bottom-right.
    fill(out, {0, 0, w, 1}, c.button_shadow);
    fill(out, {0, 0, 1, h}, c.button_shadow);
    fill(out, {1, 1, w - 2, 1}, c.button_dark_shadow);
    fill(out, {1, 1, 1, h - 2}, c.button_dark_shadow);
    // These come after the dark lines and overwrite the corners they share, top-right and
    // bottom-left.
    fill(out, {0, h - 1, w, 1}, c.button_highlight);
    fill(out, {w - 1, 0, 1, h}, c.button_highlight);
    fill(out, {1, h - 2, w - 2, 1}, c.button_face);
    fill(out, {w - 2, 1, 1, h - 2}, c.button_face);
  }

  std::vector<GridText> texts;
  const Rect area = grid.cells_area();
  const Rgb fixed =
      grid.fixed_color == FixedCellColor::TooltipBackground ? c.info_background : c.button_face;
  const int line = grid.grid_lines ? 1 : 0;
  for (int row = 0; row < grid.row_count(); ++row) {
    for (int col = 0; col < grid.col_count(); ++col) {
      const std::optional<Rect> box = grid.cell_box(col, row);
      // A cell without a box gets neither background, lines nor text.
      if (!box) continue;
      const bool is_fixed = row < grid.fixed_rows;
      const bool is_selected = grid.selected(col, row);
      const bool is_edited = grid.editing() && grid.edit_col() == col && grid.edit_row() == row;
      // The box excludes its grid lines, which lie just beyond its right and bottom edges: a box
      // at left 2, width 64 has its line at x = 66. Backgrounds use the tight clip, lines the one
      // widened by a pixel.
      const Rect clip = clip_to(*box, area);
      const Rect with_lines =
          clip_to({box->left, box->top, box->width + line, box->height + line}, area);
      if (is_fixed) fill(out, clip, fixed);
      // Painted after the fixed colour, so a selected fixed cell shows the highlight.
      if (is_selected && !is_edited) fill(out, clip, c.highlight);
      if (line) {
        fill(out, clip_to({box->right(), box->top, 1, box->height + 1}, with_lines),
             c.button_shadow);
        // Both lines run one pixel past the box, so they meet in its lower right corner without a
        // gap.
        fill(out, clip_to({box->left, box->bottom(), box->width + 1, 1}, with_lines),
             c.button_shadow);
      }
      const std::string& text = grid.cell(col, row);
      if (text.empty() || is_edited) continue;
      // The edited cell was skipped above, so the selection alone decides the colour, matching the
      // background just painted.
      texts.push_back({*box, clip, text, is_selected ? c.highlight_text : c.window_text});
    }
  }
  scroll_bar(out, grid, c);
  return texts;
}

}  // namespace toolkit
