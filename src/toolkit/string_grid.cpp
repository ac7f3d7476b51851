// Cells, geometry, scrolling, selection, keys and the in-place editor of the string grid.
#include "toolkit/string_grid.h"

#include <algorithm>
#include <utility>

#include "toolkit/form.h"

namespace toolkit {

namespace {
constexpr int kDefaultColWidth = 64;
// cell() returns a reference, so its answer for a cell outside the grid has to be an object that
// outlives the call.
const std::string kNoText;

// Rectangles that merely touch count as not overlapping and give an empty Rect, which cell_box()
// recognises by its zero width.
Rect intersect(const Rect& a, const Rect& b) {
  const int l = std::max(a.left, b.left), t = std::max(a.top, b.top);
  const int r = std::min(a.right(), b.right()), btm = std::min(a.bottom(), b.bottom());
  if (r <= l || btm <= t) return {};
  return {l, t, r - l, btm - t};
}
}  // namespace

// Both counts are raised to at least 1, so an index clamped to count - 1 never goes below 0. The
// vectors are sized from the members, which works because the counts are declared before them.
StringGrid::StringGrid(Form& owner, std::string name, Rect bounds, int col_count, int row_count)
    : Control(owner, std::move(name), bounds),
      col_count_(std::max(col_count, 1)),
      row_count_(std::max(row_count, 1)),
      cells_(static_cast<std::size_t>(col_count_ * row_count_)),
      col_widths_(static_cast<std::size_t>(col_count_), kDefaultColWidth) {}

bool StringGrid::inside(int col, int row) const {
  return col >= 0 && col < col_count_ && row >= 0 && row < row_count_;
}

const std::string& StringGrid::cell(int col, int row) const {
  if (!inside(col, row)) return kNoText;
  // Row by row: with 3 columns, cell (2, 1) is at 1 * 3 + 2 = 5.
  return cells_[static_cast<std::size_t>(row * col_count_ + col)];
}

void StringGrid::set_cell(int col, int row, std::string text) {
  if (!inside(col, row)) return;
  std::string& slot = cells_[static_cast<std::size_t>(row * col_count_ + col)];
  assign(slot, std::move(text), Prop::Cells);
}

int StringGrid::col_width(int col) const {
  if (col < 0 || col >= col_count_) return 0;
  return col_widths_[static_cast<std::size_t>(col)];
}

void StringGrid::set_col_width(int col, int width) {
  if (col < 0 || col >= col_count_ || col_widths_[static_cast<std::size_t>(col)] == width) return;
  col_widths_[static_cast<std::size_t>(col)] = width;
  notify(Prop::Cells);
}

void StringGrid::set_row_height(int height) {
  assign(row_height_, std::move(height), Prop::Cells);
}

// --- Geometry ---------------------------------------------------------------------

Rect StringGrid::cells_area() const {
  const int f = frame_width();
  const int bar = vertical_scroll_bar ? kScrollBarWidth : 0;
  // A grid 200 wide with a 2-pixel frame and the bar leaves 200 - 4 - 16 = 180. A control smaller
  // than its frame and bar gets size 0, not a negative one.
  return {f, f, std::max(width() - 2 * f - bar, 0), std::max(height() - 2 * f, 0)};
}

int StringGrid::col_left(int col) const {
  int x = cells_area().left;
  // Each column is followed by its grid line: with a 2-pixel frame and 64-pixel columns, column 2
  // starts at 2 + 65 + 65 = 132.
  for (int c = 0; c < col; ++c) x += col_width(c) + (grid_lines ? 1 : 0);
  return x;
}

std::optional<Rect> StringGrid::cell_box(int col, int row) const {
  if (!inside(col, row)) return std::nullopt;
  const Rect area = cells_area();
  int y = area.top + row * row_pitch();
  if (row >= fixed_rows) {
    if (row < top_row()) return std::nullopt;
    // Header rows keep their own slot; the others are counted from the top row. With one header
    // and top row 5, row 7 is drawn in slot 1 + 7 - 5 = 3.
    y = area.top + (fixed_rows + row - top_row()) * row_pitch();
  }
  const Rect box{col_left(col), y, col_width(col), row_height_};
  if (intersect(box, area).width == 0) return std::nullopt;
  return box;
}

std::optional<GridCell> StringGrid::cell_at(Point at) const {
  const Rect area = cells_area();
  if (!area.contains(at)) return std::nullopt;
  const int line = grid_lines ? 1 : 0;
  int col = -1;
  for (int c = 0, x = area.left; c < col_count_; x += col_width(c) + line, ++c)
    if (at.x >= x && at.x < x + col_width(c) + line) col = c;
  if (col < 0) return std::nullopt;
  int slot = (at.y - area.top) / row_pitch();
  // Undoes the shift in cell_box(): with one header and top row 5, slot 3 is row 3 + 5 - 1 = 7.
  // The two must change together, or clicks land on other rows than those drawn.
  if (slot >= fixed_rows) slot += top_row() - fixed_rows;
  if (slot >= row_count_) return std::nullopt;
  return GridCell{col, slot};
}

int StringGrid::page_rows() const {
  // At least 1 even when no row fits whole, so paging still moves. A 96-pixel area with a pitch of
  // 25 and one header gives (96 - 25) / 25 = 2.
  return std::max((cells_area().height - fixed_rows * row_pitch()) / row_pitch(), 1);
}

int StringGrid::top_row() const {
  // Clamped on each read, because the header count, row height or size can change after top_row_
  // was stored. Use this, not the field, wherever the shown position matters.
  return std::clamp(top_row_, static_cast<int>(fixed_rows), max_top_row());
}

int StringGrid::max_top_row() const {
  // The last page is filled: 10 rows at 2 a page stop at top row 8. Never less than fixed_rows,
  // which also keeps the bounds of the clamps in order.
  return std::max(row_count_ - page_rows(), static_cast<int>(fixed_rows));
}

GridScrollBar StringGrid::scroll_bar() const {
  GridScrollBar s;
  if (!vertical_scroll_bar) return s;
  const int f = frame_width();
  s.bar = {width() - f - kScrollBarWidth, f, kScrollBarWidth, std::max(height() - 2 * f, 0)};
  // On a short bar the arrows share the height, so they don't overlap and the track never gets a
  // negative height.
  const int arrow = std::min(kScrollBarWidth, s.bar.height / 2);
  s.up = {s.bar.left, s.bar.top, kScrollBarWidth, arrow};
  s.down = {s.bar.left, s.bar.bottom() - arrow, kScrollBarWidth, arrow};
  s.track = {s.bar.left, s.up.bottom(), kScrollBarWidth, s.down.top - s.up.bottom()};
  const int range = max_top_row() - fixed_rows;
  s.active = range > 0;
  // Past this point range is above 0 and can be divided by, and the track holds at least
  // kMinThumb, as the clamp below requires.
  if (!s.active || s.track.height < kMinThumb) return s;
  const int scrolling_rows = row_count_ - fixed_rows;
  // The thumb's share of the track is the page's share of the scrolling rows: a track of 64 with 2
  // of 9 rows shown gives 64 * 2 / 9 = 14.
  const int length = std::clamp(s.track.height * page_rows() / std::max(scrolling_rows, 1),
                                kMinThumb, s.track.height);
  const int travel = s.track.height - length;
  // Rounded to the nearest pixel. With travel 50 and range 7, top row 4 under one header gives (50
  // * 3 + 3) / 7 = 21; the last top row gives exactly 50, the end of the track.
  const int offset = (travel * (top_row() - fixed_rows) + range / 2) / range;
  s.thumb = {s.track.left, s.track.top + offset, kScrollBarWidth, length};
  return s;
}

Rect StringGrid::editor_rect() const {
  if (!editing_) return {};
  const std::optional<Rect> box = cell_box(edit_col_, edit_row_);
  return box ? intersect(*box, cells_area()) : Rect{};
}

// --- Scrolling and selection ------------------------------------------------------

void StringGrid::set_top_row(int row) {
  row = std::clamp(row, static_cast<int>(fixed_rows), max_top_row());
  // Compared after clamping, so a scroll against either end changes nothing and leaves an open
  // editor alone.
  if (row == top_row()) return;
  // The editor sits on its cell; a scroll takes the typing into the cell.
  end_edit(true);
  top_row_ = row;
  notify(Prop::Cells);
}

void StringGrid::select(GridCell cell, bool extend) {
  cell.col = std::clamp(cell.col, 0, col_count_ - 1);
  // The lower bound stays within the grid even when the headers take up all the rows; std::clamp
  // needs its bounds in order.
  cell.row =
      std::clamp(cell.row, std::min(static_cast<int>(fixed_rows), row_count_ - 1), row_count_ - 1);
  if (editing_ && (cell.col != edit_col_ || cell.row != edit_row_)) end_edit(true);
  const GridCell anchor = extend && range_select ? anchor_ : cell;
  if (cell.row < top_row()) {
    set_top_row(cell.row);
  } else if (cell.row >= top_row() + page_rows()) {
    // Scrolls just far enough to make the cell the last whole row: for row 5 at 2 rows a page, the
    // top row becomes 4.
    set_top_row(cell.row - page_rows() + 1);
  }
  // Tested after the scrolling, so selecting the current cell again still brings it back into
  // view.
  if (cell == current_ && anchor == anchor_) return;
  current_ = cell;
  anchor_ = anchor;
  notify(Prop::Cells);
}

bool StringGrid::selected(int col, int row) const {
  if (!inside(col, row) || row < fixed_rows) return false;
  // The anchor may lie on either side of the current cell, so the rectangle's edges are sorted out
  // here.
  return col >= std::min(anchor_.col, current_.col) && col <= std::max(anchor_.col, current_.col) &&
         row >= std::min(anchor_.row, current_.row) && row <= std::max(anchor_.row, current_.row);
}

void StringGrid::move_current(int dcol, int drow, unsigned modifiers) {
  // The target may lie outside the grid; select() clamps it.
  select({current_.col + dcol, current_.row + drow}, (modifiers & kShift) != 0);
}

// --- Editor -----------------------------------------------------------------------------

bool StringGrid::begin_edit(int col, int row) {
  if (!editing_allowed || !inside(col, row) || row < fixed_rows) return false;
  if (editing_) {
    if (col == edit_col_ && row == edit_row_) return true;
    end_edit(true);
  }
  // Must come before editing_ is set: select() may scroll, and set_top_row() would close the
  // editor just being opened.
  select({col, row});
  editing_ = true;
  edit_col_ = col;
  edit_row_ = row;
  edit_text_ = cell(col, row);
  notify(Prop::Cells);
  return true;
}

void StringGrid::set_edit_text(std::string text) {
  if (editing_) edit_text_ = std::move(text);
}

void StringGrid::end_edit(bool keep) {
  if (!editing_) return;
  // Cleared before the cell is written and the change is announced, so a nested end_edit() returns
  // at once and the text is stored once.
  editing_ = false;
  const int col = std::exchange(edit_col_, -1);
  const int row = std::exchange(edit_row_, -1);
  std::string text = std::move(edit_text_);
  edit_text_.clear();
  if (keep) set_cell(col, row, std::move(text));
  // The view closes its editor when the model has none open.
  notify(Prop::Cells);
}

// --- Input rules --------------------------------------------------------------------

GridPart StringGrid::part_at(Point at) const {
  const GridScrollBar s = scroll_bar();
  if (!s.bar.contains(at)) return cells_area().contains(at) ? GridPart::Cells : GridPart::None;
  if (!s.active) return GridPart::None;
  if (s.up.contains(at)) return GridPart::UpArrow;
  if (s.down.contains(at)) return GridPart::DownArrow;
  if (s.thumb.contains(at)) return GridPart::Thumb;
  if (!s.track.contains(at)) return GridPart::None;
  return at.y < s.thumb.top ? GridPart::PageUp : GridPart::PageDown;
}

void StringGrid::mouse_pressed(const MouseEvent& e) {
  if (e.button != MouseButton::Left) return;
  const Point at{e.x, e.y};
  pressed_ = part_at(at);
  switch (pressed_) {
    case GridPart::UpArrow:
      set_top_row(top_row() - 1);
      break;
    case GridPart::DownArrow:
      set_top_row(top_row() + 1);
      break;
    case GridPart::PageUp:
      set_top_row(top_row() - page_rows());
      break;
    case GridPart::PageDown:
      set_top_row(top_row() + page_rows());
      break;
    case GridPart::Thumb:
      // Remembered so that the thumb keeps its place under the pointer in mouse_dragged() instead
      // of jumping its top there.
      thumb_grab_ = at.y - scroll_bar().thumb.top;
      break;
    case GridPart::Cells: {
      const std::optional<GridCell> hit = cell_at(at);
      if (!hit || hit->row < fixed_rows) {
        // A press on a header or on empty space holds nothing, so a drag from there selects no
        // range.
        pressed_ = GridPart::None;
        break;
      }
      if (editing_ && hit->col == edit_col_ && hit->row == edit_row_) break;
      // A second press on the cell that is already the only one selected
      // opens its editor (a double press does the same).
      const bool again = focused() && *hit == current_ && anchor_ == current_;
      // begin_edit() refuses when editing is not allowed, and the press then falls through to a
      // plain selection.
      if (again && (e.modifiers & kShift) == 0 && begin_edit(hit->col, hit->row)) break;
      select(*hit, (e.modifiers & kShift) != 0);
      break;
    }
    case GridPart::None:
      break;
  }
  notify(Prop::Look);
}

void StringGrid::mouse_dragged(Point at) {
  if (pressed_ == GridPart::Thumb) {
    const GridScrollBar s = scroll_bar();
    const int travel = s.track.height - s.thumb.height;
    const int range = max_top_row() - fixed_rows;
    if (travel <= 0 || range <= 0) return;
    const int offset = std::clamp(at.y - thumb_grab_ - s.track.top, 0, travel);
    // The inverse of the thumb offset in scroll_bar(), rounded to the nearest row: offset 21 with
    // travel 50 and range 7 gives (147 + 25) / 50 = 3 rows past the first, top row 4 again.
    set_top_row(fixed_rows + (offset * range + travel / 2) / travel);
  } else if (pressed_ == GridPart::Cells && range_select && !editing_) {
    // Dragging past an edge picks the row there and scrolls on.
    const Rect area = cells_area();
    const Point inside_area{std::clamp(at.x, area.left, area.right() - 1),
                            std::clamp(at.y, area.top, area.bottom() - 1)};
    if (std::optional<GridCell> hit = cell_at(inside_area)) {
      // One row above the top one, so that select() scrolls back by one for each drag event; at
      // the upper end it clamps to the first row below the headers.
      if (at.y < area.top + fixed_rows * row_pitch()) hit->row = top_row() - 1;
      if (at.y >= area.bottom()) hit->row = top_row() + page_rows();
      select(*hit, true);
    }
  }
}

void StringGrid::mouse_released(const MouseEvent& e) {
  if (e.button != MouseButton::Left || pressed_ == GridPart::None) return;
  pressed_ = GridPart::None;
  notify(Prop::Look);
}

bool StringGrid::mouse_wheeled(int notches) {
  set_top_row(top_row() - notches);
  return true;
}

bool StringGrid::key_down(Key key, unsigned modifiers) {
  const int page = page_rows();
  if (editing_) {
    // The native editor keeps the keys that move its caret.
    switch (key) {
      case Key::Enter:
        end_edit(true);
        return true;
      case Key::Escape:
        end_edit(false);
        return true;
      case Key::Up:
      case Key::Down:
      case Key::PageUp:
      case Key::PageDown:
        // The text is kept, then the key goes on to the second switch and moves the selection.
        end_edit(true);
        break;
      default:
        return false;
    }
  }
  switch (key) {
    case Key::Up:
      move_current(0, -1, modifiers);
      return true;
    case Key::Down:
      move_current(0, 1, modifiers);
      return true;
    case Key::Left:
      move_current(-1, 0, modifiers);
      return true;
    case Key::Right:
      move_current(1, 0, modifiers);
      return true;
    case Key::PageUp:
      move_current(0, -page, modifiers);
      return true;
    case Key::PageDown:
      move_current(0, page, modifiers);
      return true;
    case Key::Home:
    case Key::End: {
      // With Control: the first or last row; alone: the first or last column.
      const int far = key == Key::Home ? -1 : 1;
      if (modifiers & kControl) {
        // A step of the whole row count overshoots from anywhere and is clamped: in 10 rows, End
        // from row 4 asks for 14 and gets 9.
        move_current(0, far * row_count_, modifiers);
      } else {
        move_current(far * col_count_, 0, modifiers);
      }
      return true;
    }
    case Key::F2:
    case Key::Enter:
      return begin_edit(current_.col, current_.row);
    case Key::Delete:
      if (!editing_allowed) return false;
      for (int row = fixed_rows; row < row_count_; ++row)
        for (int col = 0; col < col_count_; ++col)
          if (selected(col, row)) set_cell(col, row, {});
      return true;
    default:
      return false;
  }
}

bool StringGrid::key_typed(char key) {
  // Read as unsigned, so bytes above 127 are not taken for negative numbers and refused as control
  // codes.
  const auto code = static_cast<unsigned char>(key);
  if (editing_ || code < 32 || code == 127) return false;
  // Typing on a selected cell starts its editor with what was typed.
  if (!begin_edit(current_.col, current_.row)) return false;
  // Replaces the text begin_edit() loaded. The cell keeps its old text until the edit is kept, so
  // Escape brings it back.
  edit_text_ = std::string(1, key);
  notify(Prop::Cells);
  return true;
}

}  // namespace toolkit
