// The Qt table that shows a model string grid: its cells are the grid's cells.
#pragma once

#include <QAbstractItemDelegate>
#include <QPointer>
#include <QTableWidget>

#include "toolkit/string_grid.h"

namespace platform_qt {

class FormWindow;

// Shows the model's cells, sizes and tooltip; typing in a cell's editor goes
// to the model as it happens, so the model always knows the text being edited
// and can end the edit itself (then this table closes its editor).
class StringGridWidget : public QTableWidget {
 public:
  StringGridWidget(toolkit::StringGrid& grid, FormWindow& window);

  // Re-reads everything from the model.
  void sync();

  // For the delegate: the editor whose end the model will report (none once
  // Qt itself is closing it).
  void editor_opened(QWidget* editor) { editor_ = editor; }
  toolkit::StringGrid& grid() const { return grid_; }
  FormWindow& window() const { return window_; }

 protected:
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  toolkit::StringGrid& grid_;
  FormWindow& window_;
  QPointer<QWidget> editor_;
  bool closing_ = false;
};

}  // namespace platform_qt
