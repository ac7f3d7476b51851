// The string grid on Qt: the model's pixels and whole texts, its editor, wheel and screen reader
// table.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QWheelEvent>

#include "on_qt.h"
#include "platform/qt/program_font.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/string_grid_widget.h"
#include "toolkit/form.h"
#include "toolkit/grid_face.h"
#include "toolkit/string_grid.h"

namespace {

using namespace toolkit;

// The event list editor's grid: 2 columns of 74 and 40 pixels, 14-pixel
// rows, a header row and two whole rows in view.
struct GridForm : Form {
  explicit GridForm(Application& app) : Form(app, "Form4") {
    set_bounds({50, 60, 150, 100});
    grid.set_col_width(0, 74);
    grid.set_col_width(1, 40);
    grid.set_row_height(14);
    grid.fixed_color = FixedCellColor::TooltipBackground;
    grid.editing_allowed = true;
    grid.range_select = true;
    grid.flat = true;
    grid.font = Font{.pixel_height = 12};
    grid.hint = "月/日は半角でね";
    grid.set_cell(0, 0, "イベント");
    grid.set_cell(1, 0, "月/日");
    grid.set_cell(0, 1, "お正月");
    grid.set_cell(1, 1, "1/1");
    grid.set_cell(1, 2, "12/20");
    set_focused(&grid);
  }
  StringGrid grid{*this, "Grid1", {8, 27, 134, 49}, 2, 7};
};

class GridOnQt : public OnQt<GridForm> {
 protected:
  platform_qt::StringGridWidget* shown() {
    QWidget& w = window();
    form.show();
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    return widget<platform_qt::StringGridWidget>("Grid1");
  }
  // The middle of a cell where it is drawn now, in the grid's pixels.
  QPoint at(int col, int row) {
    const Rect box = form.grid.cell_box(col, row).value();
    return {box.left + box.width / 2, box.top + box.height / 2};
  }
  QRect qrect(const Rect& r) { return {r.left, r.top, r.width, r.height}; }
};

TEST_F(GridOnQt, PaintsTheModelsPixelsAndEveryTextWholeInItsCell) {
  platform_qt::StringGridWidget* g = shown();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->geometry(), QRect(8, 27, 134, 49));
  EXPECT_EQ(g->toolTip(), QString::fromUtf8("月/日は半角でね"));
  const QImage shot = g->grab().toImage().convertToFormat(QImage::Format_RGB32);
  Bitmap model;
  const std::vector<GridText> texts = draw_string_grid(form.grid, desktop.system_colors(), model);
  ASSERT_EQ(texts.size(), 5u);  // the header, rows 1 and 2; row 3 shows no text

  // Every text as a whole rendering of it in the program's font would give:
  // left after the margin, centred from top to bottom.
  const QFont font = platform_qt::program_font(form.grid.font);
  QImage expected = platform_qt::image_of(model).convertToFormat(QImage::Format_RGB32);
  for (const GridText& t : texts) {
    const QString text = QString::fromStdString(t.text);
    SCOPED_TRACE(t.text);
    QImage whole(QFontMetrics(font).horizontalAdvance(text) + 8, t.box.height,
                 QImage::Format_RGB32);
    whole.fill(Qt::white);
    QPainter p(&whole);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(whole.rect(), Qt::AlignLeft | Qt::AlignVCenter, text);
    p.end();
    int ink_right = -1;
    for (int y = 0; y < whole.height(); ++y)
      for (int x = 0; x < whole.width(); ++x) {
        if (whole.pixel(x, y) == qRgb(255, 255, 255)) continue;
        ink_right = std::max(ink_right, x);
        const QPoint to(t.box.left + kGridTextMargin + x, t.box.top + y);
        if (qrect(t.clip).contains(to)) expected.setPixel(to, platform_qt::qcolor(t.color).rgb());
      }
    // The layouts' columns are wide enough: nothing is cut on the right.
    EXPECT_LT(kGridTextMargin + ink_right, t.box.width);
  }
  int differing = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) differing += shot.pixel(x, y) != expected.pixel(x, y);
  EXPECT_EQ(differing, 0);

  form.grid.set_cell(1, 2, "");
  EXPECT_NE(g->grab().toImage().convertToFormat(QImage::Format_RGB32), shot);
}

