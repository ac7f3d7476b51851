// A frameless top-level window showing one model form and forwarding its raw input.
#include "platform/qt/form_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>
#include <QWheelEvent>
#include <QWindow>

#include "platform/qt/accessible_controls.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/program_font.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/window_system.h"
#include "platform/qt/x11_taskbar.h"
#include "platform/qt/x11_window_origin.h"
#include "toolkit/application.h"

namespace platform_qt {

FormWindow::FormWindow(toolkit::Form& form, QtDesktop& desktop, FormWindow* owner)
    : QWidget(nullptr), form_(form), desktop_(desktop), owner_(owner) {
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
  // Taskbars list utility windows that have no parent, so say it outright;
  // a hidden window gets it at its next show.
  if (isVisible()) request_skip_taskbar(*this, !desktop_.taskbar_button_visible());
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
      apply_focus();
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
    // As a window shown on Windows is: the keyboard goes to it at once.
    activateWindow();
    // Once mapped, the states are the window manager's: ask it as well, in
    // case it took the window on without reading them.
    request_skip_taskbar(*this, !desktop_.taskbar_button_visible());
    apply_focus();
  } else {
    const bool was_active = isActiveWindow();
    hide();
    // Windows gives the keyboard back to another window of the program; an
    // X window manager may give it to none, and the keyboard's user is lost.
    const toolkit::Form* main = form_.application().main_form();
    auto* main_window = main && main != &form_ ? dynamic_cast<FormWindow*>(main->view()) : nullptr;
    if (was_active && main_window && main_window->isVisible()) main_window->activateWindow();
  }
}

void FormWindow::showEvent(QShowEvent* event) {
  // Before the map: the window manager drops the states at each hide, and
  // the compositor reads the parent when the window's surface is made.
  if (!event->spontaneous()) {
    set_skip_taskbar_before_map(*this, !desktop_.taskbar_button_visible());
    if (owner_ && windowHandle() && owner_->windowHandle())
      windowHandle()->setTransientParent(owner_->windowHandle());
  }
  QWidget::showEvent(event);
}

void FormWindow::refresh_place() {
  if (!isVisible()) return;
  // As at a press: moving to where the window is puts the place in the model.
  if (auto actual = x11_window_origin(*this); actual && *actual != pos()) move(*actual);
}

void FormWindow::apply_focus() {
  // With no focused control the window itself takes the keys, so no field
  // goes on taking typing the model no longer sends it.
  QWidget* w = widget_of(form_.focused());
  (w ? w : this)->setFocus(Qt::OtherFocusReason);
}

void FormWindow::announce(const std::string& text) {
  // A window in the background talks over the one the user is in.
  if (!isActiveWindow()) return;
  announcer_.announce(QString::fromStdString(text));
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
  if (const std::optional<toolkit::Key> key = model_key(event->key())) {
    unsigned modifiers = model_modifiers(event->modifiers());
    if (event->key() == Qt::Key_Backtab) modifiers |= toolkit::kShift;
    return !form_.deliver_key_down(*key, modifiers);
  }
  const QString text = event->text();
  if (text.size() != 1) return true;
  return !form_.deliver_key_press(text[0].unicode());
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
  // A child with the focus forwarded the key itself and only left it.
  if (QWidget* focus = QApplication::focusWidget(); focus && focus != this) {
    event->ignore();
    return;
  }
  if (forward_key(event)) {
    event->ignore();
  } else {
    event->accept();
  }
}

void FormWindow::forward_wheel(QWidget* source, QWheelEvent* event) {
  event->accept();
  wheel_rest_ += event->angleDelta().y();
  const int notches = wheel_rest_ / 120;
  wheel_rest_ -= notches * 120;
  if (notches == 0) return;
  const toolkit::Point at = model_point(source->mapTo(this, event->position().toPoint()));
  deliver([&] { form_.mouse_wheel(at, notches); });
}

bool FormWindow::event(QEvent* event) {
  const bool done = QWidget::event(event);
  // The model gives its focused field the keyboard focus back.
  if (event->type() == QEvent::WindowActivate) deliver([this] { form_.activated(); });
  return done;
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
