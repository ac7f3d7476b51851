// The string grid: cells, the fixed header row and the in-place editor.
#include "toolkit/string_grid.h"

#include <gtest/gtest.h>

#include <vector>

#include "companion/event_editor.h"
#include "fake_services.h"
#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

namespace {

using namespace toolkit;

struct CountingView : View {
  void changed(Prop what) override { seen.push_back(what); }
  std::vector<Prop> seen;
};

class Grid : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.editing_allowed = true;
    grid.bind(&view);
  }
  fakes::FakeServices fake;
  Application app{fake.services};
  Form form{app, "Form4"};
  StringGrid grid{form, "Grid1", {8, 27, 134, 49}, 2, 7};
  CountingView view;
};

TEST_F(Grid, CellsInsideHoldTextAndOutsideAreEmpty) {
  EXPECT_EQ(grid.col_count(), 2);
  EXPECT_EQ(grid.row_count(), 7);
  grid.set_cell(1, 6, "12/25");
  EXPECT_EQ(grid.cell(1, 6), "12/25");
  EXPECT_EQ(grid.cell(0, 6), "");
  grid.set_cell(2, 0, "x");
  grid.set_cell(0, 7, "x");
  EXPECT_EQ(grid.cell(2, 0), "");
  EXPECT_EQ(grid.cell(-1, 0), "");
  // Writing the same text again tells the view nothing.
  grid.set_cell(1, 6, "12/25");
  EXPECT_EQ(view.seen, std::vector<Prop>{Prop::Cells});
}

TEST_F(Grid, TheEditorKeepsOrDropsWhatWasTyped) {
  grid.set_cell(0, 2, "旅行");
  ASSERT_TRUE(grid.begin_edit(0, 2));
  EXPECT_EQ(grid.edit_text(), "旅行");
  grid.set_edit_text("誕生日");
  // Until the edit ends, the cell keeps its text.
  EXPECT_EQ(grid.cell(0, 2), "旅行");
  grid.end_edit(true);
  EXPECT_FALSE(grid.editing());
  EXPECT_EQ(grid.cell(0, 2), "誕生日");

  ASSERT_TRUE(grid.begin_edit(1, 2));
  grid.set_edit_text("5/5");
  grid.end_edit(false);
  EXPECT_EQ(grid.cell(1, 2), "");

  // Moving to another cell keeps the edit in progress.
  ASSERT_TRUE(grid.begin_edit(1, 3));
  grid.set_edit_text("1/5");
  ASSERT_TRUE(grid.begin_edit(0, 3));
  EXPECT_EQ(grid.cell(1, 3), "1/5");
  EXPECT_EQ(grid.edit_col(), 0);
  EXPECT_EQ(grid.edit_row(), 3);
}

TEST_F(Grid, HeaderRowsAndReadOnlyGridsCannotBeEdited) {
  EXPECT_FALSE(grid.begin_edit(0, 0));
  EXPECT_FALSE(grid.begin_edit(1, 0));
  EXPECT_FALSE(grid.begin_edit(2, 1));
  EXPECT_FALSE(grid.editing());
  grid.set_edit_text("x");
  grid.end_edit(true);
  EXPECT_EQ(grid.cell(0, 0), "");
  grid.editing_allowed = false;
  EXPECT_FALSE(grid.begin_edit(0, 1));
}

}  // namespace

namespace {

using namespace toolkit;

// The event list's grid: 2 columns of 74 and 40, rows of 14, a flat frame,
// one header row and a scroll bar, on a form at the window's origin.
class EventGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    companion::lay_out_event_grid(grid);
    grid.editing_allowed = true;
    grid.range_select = true;
    for (int row = 1; row < 7; ++row) grid.set_cell(0, row, "event" + std::to_string(row));
    form.set_focused(&grid);
  }
  // Presses and releases the left button at a point of the grid.
  void click(int x, int y, unsigned modifiers = 0) {
    form.mouse_press(MouseButton::Left, {8 + x, 27 + y}, modifiers);
    form.mouse_release(MouseButton::Left, {8 + x, 27 + y}, modifiers);
  }
  fakes::FakeServices fake;
  Application app{fake.services};
  Form form{app, "Form4"};
  StringGrid grid{form, "Grid1", {8, 27, 134, 49}, 2, 7};
};

