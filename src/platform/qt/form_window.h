// The Qt window of one model form: raw input in, one widget per control out.
#pragma once

#include <QPoint>
#include <QWidget>
#include <map>

#include "platform/qt/accessible_controls.h"
#include "toolkit/form.h"

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace platform_qt {

class QtDesktop;

// Pixel controls are transparent to the mouse, so their input reaches this
// window; native fields forward theirs here too. The form decides what each
// press, release, move, wheel notch and key means, and where the focus goes:
// Qt moves no focus itself, the window applies the model's.
class FormWindow : public QWidget, public toolkit::FormView {
  Q_OBJECT
 public:
  // An owner, where given, is the window's transient parent: a compositor
  // that places windows itself puts it by its owner.
  FormWindow(toolkit::Form& form, QtDesktop& desktop, FormWindow* owner = nullptr);
  ~FormWindow() override;

  toolkit::Form& form() const { return form_; }
  QtDesktop& desktop() const { return desktop_; }
  QWidget* widget_of(const toolkit::Control* control) const;

  // toolkit::FormView
  void changed(toolkit::Prop what) override;
  void start_system_move() override;
  void announce(const std::string& text) override;

  // Raw input from this window or a native field in it (event in `source`).
  // A press of the window manager's own move, where it refuses one, is
  // followed here by moving the window with the mouse.
  void forward_mouse(QWidget* source, QMouseEvent* event);
  // 120 wheel units make a notch; a fine-stepping wheel adds up to notches.
  void forward_wheel(QWidget* source, QWheelEvent* event);
  // A key of the model's set goes to the form as a key, other typed ASCII
  // as a character. False when the form used or swallowed it, so the
  // native field that has the focus must not act on it.
  bool forward_key(QKeyEvent* event);
  // Delivers an event through the application (errors go to the error box).
  void deliver(const std::function<void()>& event);
  void apply_window_flags();
  // Asks the window system where the shown window really is and moves the
  // model there, for a save that no press has brought up to date.
  void refresh_place();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override { forward_mouse(this, event); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { forward_mouse(this, event); }
  void mouseReleaseEvent(QMouseEvent* event) override { forward_mouse(this, event); }
  void mouseMoveEvent(QMouseEvent* event) override { forward_mouse(this, event); }
  void wheelEvent(QWheelEvent* event) override { forward_wheel(this, event); }
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  // Tab belongs to the model's tab order.
  bool focusNextPrevChild(bool) override { return false; }
  void leaveEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void sync_bounds();
  void sync_visible();
  void apply_focus();

  toolkit::Form& form_;
  QtDesktop& desktop_;
  FormWindow* owner_;
  std::map<const toolkit::Control*, QWidget*> widgets_;
  Announcer announcer_{*this};  // readers' live notices
  bool manual_moving_ = false;
  QPoint move_offset_;
  QPoint last_press_global_;  // where the press that may start a move was
  bool syncing_ = false;
  int wheel_rest_ = 0;  // wheel units short of a whole notch
};

}  // namespace platform_qt
