// The string grid's table for screen readers: cells described by the model, read on demand.
#include "platform/qt/accessible_grid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <vector>

#include "platform/qt/accessible_controls.h"
#include "toolkit/accessible.h"

namespace platform_qt {
namespace {

// Presents the string grid's model to Qt's accessibility layer as a table. describe_grid leaves
// the model's address in a property on the widget, and grid_factory reads it back when Qt asks for
// the widget's interface and builds the table. The table creates a cell interface the first time
// one is asked for, keeps its id and deletes it in its own destructor. Cells store only their
// table and position, so each query reads the model as it is then. The model is borrowed
// throughout and must outlive the table.
constexpr char kGridProperty[] = "twModelGrid";

// Gives null for a null object or one without the property, which is how grid_factory tells other
// widgets apart. The pointer went in as void* made from a toolkit::StringGrid*, so it has to come
// out as exactly that type.
toolkit::StringGrid* grid_of(QObject* object) {
  const QVariant v = object ? object->property(kGridProperty) : QVariant();
  return v.isValid() ? static_cast<toolkit::StringGrid*>(v.value<void*>()) : nullptr;
}

class GridAccessible;

// One cell. The cache owns it; its table deletes it.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  CellAccessible(GridAccessible& table, int col, int row) : table_(table), col_(col), row_(row) {}

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return qt_role(description().role); }
  QAccessible::State state() const override;
  // The static_cast matters: the table cell interface is a second base at its own address, and a
  // plain `this` turned into void* would point at the wrong part of the object.
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface
               ? static_cast<QAccessibleTableCellInterface*>(this)
               : nullptr;
  }

  // QAccessibleTableCellInterface
  bool isSelected() const override;
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return col_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override;

 private:
  toolkit::AccessibleDescription description() const;
  GridAccessible& table_;
  int col_, row_;
};

class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  // One slot per cell, row after row: 4 columns and 3 rows make 12 slots. The size is fixed here,
  // so slot numbers hold only while the model keeps these counts.
  GridAccessible(QWidget* widget, toolkit::StringGrid& grid)
      : QAccessibleWidget(widget, QAccessible::Table),
        grid_(grid),
        cells_(static_cast<std::size_t>(grid.col_count() * grid.row_count()), 0) {}
  ~GridAccessible() override {
    // Slots still 0 were never asked for. Deleting by id also takes the interface out of Qt's
    // cache, so no id is left naming a dead cell.
    for (QAccessible::Id id : cells_)
      if (id) QAccessible::deleteAccessibleInterface(id);
  }

  const toolkit::StringGrid& grid() const { return grid_; }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  int childCount() const override { return static_cast<int>(cells_.size()); }
  // Splits a row-major index: with 4 columns, index 6 is row 1, column 2. The range check comes
  // first, so a table built without columns returns before the division by zero.
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    return cellAt(index / grid_.col_count(), index % grid_.col_count());
  }
  // The inverse of child(): row 1, column 2 of 4 columns gives 6. Comparing the parent rejects
  // cells of another grid, whose positions would otherwise look valid here. The const_cast is
  // there because tableCellInterface() is not a const method.
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* cell =
        child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
    if (!cell || child->parent() != this) return -1;
    return cell->rowIndex() * grid_.col_count() + cell->columnIndex();
  }
  // Qt passes screen coordinates while the model's hit test takes the widget's own, hence the
  // mapping first.
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
    const std::optional<toolkit::GridCell> hit = grid_.cell_at({at.x(), at.y()});
    return hit ? cellAt(hit->row, hit->col) : nullptr;
  }
  // The model has a current cell even when the keyboard is elsewhere, so it counts as focused only
  // while the widget has Qt's focus. CellAccessible::state and announce_current_cell both rely on
  // this test.
  QAccessibleInterface* focusChild() const override {
    if (!widget()->hasFocus()) return nullptr;
    return cellAt(grid_.current().row, grid_.current().col);
  }

  // QAccessibleTableInterface
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  // `id` refers to the slot itself, so registering fills it and later calls return the same
  // object; code that compares cell pointers depends on that. Note the order: this method takes
  // row then column, the cell's constructor column then row.
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
    QAccessible::Id& id = cells_[static_cast<std::size_t>(row * grid_.col_count() + column)];
    if (!id)
      id = QAccessible::registerAccessibleInterface(
          new CellAccessible(*const_cast<GridAccessible*>(this), column, row));
    return QAccessible::accessibleInterface(id);
  }
  int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
  // Goes through cellAt, so each selected cell gets its interface here, even when
  // selectedCellCount only wants the number.
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> cells;
    for (int row = 0; row < rowCount(); ++row)
      for (int col = 0; col < columnCount(); ++col)
        if (grid_.selected(col, row)) cells.append(cellAt(row, col));
    return cells;
  }
  QString columnDescription(int) const override { return {}; }
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
  int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
  int columnCount() const override { return grid_.col_count(); }
  int rowCount() const override { return grid_.row_count(); }
  QList<int> selectedColumns() const override {
    QList<int> cols;
    for (int col = 0; col < columnCount(); ++col)
      if (isColumnSelected(col)) cols.append(col);
    return cols;
  }
  QList<int> selectedRows() const override {
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row)
      if (isRowSelected(row)) rows.append(row);
    return rows;
  }
  bool isColumnSelected(int column) const override {
    // Without this check a grid holding nothing but fixed rows would skip the loop below and
    // report its columns as selected. With 1 fixed row out of 5, rows 1 to 4 decide.
    if (grid_.fixed_rows >= rowCount()) return false;
    for (int row = grid_.fixed_rows; row < rowCount(); ++row)
      if (!grid_.selected(column, row)) return false;
    return true;
  }
  bool isRowSelected(int row) const override {
    for (int col = 0; col < columnCount(); ++col)
      if (!grid_.selected(col, row)) return false;
    return true;
  }
  // The selection is the model's to change, by the user's keys and clicks.
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  toolkit::StringGrid& grid_;
  mutable std::vector<QAccessible::Id> cells_;  // 0 until a reader asks for the cell
};

