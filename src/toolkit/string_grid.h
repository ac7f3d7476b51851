// A grid of text cells with a fixed header row and in-place editing.
#pragma once

#include <string>
#include <vector>

#include "toolkit/color.h"
#include "toolkit/control.h"
#include "toolkit/font.h"

namespace toolkit {

// Where the fixed cells take their background from.
enum class FixedCellColor { ButtonFace, TooltipBackground };

// Cells are addressed (column, row), both from 0. The first `fixed_rows`
// rows are headers: they cannot be edited. While a cell is being edited its
// text lives in the editor; ending the edit with `keep` puts it in the cell.
class StringGrid : public Control {
 public:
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
  Notifying<Font> font{*this, Prop::Font};
  // The tooltip shown while the mouse rests over the grid; empty for none.
  Notifying<std::string> hint{*this, Prop::Style};

  // --- In-place editor ------------------------------------------------------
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

 private:
  bool inside(int col, int row) const;

  int col_count_;
  int row_count_;
  std::vector<std::string> cells_;  // row by row
  std::vector<int> col_widths_;
  int row_height_ = 24;
  bool editing_ = false;
  int edit_col_ = -1;
  int edit_row_ = -1;
  std::string edit_text_;
};

}  // namespace toolkit
