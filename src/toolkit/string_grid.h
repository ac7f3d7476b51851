// A grid of text cells with a fixed header row, a scroll bar, selection and in-place editing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "toolkit/color.h"
#include "toolkit/control.h"
#include "toolkit/font.h"

namespace toolkit {

// Where the fixed cells take their background from.
enum class FixedCellColor { ButtonFace, TooltipBackground };

struct GridCell {
  int col = 0, row = 0;
  friend bool operator==(GridCell, GridCell) = default;
};

// The parts of the vertical scroll bar, in the grid's own pixels.
struct GridScrollBar {
  Rect bar, up, down, track;
  Rect thumb;           // empty while there is nothing to scroll
  bool active = false;  // false: every row fits, the bar is shown disabled
};

// What a press on the grid is holding.
enum class GridPart { None, Cells, UpArrow, DownArrow, PageUp, PageDown, Thumb };

// Cells are addressed (column, row), both from 0. The first `fixed_rows`
// rows are headers: they stay at the top while the other rows scroll under
// them, and cannot be selected or edited. The grid decides everything a
// user does to it (clicks, drags, the wheel, keys); a front-end draws what
// draw_string_grid() gives and shows a native edit field over editor_rect()
// while editing() holds. While a cell is being edited its text lives in the
// editor; ending the edit with `keep` puts it in the cell.
class StringGrid : public Control {
 public:
  // The bar's width and the arrows' height; the layouts count on it.
  static constexpr int kScrollBarWidth = 16;
  static constexpr int kMinThumb = 8;

  StringGrid(Form& owner, std::string name, Rect bounds, int col_count, int row_count);
  ControlKind kind() const override { return ControlKind::StringGrid; }

  int col_count() const { return col_count_; }
  int row_count() const { return row_count_; }

  // Cells outside the grid read as empty and ignore writes.
  const std::string& cell(int col, int row) const;
  void set_cell(int col, int row, std::string text);

  int col_width(int col) const;
  void set_col_width(int col, int width);
  int row_height() const { return row_height_; }
  void set_row_height(int height);

  Notifying<int> fixed_rows{*this, Prop::Style, 1};
  Notifying<FixedCellColor> fixed_color{*this, Prop::Style, FixedCellColor::ButtonFace};
  Notifying<bool> editing_allowed{*this, Prop::Style, false};
  Notifying<bool> range_select{*this, Prop::Style, false};
  Notifying<bool> vertical_scroll_bar{*this, Prop::Style, true};
  Notifying<bool> grid_lines{*this, Prop::Style, true};
  Notifying<bool> flat{*this, Prop::Style, false};
  Notifying<bool> tab_stop{*this, Prop::Style, true};
  Notifying<Font> font{*this, Prop::Font};
  // The tooltip shown while the mouse rests over the grid; empty for none.
  Notifying<std::string> hint{*this, Prop::Style};

  // --- Geometry, in the grid's own pixels ------------------------------------
  int frame_width() const { return flat ? 1 : 2; }
  // Inside the frame and left of the scroll bar.
  Rect cells_area() const;
  // A cell's whole box where it is drawn now (a partly shown row reaches
  // past cells_area()); nothing for a row scrolled out or outside the grid.
  std::optional<Rect> cell_box(int col, int row) const;
  // The cell drawn at a point (grid lines count with the cell before them).
  std::optional<GridCell> cell_at(Point at) const;
  GridScrollBar scroll_bar() const;
  // Rows below the fixed ones that fit whole.
  int page_rows() const;

  // --- Scrolling ------------------------------------------------------------
  // The first row shown under the fixed rows.
  int top_row() const;
  int max_top_row() const;
  // Clamped to the rows there are; an open edit is kept first.
  void set_top_row(int row);

  // --- Selection --------------------------------------------------------------
  GridCell current() const { return current_; }
  GridCell anchor() const { return anchor_; }
  // Makes a cell current (clamped to the selectable ones) and scrolls it
  // into view; with `extend` (and range_select) the range from the anchor
  // grows to it. An edit open on another cell is kept first.
  void select(GridCell cell, bool extend = false);
  bool selected(int col, int row) const;

  // --- In-place editor ----------------------------------------------------------
  // Opens the editor on a cell, holding the cell's text; false (and nothing
  // opens) for a fixed or outside cell, or when editing is not allowed. An
  // edit still open elsewhere is kept first.
  bool begin_edit(int col, int row);
  // What the user has typed so far.
  void set_edit_text(std::string text);
  // Closes the editor; with `keep` its text goes into the cell.
  void end_edit(bool keep);
  bool editing() const { return editing_; }
  int edit_col() const { return edit_col_; }
  int edit_row() const { return edit_row_; }
  const std::string& edit_text() const { return edit_text_; }
  // Where the native editor goes, in the grid's pixels; empty when closed.
  Rect editor_rect() const;

  // What the left press is holding, for the pressed look of the bar.
  GridPart pressed_part() const { return pressed_; }

  // --- Input rules ---------------------------------------------------------------
  bool takes_focus_on_press() const override { return tab_stop; }
  bool is_tab_stop() const override { return tab_stop; }
  void mouse_pressed(const MouseEvent& e) override;
  void mouse_released(const MouseEvent& e) override;
  void mouse_dragged(Point at) override;
  bool mouse_wheeled(int notches) override;
  bool key_down(Key key, unsigned modifiers) override;
  bool key_typed(char key) override;
  void focus_leaving() override { end_edit(true); }

 private:
  bool inside(int col, int row) const;
  int row_pitch() const { return row_height_ + (grid_lines ? 1 : 0); }
  int col_left(int col) const;
  GridPart part_at(Point at) const;
  void move_current(int dcol, int drow, unsigned modifiers);

  int col_count_;
  int row_count_;
  std::vector<std::string> cells_;  // row by row
  std::vector<int> col_widths_;
  int row_height_ = 24;
  int top_row_ = 1;
  GridCell current_{0, 1};
  GridCell anchor_{0, 1};
  bool editing_ = false;
  int edit_col_ = -1;
  int edit_row_ = -1;
  std::string edit_text_;
  GridPart pressed_ = GridPart::None;
  int thumb_grab_ = 0;  // the press's distance from the thumb's top
};

}  // namespace toolkit
