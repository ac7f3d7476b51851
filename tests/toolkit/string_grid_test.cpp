// The string grid: cells, the fixed header row and the in-place editor.
#include "toolkit/string_grid.h"

#include <gtest/gtest.h>

#include <vector>

#include "fake_services.h"
#include "toolkit/application.h"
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
