// The Qt window of one model form, with one widget per control.
#pragma once

#include <QPoint>
#include <QWidget>
#include <map>
#include <memory>

#include "toolkit/form.h"

namespace qtfe {

class QtDesktop;

class FormWindow : public QWidget, public toolkit::FormView {
  Q_OBJECT
 public:
  FormWindow(toolkit::Form& form, QtDesktop& desktop);
  ~FormWindow() override;

  toolkit::Form& form() const { return form_; }
  QWidget* widget_of(const toolkit::Control* control) const;

  // toolkit::FormView
  void changed(toolkit::Prop what) override;
  void start_system_move() override;

  // Manual move where the window manager refuses a system move.
  bool manual_moving() const { return manual_moving_; }
  void manual_move_to(QPoint global);
  void end_manual_move() { manual_moving_ = false; }

  // A right-button release anywhere over the window opens the form's menu.
  void open_popup_menu(QPoint global);
  // Delivers an event through the application (errors go to the error box).
  void deliver(const std::function<void()>& event);
  // Keys seen by the form before its controls.
  void preview_key(QKeyEvent* event);
  void apply_window_flags();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void sync_bounds();
  void sync_visible();

  toolkit::Form& form_;
  QtDesktop& desktop_;
  std::map<const toolkit::Control*, QWidget*> widgets_;
  bool manual_moving_ = false;
  QPoint move_offset_;
  bool syncing_ = false;
};

}  // namespace qtfe