TEST_F(EventGrid, CellBoxesAndHitsFollowTheLayoutAndTheTopRow) {
  EXPECT_EQ(grid.cells_area(), (Rect{1, 1, 116, 47}));
  EXPECT_EQ(grid.page_rows(), 2);
  EXPECT_EQ(grid.max_top_row(), 5);
  struct Case {
    int top, col, row;
    std::optional<Rect> box;
  };
  const Case boxes[] = {
      {1, 0, 0, Rect{1, 1, 74, 14}},   {1, 1, 0, Rect{76, 1, 40, 14}},
      {1, 0, 1, Rect{1, 16, 74, 14}},  {1, 1, 2, Rect{76, 31, 40, 14}},
      {1, 0, 3, Rect{1, 46, 74, 14}},                                  // two pixels of it show
      {1, 0, 4, std::nullopt},         {5, 0, 0, Rect{1, 1, 74, 14}},  // the header stays
      {5, 1, 6, Rect{76, 31, 40, 14}}, {5, 0, 4, std::nullopt},
  };
  for (const Case& c : boxes) {
    grid.set_top_row(c.top);
    EXPECT_EQ(grid.cell_box(c.col, c.row), c.box) << c.top << ":" << c.col << "," << c.row;
  }
  struct Hit {
    int top;
    Point at;
    std::optional<GridCell> cell;
  };
  const Hit hits[] = {
      {1, {1, 1}, GridCell{0, 0}},   {1, {75, 16}, GridCell{0, 1}},  // a line goes with its cell
      {1, {76, 16}, GridCell{1, 1}}, {1, {116, 47}, GridCell{1, 3}}, {3, {10, 20}, GridCell{0, 3}},
      {3, {10, 8}, GridCell{0, 0}},  {1, {120, 20}, std::nullopt},  // the scroll bar
      {1, {0, 20}, std::nullopt},                                   // the frame
  };
  for (const Hit& h : hits) {
    grid.set_top_row(h.top);
    EXPECT_EQ(grid.cell_at(h.at), h.cell) << h.at.x << "," << h.at.y;
  }
}

TEST_F(EventGrid, KeysReachRowSixAndBackScrollingTheSelectionIntoView) {
  for (int row = 2; row <= 6; ++row) {
    EXPECT_TRUE(form.key_down(Key::Down));
    EXPECT_EQ(grid.current(), (GridCell{0, row}));
    EXPECT_EQ(grid.top_row(), std::max(1, row - 1));
  }
  EXPECT_TRUE(form.key_down(Key::Down));  // the last row stays
  EXPECT_EQ(grid.current().row, 6);
  for (int row = 5; row >= 1; --row) {
    form.key_down(Key::Up);
    EXPECT_EQ(grid.current().row, row);
    EXPECT_EQ(grid.top_row(), std::min(row, 5));
  }
  form.key_down(Key::Up);  // never onto the header
  EXPECT_EQ(grid.current(), (GridCell{0, 1}));
}

TEST_F(EventGrid, NavigationStopsAtTheEdges) {
  struct Case {
    GridCell from;
    Key key;
    unsigned modifiers;
    GridCell to;
  };
  const Case cases[] = {
      {{0, 1}, Key::Left, 0, {0, 1}},        {{1, 1}, Key::Right, 0, {1, 1}},
      {{0, 3}, Key::Right, 0, {1, 3}},       {{0, 1}, Key::PageDown, 0, {0, 3}},
      {{0, 6}, Key::PageDown, 0, {0, 6}},    {{0, 2}, Key::PageUp, 0, {0, 1}},
      {{1, 4}, Key::Home, 0, {0, 4}},        {{0, 4}, Key::End, 0, {1, 4}},
      {{1, 4}, Key::Home, kControl, {1, 1}}, {{1, 2}, Key::End, kControl, {1, 6}},
  };
  for (const Case& c : cases) {
    grid.select(c.from);
    EXPECT_TRUE(form.key_down(c.key, c.modifiers));
    EXPECT_EQ(grid.current(), c.to) << c.from.col << "," << c.from.row;
    EXPECT_GE(c.to.row, grid.top_row());
    EXPECT_LT(c.to.row, grid.top_row() + grid.page_rows());
  }
}

TEST_F(EventGrid, TheScrollBarArrowsTrackThumbAndWheelMoveTheTopRow) {
  GridScrollBar bar = grid.scroll_bar();
  EXPECT_EQ(bar.up, (Rect{117, 1, 16, 16}));
  EXPECT_EQ(bar.down, (Rect{117, 32, 16, 16}));
  EXPECT_EQ(bar.track, (Rect{117, 17, 16, 15}));
  EXPECT_EQ(bar.thumb, (Rect{117, 17, 16, 8}));
  ASSERT_TRUE(bar.active);

  click(125, 40);  // down arrow
  EXPECT_EQ(grid.top_row(), 2);
  click(125, 5);  // up arrow
  EXPECT_EQ(grid.top_row(), 1);
  click(125, 30);  // the track below the thumb: a page
  EXPECT_EQ(grid.top_row(), 3);
  // The thumb dragged to the bottom shows rows 5 and 6.
  bar = grid.scroll_bar();
  form.mouse_press(MouseButton::Left, {8 + 125, 27 + bar.thumb.top + 2});
  form.mouse_move({8 + 125, 27 + 60});
  EXPECT_EQ(grid.top_row(), 5);
  EXPECT_EQ(grid.scroll_bar().thumb, (Rect{117, 24, 16, 8}));
  form.mouse_move({8 + 125, 27 + 17});
  EXPECT_EQ(grid.top_row(), 1);
  form.mouse_release(MouseButton::Left, {8 + 125, 27 + 17});
  EXPECT_EQ(grid.pressed_part(), GridPart::None);

  form.mouse_wheel({8 + 20, 27 + 20}, -3);
  EXPECT_EQ(grid.top_row(), 4);
  form.mouse_wheel({8 + 20, 27 + 20}, 10);
  EXPECT_EQ(grid.top_row(), 1);
  // Scrolling moves no selection.
  EXPECT_EQ(grid.current(), (GridCell{0, 1}));

  // Every row fits: the bar is shown disabled and takes no press.
  grid.set_row_height(5);
  EXPECT_FALSE(grid.scroll_bar().active);
  click(125, 40);
  EXPECT_EQ(grid.top_row(), 1);
}

