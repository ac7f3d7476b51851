// The grid's texts on a device context: set whole, cut only at their cell and the grid's edge.
#include "platform/win32/grid_paint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "companion/event_editor.h"
#include "fake_services.h"
#include "platform/win32/program_font.h"
#include "platform/win32/text_convert.h"
#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/grid_face.h"

namespace platform_win32 {
namespace {

constexpr int kWidth = 160, kHeight = 100;

// A 24-bit surface of kWidth x kHeight to paint on and read back.
class Surface {
 public:
  Surface() {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, kWidth, -kHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~Surface() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  HDC dc() const { return dc_; }
  COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }
  void clear(COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    RECT all{0, 0, kWidth, kHeight};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

// The event editor's grid: columns of 74 and 40 pixels, rows of 14 under a
// header, the fourth row cut to two pixels by the bottom edge.
class GridPaint : public ::testing::Test {
 protected:
  void SetUp() override { companion::lay_out_event_grid(grid); }
  void fill(const std::string& name, const std::string& date) {
    for (int row = 0; row < grid.row_count(); ++row) {
      grid.set_cell(0, row, name);
      grid.set_cell(1, row, date);
    }
  }
  void paint(Surface& s) {
    s.clear(RGB(1, 2, 3));
    paint_string_grid(s.dc(), grid, fonts.get(grid.font), colors);
  }
  fakes::FakeServices fake;
  toolkit::Application app{fake.services};
  toolkit::Form form{app, "Form4"};
  toolkit::StringGrid grid{form, "Grid1", {8, 27, 134, 49}, 2, 7};
  FontCache fonts;
  toolkit::SystemColors colors;
};

TEST_F(GridPaint, TextsMarkOnlyTheirClipsAndAreCutAtTheCellEdge) {
  fill("WWWWWWWWWWWWWWWWWWWW", "12/20");
  toolkit::Bitmap scratch;
  const std::vector<toolkit::GridText> texts = toolkit::draw_string_grid(grid, colors, scratch);
  ASSERT_EQ(texts.size(), 8u);  // the header, two whole rows and the cut one
  Surface with_text, without;
  paint(with_text);
  fill("", "");
  paint(without);
  auto in_a_clip = [&](int x, int y) {
    for (const toolkit::GridText& t : texts)
      if (t.clip.contains({x - grid.left(), y - grid.top()})) return true;
    return false;
  };
  int marked = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (with_text.at(x, y) != without.at(x, y)) {
        ++marked;
        EXPECT_TRUE(in_a_clip(x, y)) << "text ink outside its cell at " << x << "," << y;
      }
  EXPECT_GT(marked, 0);
  // The long name runs into the first column's last pixel: cut, not elided.
  const toolkit::GridText& name = texts[2];  // row 1, column 0
  const int edge = grid.left() + name.clip.right() - 1;
  int ink_at_edge = 0;
  for (int y = grid.top() + name.clip.top; y < grid.top() + name.clip.bottom(); ++y)
    ink_at_edge += with_text.at(edge, y) != without.at(edge, y);
  EXPECT_GT(ink_at_edge, 0);
}

TEST_F(GridPaint, ADateIsSetWholeInTheFortyPixelColumn) {
  fill("", "12/20");
  grid.select({0, 1});  // row 2 is neither selected nor a header
  const std::optional<toolkit::Rect> box = grid.cell_box(1, 2);
  ASSERT_TRUE(box);
  Surface shown;
  paint(shown);
  // The same text set freely on the window colour, nothing to cut it.
  Surface free;
  free.clear(RGB(colors.window.r, colors.window.g, colors.window.b));
  HGDIOBJ old = SelectObject(free.dc(), fonts.get(grid.font));
  SetBkMode(free.dc(), TRANSPARENT);
  RECT r{grid.left() + box->left + toolkit::kGridTextMargin, grid.top() + box->top,
         grid.left() + box->right(), grid.top() + box->bottom()};
  const std::wstring text = wide_of("12/20");
  DrawTextW(free.dc(), text.c_str(), static_cast<int>(text.size()), &r,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
  SelectObject(free.dc(), old);
  const COLORREF paper = RGB(colors.window.r, colors.window.g, colors.window.b);
  int ink = 0, right = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (free.at(x, y) != paper) {
        ++ink;
        right = std::max(right, x);
        EXPECT_EQ(shown.at(x, y), free.at(x, y)) << x << "," << y;
      }
  EXPECT_GT(ink, 0);
  // It fits left of the column's grid line.
  EXPECT_LT(right, grid.left() + box->right());
}

}  // namespace
}  // namespace platform_win32
