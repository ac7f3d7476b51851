// Cells, sizes and in-place editing of the string grid on a QTableWidget.
#include "platform/qt/string_grid_widget.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include "platform/qt/control_widgets.h"
#include "platform/qt/form_window.h"

namespace platform_qt {

namespace {

// Opens the model's editor with Qt's, forwards each keystroke, and commits
// through the model.
class GridDelegate : public QStyledItemDelegate {
 public:
  explicit GridDelegate(StringGridWidget& table) : QStyledItemDelegate(&table), table_(table) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex& index) const override {
    toolkit::StringGrid& grid = table_.grid();
    bool opened = false;
    table_.window().deliver([&] { opened = grid.begin_edit(index.column(), index.row()); });
    if (!opened) return nullptr;
    auto* line = new QLineEdit(parent);
    line->setFrame(false);
    line->setFont(program_font(grid.font));
    line->setTextMargins(1, 0, 0, 0);
    line->setContentsMargins(0, 0, 0, 0);
    QObject::connect(line, &QLineEdit::textChanged, line, [this, &grid](const QString& text) {
      table_.window().deliver([&] { grid.set_edit_text(text.toStdString()); });
    });
    table_.editor_opened(line);
    return line;
  }

  void setEditorData(QWidget* editor, const QModelIndex&) const override {
    static_cast<QLineEdit*>(editor)->setText(QString::fromStdString(table_.grid().edit_text()));
  }

  void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {
    // Qt closes its editor itself after the commit (and may open the next
    // cell's), so the table must not close it when the model reports the end.
    table_.editor_opened(nullptr);
    table_.window().deliver([&] { table_.grid().end_edit(true); });
  }

  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex&) const override {
    editor->setGeometry(option.rect);
  }

 private:
  StringGridWidget& table_;
};

}  // namespace

StringGridWidget::StringGridWidget(toolkit::StringGrid& grid, FormWindow& window)
    : QTableWidget(&window), grid_(grid), window_(window) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setMinimumSectionSize(1);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  setItemDelegate(new GridDelegate(*this));
  sync();
  // The cursor starts on the first cell that can be edited, not on a header.
  if (grid_.fixed_rows < grid_.row_count()) setCurrentCell(grid_.fixed_rows, 0);
}

void StringGridWidget::sync() {
  setFont(program_font(grid_.font));
  setColumnCount(grid_.col_count());
  setRowCount(grid_.row_count());
  for (int col = 0; col < grid_.col_count(); ++col) setColumnWidth(col, grid_.col_width(col));
  verticalHeader()->setDefaultSectionSize(grid_.row_height());
  for (int row = 0; row < grid_.row_count(); ++row) setRowHeight(row, grid_.row_height());
  setShowGrid(grid_.grid_lines);
  setVerticalScrollBarPolicy(grid_.vertical_scroll_bar ? Qt::ScrollBarAlwaysOn
                                                       : Qt::ScrollBarAlwaysOff);
  setFrameShape(grid_.flat ? QFrame::Box : QFrame::StyledPanel);
  setFrameShadow(grid_.flat ? QFrame::Plain : QFrame::Sunken);
  setLineWidth(1);
  setSelectionMode(grid_.range_select ? QAbstractItemView::ContiguousSelection
                                      : QAbstractItemView::SingleSelection);
  setEditTriggers(grid_.editing_allowed
                      ? QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                      : QAbstractItemView::NoEditTriggers);
  setToolTip(QString::fromStdString(grid_.hint));

  const QColor fixed = palette().color(
      grid_.fixed_color == toolkit::FixedCellColor::TooltipBackground ? QPalette::ToolTipBase
                                                                      : QPalette::Button);
  for (int row = 0; row < grid_.row_count(); ++row) {
    for (int col = 0; col < grid_.col_count(); ++col) {
      QTableWidgetItem* cell = item(row, col);
      if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, col, cell);
      }
      const QString text = QString::fromStdString(grid_.cell(col, row));
      if (cell->text() != text) cell->setText(text);
      const bool is_fixed = row < grid_.fixed_rows;
      Qt::ItemFlags flags = Qt::ItemIsEnabled;
      if (!is_fixed) flags |= Qt::ItemIsSelectable;
      if (!is_fixed && grid_.editing_allowed) flags |= Qt::ItemIsEditable;
      if (cell->flags() != flags) cell->setFlags(flags);
      if (is_fixed) cell->setBackground(fixed);
    }
  }

  // The model ended the edit itself (for example "OK" was pressed while a
  // cell was open): close Qt's editor without committing it again.
  if (!grid_.editing() && editor_ && !closing_) {
    QWidget* open = editor_;
    editor_ = nullptr;
    QTableWidget::closeEditor(open, QAbstractItemDelegate::NoHint);
  }
}

void StringGridWidget::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  closing_ = true;
  // Escape, or focus leaving without a commit: the model drops the typing.
  if (grid_.editing()) window_.deliver([this] { grid_.end_edit(false); });
  closing_ = false;
  editor_ = nullptr;
  QTableWidget::closeEditor(editor, hint);
}

}  // namespace platform_qt
