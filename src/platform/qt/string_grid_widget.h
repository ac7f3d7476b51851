// The string grid on Qt: the model's pixels and texts, and a native editor where the model says.
#pragma once

#include <QWidget>

#include "toolkit/bitmap.h"
#include "toolkit/string_grid.h"

class QLineEdit;

namespace platform_qt {

class FormWindow;

// Paints what draw_string_grid() gives and sets its texts in the program's
// font. While the model edits a cell, a frameless QLineEdit sits over
// editor_rect(): its typing goes to the model as it happens and its keys go
// through the form first, so the model ends the edit and this widget only
// follows. The widget's own mouse and keys reach the form through the
// control's binding, like a native field's.
class StringGridWidget : public QWidget {
 public:
  StringGridWidget(toolkit::StringGrid& grid, FormWindow& window);

  // Follows the model after any change: tooltip, the editor, the pixels.
  void sync();
  toolkit::StringGrid& grid() const { return grid_; }
  // The open editor, or nullptr.
  QLineEdit* editor() const { return editor_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The binding forwarded these to the form; none goes on to the window.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void open_editor();
  void close_editor();

  toolkit::StringGrid& grid_;
  FormWindow& window_;
  toolkit::Bitmap pixels_;
  QLineEdit* editor_ = nullptr;
  toolkit::GridCell announced_{-1, -1};  // the current cell a reader was told of
};

}  // namespace platform_qt