TEST_F(EventGrid, AClickOnAPartlyShownRowSelectsAndScrollsItInBeforeAnyEdit) {
  click(10, 47);  // the two-pixel strip of row 3
  EXPECT_EQ(grid.current(), (GridCell{0, 3}));
  EXPECT_EQ(grid.top_row(), 2);
  EXPECT_FALSE(grid.editing());
  // A second click on the selected cell opens the editor, whole in view.
  const Rect box = *grid.cell_box(0, 3);
  click(box.left + 3, box.top + 3);
  ASSERT_TRUE(grid.editing());
  EXPECT_EQ(grid.editor_rect(), box);
  EXPECT_EQ(grid.edit_text(), "event3");
}

TEST_F(EventGrid, TheEditorStartsCommitsAndCancelsAsTheKeysSay) {
  // F2 and Enter open the current cell with its text; Enter keeps the typing.
  for (Key opener : {Key::F2, Key::Enter}) {
    grid.select({0, 2});
    ASSERT_TRUE(form.key_down(opener));
    ASSERT_TRUE(grid.editing());
    EXPECT_EQ(grid.edit_text(), "event2");
    grid.set_edit_text("旅行");
    // Caret keys stay with the native editor.
    for (Key caret : {Key::Left, Key::Right, Key::Home, Key::End, Key::Delete})
      EXPECT_FALSE(form.key_down(caret));
    EXPECT_TRUE(form.key_down(Key::Enter));
    EXPECT_FALSE(grid.editing());
    EXPECT_EQ(grid.cell(0, 2), "旅行");
    grid.set_cell(0, 2, "event2");
  }
  // Escape drops the typing.
  form.key_down(Key::F2);
  grid.set_edit_text("x");
  EXPECT_TRUE(form.key_down(Key::Escape));
  EXPECT_FALSE(grid.editing());
  EXPECT_EQ(grid.cell(0, 2), "event2");
  // Moving away keeps it: by a key, by a click elsewhere, by a scroll.
  form.key_down(Key::F2);
  grid.set_edit_text("a");
  form.key_down(Key::Down);
  EXPECT_EQ(grid.cell(0, 2), "a");
  EXPECT_EQ(grid.current(), (GridCell{0, 3}));
  form.key_down(Key::F2);
  grid.set_edit_text("b");
  click(80, 20);
  EXPECT_EQ(grid.cell(0, 3), "b");
  form.key_press('c');
  grid.set_edit_text("c1");
  form.mouse_wheel({8 + 20, 27 + 20}, -1);
  EXPECT_FALSE(grid.editing());
  EXPECT_EQ(grid.cell(grid.anchor().col, grid.anchor().row), "c1");
}

TEST_F(EventGrid, FocusLeavingCommitsAndHeadersStaySelectedNever) {
  Edit other{form, "Other", {0, 0, 10, 10}};
  form.key_down(Key::F2);
  grid.set_edit_text("kept");
  form.key_down(Key::Tab);
  EXPECT_EQ(form.focused(), &other);
  EXPECT_FALSE(grid.editing());
  EXPECT_EQ(grid.cell(0, 1), "kept");
  // A press on the header selects nothing and opens nothing.
  form.set_focused(&grid);
  click(10, 5);
  click(10, 5);
  EXPECT_FALSE(grid.editing());
  EXPECT_EQ(grid.current(), (GridCell{0, 1}));
}

TEST_F(EventGrid, ShiftExtendsARangeThatDeleteClears) {
  grid.select({0, 2});
  form.key_down(Key::Down, kShift);
  form.key_down(Key::Right, kShift);
  EXPECT_TRUE(grid.selected(0, 2) && grid.selected(1, 3));
  EXPECT_FALSE(grid.selected(0, 4));
  EXPECT_TRUE(form.key_down(Key::Delete));
  EXPECT_EQ(grid.cell(0, 2), "");
  EXPECT_EQ(grid.cell(0, 3), "");
  EXPECT_EQ(grid.cell(0, 4), "event4");
  // A plain click makes a single selection again.
  click(10, 20);
  EXPECT_FALSE(grid.selected(1, 3));
}

}  // namespace