TEST_F(GridOnQt, TheEditorSitsAtTheModelsRectAndCommitsThroughTheModel) {
  platform_qt::StringGridWidget* g = shown();
  ASSERT_EQ(QApplication::focusWidget(), g);
  // F2 on the current cell (0,1) opens it with its text, the caret at the end.
  QTest::keyClick(g, Qt::Key_F2);
  ASSERT_TRUE(form.grid.editing());
  QLineEdit* editor = g->editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_FALSE(editor->hasFrame());
  EXPECT_EQ(editor->geometry(), qrect(form.grid.editor_rect()));
  EXPECT_EQ(editor->font().pixelSize(), 12);
  EXPECT_EQ(editor->text(), QString::fromUtf8("お正月"));
  EXPECT_EQ(editor->cursorPosition(), 3);
  EXPECT_EQ(QApplication::focusWidget(), editor);
  QTest::keyClicks(editor, "!");
  EXPECT_EQ(form.grid.edit_text(), "お正月!");
  EXPECT_EQ(form.grid.cell(0, 1), "お正月");

  // Down is the model's: it keeps the typing and moves on; the grid keeps the focus.
  QTest::keyClick(editor, Qt::Key_Down);
  EXPECT_FALSE(form.grid.editing());
  EXPECT_EQ(form.grid.cell(0, 1), "お正月!");
  EXPECT_EQ(g->editor(), nullptr);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), g);
  EXPECT_EQ(form.grid.current(), (GridCell{0, 2}));

  // Typing on the grid opens the editor with the character; Enter keeps it.
  QTest::keyClick(g, '7');
  ASSERT_NE(g->editor(), nullptr);
  EXPECT_EQ(g->editor()->text(), "7");
  QTest::keyClicks(g->editor(), "/7");
  QTest::keyClick(g->editor(), Qt::Key_Return);
  EXPECT_EQ(form.grid.cell(0, 2), "7/7");
  EXPECT_EQ(g->editor(), nullptr);

  // Escape drops the typing.
  QTest::keyClick(g, Qt::Key_F2);
  QTest::keyClicks(g->editor(), "x");
  QTest::keyClick(g->editor(), Qt::Key_Escape);
  EXPECT_EQ(form.grid.cell(0, 2), "7/7");
  EXPECT_EQ(g->editor(), nullptr);

  // A second press on the selected cell opens it; the model may end the edit
  // itself, as "OK" does.
  QTest::mouseClick(g, Qt::LeftButton, {}, at(1, 2));
  QTest::mouseClick(g, Qt::LeftButton, {}, at(1, 2));
  ASSERT_NE(g->editor(), nullptr);
  EXPECT_EQ(g->editor()->geometry(), qrect(form.grid.editor_rect()));
  EXPECT_EQ(g->editor()->text(), "12/20");
  QTest::keyClicks(g->editor(), "5");
  form.grid.end_edit(true);
  EXPECT_EQ(form.grid.cell(1, 2), "12/205");
  EXPECT_EQ(g->editor(), nullptr);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(g->findChild<QLineEdit*>(), nullptr);
}

TEST_F(GridOnQt, TheWheelAndTheScrollBarScrollTheModel) {
  platform_qt::StringGridWidget* g = shown();
  ASSERT_EQ(form.grid.top_row(), 1);
  const QPoint cell = at(0, 1);
  auto wheel = [&](int units) {
    QWheelEvent e(cell, g->mapToGlobal(cell), {}, {0, units}, Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(g, &e);
  };
  wheel(-120);
  EXPECT_EQ(form.grid.top_row(), 2);
  // Half notches add up.
  wheel(-60);
  EXPECT_EQ(form.grid.top_row(), 2);
  wheel(-60);
  EXPECT_EQ(form.grid.top_row(), 3);
  wheel(240);
  EXPECT_EQ(form.grid.top_row(), 1);

  const Rect down = form.grid.scroll_bar().down;
  QTest::mouseClick(g, Qt::LeftButton, {}, {down.left + 8, down.top + 8});
  EXPECT_EQ(form.grid.top_row(), 2);
  EXPECT_EQ(form.grid.current(), (GridCell{0, 1}));  // scrolling moves no selection
}

TEST_F(GridOnQt, ScreenReadersReadEveryCellOfTheTable) {
  form.grid.set_cell(0, 6, "旅行");  // scrolled out of sight
  platform_qt::StringGridWidget* g = shown();
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(g);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->role(), QAccessible::Table);
  EXPECT_EQ(table->text(QAccessible::Description), "Grid1");
  QAccessibleTableInterface* cells = table->tableInterface();
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->rowCount(), 7);
  EXPECT_EQ(cells->columnCount(), 2);
  EXPECT_EQ(table->childCount(), 14);
  const struct {
    int row, col;
    const char* name;
    bool selected, shown;
    QAccessible::Role role;
  } cases[] = {{0, 1, "月/日", false, true, QAccessible::ColumnHeader},
               {1, 0, "お正月", true, true, QAccessible::Cell},
               {2, 1, "12/20", false, true, QAccessible::Cell},
               {6, 0, "旅行", false, false, QAccessible::Cell}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QAccessibleInterface* cell = cells->cellAt(c.row, c.col);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), c.role);
    EXPECT_EQ(cell->text(QAccessible::Name), QString::fromUtf8(c.name));
    // A cell names its column's header; a header names none.
    QAccessibleTableCellInterface* as_cell = cell->tableCellInterface();
    ASSERT_NE(as_cell, nullptr);
    const QList<QAccessibleInterface*> headers = as_cell->columnHeaderCells();
    if (c.role == QAccessible::ColumnHeader) {
      EXPECT_TRUE(headers.isEmpty());
    } else {
      ASSERT_EQ(headers.size(), 1);
      EXPECT_EQ(headers[0], cells->cellAt(0, c.col));
    }
    EXPECT_EQ(cell->state().selected, c.selected);
    EXPECT_EQ(cell->state().invisible, !c.shown);
    EXPECT_EQ(table->indexOfChild(cell), c.row * 2 + c.col);
    EXPECT_EQ(table->child(c.row * 2 + c.col), cell);
  }
  form.grid.set_cell(1, 6, "5/5");
  EXPECT_EQ(cells->cellAt(6, 1)->text(QAccessible::Name), "5/5");
}

}  // namespace
