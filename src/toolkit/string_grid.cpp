// Cell storage, sizes and the in-place editor of the string grid.
#include "toolkit/string_grid.h"

#include <algorithm>
#include <utility>

namespace toolkit {

namespace {
constexpr int kDefaultColWidth = 64;
const std::string kNoText;
}  // namespace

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

bool StringGrid::begin_edit(int col, int row) {
  if (!editing_allowed || !inside(col, row) || row < fixed_rows) return false;
  if (editing_) {
    if (col == edit_col_ && row == edit_row_) return true;
    end_edit(true);
  }
  editing_ = true;
  edit_col_ = col;
  edit_row_ = row;
  edit_text_ = cell(col, row);
  return true;
}

void StringGrid::set_edit_text(std::string text) {
  if (editing_) edit_text_ = std::move(text);
}

void StringGrid::end_edit(bool keep) {
  if (!editing_) return;
  editing_ = false;
  const int col = std::exchange(edit_col_, -1);
  const int row = std::exchange(edit_row_, -1);
  std::string text = std::move(edit_text_);
  edit_text_.clear();
  if (keep) set_cell(col, row, std::move(text));
  // The view closes its editor when the model has none open.
  notify(Prop::Cells);
}

}  // namespace toolkit