// A cell has no QObject of its own, so it is valid just as long as its table, which follows the
// widget.
bool CellAccessible::isValid() const {
  return table_.isValid();
}
QWindow* CellAccessible::window() const {
  return table_.window();
}
QAccessibleInterface* CellAccessible::parent() const {
  return &table_;
}
QAccessibleInterface* CellAccessible::table() const {
  return &table_;
}
bool CellAccessible::isSelected() const {
  return table_.grid().selected(col_, row_);
}

toolkit::AccessibleDescription CellAccessible::description() const {
  return toolkit::describe_cell(table_.grid(), col_, row_);
}

QString CellAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Name) return QString::fromStdString(description().name);
  if (t == QAccessible::Value) return QString::fromStdString(description().value);
  return {};
}

// A cell below the fixed rows gets the fixed cells of its own column: with 1 fixed row, the cell
// at row 3, column 2 gets the one at row 0, column 2. A header cell gets an empty list, so it is
// not its own header.
QList<QAccessibleInterface*> CellAccessible::columnHeaderCells() const {
  QList<QAccessibleInterface*> headers;
  const int fixed = table_.grid().fixed_rows;
  if (row_ >= fixed)
    for (int row = 0; row < fixed; ++row) headers.append(table_.cellAt(row, col_));
  return headers;
}

// The model's box is relative to the widget and the table's rectangle is on the screen, so the two
// are added: a table at 100,50 and a box at 20,16 give 120,66. A cell without a box has an empty
// rectangle.
QRect CellAccessible::rect() const {
  const std::optional<toolkit::Rect> box = table_.grid().cell_box(col_, row_);
  if (!box) return {};
  const QRect grid_rect = table_.rect();
  return QRect(grid_rect.left() + box->left, grid_rect.top() + box->top, box->width, box->height);
}

QAccessible::State CellAccessible::state() const {
  const toolkit::AccessibleState model = description().state;
  // The general conversion goes first, since the assignments below overwrite some of its flags
  // with the grid's own reading of them.
  QAccessible::State s = qt_state(model);
  s.selectable = model.focusable;
  s.editable = model.focusable && !model.read_only;
  // The model's focus counts only while the grid's widget has Qt's.
  s.focused = model.focused && table_.focusChild() == this;
  s.offscreen = model.invisible;
  return s;
}

// Qt offers each factory objects of other classes too; null means this one declines and Qt looks
// further.
QAccessibleInterface* grid_factory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  toolkit::StringGrid* grid = grid_of(object);
  return widget && grid ? new GridAccessible(widget, *grid) : nullptr;
}

}  // namespace

void describe_grid(QWidget& widget, toolkit::StringGrid& grid) {
  // Qt asks the factory once per object, at the first accessibility event,
  // so the widget is marked before anything about it changes.
  static const bool installed = [] {
    // Runs on the first call only; for later grids marking the widget is enough, as one factory
    // serves them all.
    QAccessible::installFactory(grid_factory);
    return true;
  }();
  (void)installed;
  widget.setProperty(kGridProperty, QVariant::fromValue(static_cast<void*>(&grid)));
}

// Does nothing unless an assistive client is active. The query builds the table if there is none
// yet, and focusChild gives null without keyboard focus, so a current cell that moves in an
// unfocused grid is not announced. The event names the cell, not the table.
void announce_current_cell(QWidget& widget) {
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&widget);
  QAccessibleInterface* cell = table ? table->focusChild() : nullptr;
  if (!cell) return;
  QAccessibleEvent event(cell, QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

}  // namespace platform_qt
