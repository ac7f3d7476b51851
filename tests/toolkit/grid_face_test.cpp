// The grid's pixels and text boxes: header colour, selection, a partly shown row, the editor's
// cell.
#include "toolkit/grid_face.h"

#include <gtest/gtest.h>

#include "companion/event_editor.h"
#include "fake_services.h"
#include "toolkit/application.h"
#include "toolkit/form.h"

namespace {

using namespace toolkit;

class GridFace : public ::testing::Test {
 protected:
  void SetUp() override {
    companion::lay_out_event_grid(grid);
    grid.editing_allowed = true;
    grid.fixed_color = FixedCellColor::TooltipBackground;
    grid.set_cell(0, 0, "イベント");
    grid.set_cell(1, 1, "12/20");
    grid.set_cell(0, 3, "event3");
  }
  const GridText* text_of(const std::vector<GridText>& texts, const std::string& t) {
    for (const GridText& g : texts)
      if (g.text == t) return &g;
    return nullptr;
  }
  fakes::FakeServices fake;
  Application app{fake.services};
  Form form{app, "Form4"};
  StringGrid grid{form, "Grid1", {8, 27, 134, 49}, 2, 7};
  SystemColors colors;
  Bitmap out;
};

TEST_F(GridFace, TextsSitInTheirWholeCellsAndPartlyShownRowsAreClipped) {
  const std::vector<GridText> texts = draw_string_grid(grid, colors, out);
  ASSERT_EQ(out.width(), 134);
  ASSERT_EQ(out.height(), 49);
  const GridText* date = text_of(texts, "12/20");
  ASSERT_NE(date, nullptr);
  // The whole 40-pixel column is the text's, with nothing cut.
  EXPECT_EQ(date->box, (Rect{76, 16, 40, 14}));
  EXPECT_EQ(date->clip, date->box);
  const GridText* partial = text_of(texts, "event3");
  ASSERT_NE(partial, nullptr);
  EXPECT_EQ(partial->box, (Rect{1, 46, 74, 14}));
  EXPECT_EQ(partial->clip, (Rect{1, 46, 74, 2}));

  // Header in the tooltip colour, the current cell highlighted, the frame dark.
  EXPECT_EQ(out.pixel(30, 5), colors.info_background);
  EXPECT_EQ(out.pixel(30, 20), colors.highlight);
  EXPECT_EQ(out.pixel(90, 20), colors.window);
  EXPECT_EQ(out.pixel(0, 20), colors.window_text);
  EXPECT_EQ(text_of(texts, "イベント")->color, colors.window_text);
  EXPECT_EQ(out.pixel(75, 20), colors.button_shadow);  // the line between columns
}

TEST_F(GridFace, TheEditedCellLeavesItsTextToTheEditorAndTheThumbFollowsTheTopRow) {
  ASSERT_TRUE(grid.begin_edit(1, 1));
  EXPECT_EQ(text_of(draw_string_grid(grid, colors, out), "12/20"), nullptr);
  grid.end_edit(true);

  draw_string_grid(grid, colors, out);
  grid.set_top_row(5);
  Bitmap after;
  draw_string_grid(grid, colors, after);
  // Thumb at the top of the track, then at its bottom.
  EXPECT_EQ(out.pixel(125, 18), colors.button_face);
  EXPECT_EQ(after.pixel(125, 28), colors.button_face);
  EXPECT_NE(out, after);
}

}  // namespace
