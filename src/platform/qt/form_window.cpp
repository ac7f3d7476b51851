// A frameless top-level window showing one model form and forwarding its raw input.
#include "platform/qt/form_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "platform/qt/accessible_controls.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/window_system.h"
#include "platform/qt/x11_taskbar.h"
#include "toolkit/application.h"

namespace platform_qt {

FormWindow::FormWindow(toolkit::Form& form, QtDesktop& desktop)
    : QWidget(nullptr), form_(form), desktop_(desktop) {
  describe_window(*this, form);
  setWindowTitle(QString::fromStdString(form.caption()));
  setMouseTracking(true);
  setFont(program_font(form.font));
  apply_window_flags();
  for (toolkit::Control* c : form.controls()) widgets_[c] = make_control_widget(*c, *this);
  form.bind_form_view(this);
  sync_bounds();
  changed(toolkit::Prop::Focus);
  sync_visible();
}

FormWindow::~FormWindow() {
  form_.bind_form_view(nullptr);
}

QWidget* FormWindow::widget_of(const toolkit::Control* control) const {
  auto it = widgets_.find(control);
  return it == widgets_.end() ? nullptr : it->second;
}

void FormWindow::apply_window_flags() {
  Qt::WindowFlags flags = Qt::FramelessWindowHint;
  // A tool window gets no taskbar button from the window manager.
  flags |= desktop_.taskbar_button_visible() ? Qt::Window : Qt::Tool;
  if (form_.stay_on_top()) flags |= Qt::WindowStaysOnTopHint;
  if (windowHandle() && isVisible()) {
    windowHandle()->setFlags(flags);  // keeps the window mapped
  } else {
    setWindowFlags(flags);
  }
  // Taskbars list utility windows that have no parent, so say it outright.
  set_skip_taskbar(*this, !desktop_.taskbar_button_visible());
  note_window_system_limits(form_, desktop_);
}

void FormWindow::changed(toolkit::Prop what) {
  switch (what) {
    case toolkit::Prop::Bounds:
      sync_bounds();
      break;
    case toolkit::Prop::Visible:
      sync_visible();
      break;
    case toolkit::Prop::Caption:
      setWindowTitle(QString::fromStdString(form_.caption()));
      break;
    case toolkit::Prop::Color:
      update();
      break;
    case toolkit::Prop::Font:
      setFont(program_font(form_.font));
      break;
    case toolkit::Prop::StayOnTop:
      apply_window_flags();
      break;
    case toolkit::Prop::Focus:
      if (QWidget* w = widget_of(form_.focused())) w->setFocus(Qt::OtherFocusReason);
      break;
    default:
      break;
  }
}

void FormWindow::sync_bounds() {
  if (syncing_) return;
  const auto b = form_.bounds();
  setFixedSize(b.width, b.height);
  move(b.left, b.top);
}

void FormWindow::sync_visible() {
  if (form_.visible() == isVisible()) return;
  if (form_.visible()) {
    show();
    if (QWidget* w = widget_of(form_.focused())) w->setFocus(Qt::OtherFocusReason);
  } else {
    hide();
  }
}

void FormWindow::start_system_move() {
  if (windowHandle() && windowHandle()->startSystemMove()) return;
  manual_moving_ = true;
  move_offset_ = last_press_global_ - pos();
}

void FormWindow::forward_mouse(QWidget* source, QMouseEvent* event) {
  const QPoint global = event->globalPosition().toPoint();
  if (event->type() == QEvent::MouseButtonPress) {
    // Qt can hold a stale place for a shown frameless window (a reparenting
    // window manager reports it relative to its frame). A press tells where
    // the window really is; the model (a roll-up keeps the top-left) and a
    // window manager's move started from here both need that.
    last_press_global_ = global;
    const QPoint actual = global - source->mapTo(this, event->position().toPoint());
    if (actual != pos()) move(actual);
  }
  if (manual_moving_) {
    if (event->type() == QEvent::MouseMove) {
      move(global - move_offset_);
      return;
    }
    if (event->type() == QEvent::MouseButtonRelease) manual_moving_ = false;
  }
  const toolkit::Point at = model_point(source->mapTo(this, event->position().toPoint()));
  const toolkit::MouseButton button = model_button(event->button());
  const unsigned modifiers = model_modifiers(event->modifiers());
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:  // a double press is just a press
      deliver([&] { form_.mouse_press(button, at, modifiers); });
      break;
    case QEvent::MouseButtonRelease:
      deliver([&] { form_.mouse_release(button, at, modifiers); });
      break;
    case QEvent::MouseMove:
      deliver([&] { form_.mouse_move(at, modifiers); });
      break;
    default:
      break;
  }
}

bool FormWindow::forward_key(QKeyEvent* event) {
  char key = 0;
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
    key = 13;
  else if (event->text().size() == 1 && event->text()[0].unicode() < 128)
    key = static_cast<char>(event->text()[0].unicode());
  if (key == 0) return true;
  bool pass_on = true;
  deliver([&] { pass_on = form_.key_press(key); });
  return pass_on;
}

void FormWindow::deliver(const std::function<void()>& event) {
  form_.application().deliver(event);
}

void FormWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), qcolor(form_.color()));
}

void FormWindow::leaveEvent(QEvent*) {
  deliver([&] { form_.mouse_leave(); });
}

void FormWindow::moveEvent(QMoveEvent*) {
  // Where the window system never says where the window is, Qt reports 0,0;
  // the model keeps its place, so the saved place is not lost.
  if (!window_system_abilities(QGuiApplication::platformName()).reports_position) return;
  syncing_ = true;
  form_.update_bounds_from_view({x(), y(), form_.width(), form_.height()});
  syncing_ = false;
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // The model decides: a close request runs the form's close path.
  event->ignore();
  deliver([this] { form_.close(); });
}

}  // namespace platform_qt
