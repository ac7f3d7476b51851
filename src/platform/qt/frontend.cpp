// Window creation for model forms, menu presentation and quitting.
#include "platform/qt/frontend.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QWindow>

#include "platform/qt/accessible_controls.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/window_system.h"
#include "toolkit/form.h"
#include "toolkit/menu.h"

namespace platform_qt {

// Stands in for the window of a hidden form and makes it when the form
// is first shown.
class Frontend::PendingWindow : public toolkit::FormView {
 public:
  PendingWindow(Frontend& frontend, toolkit::Form& form) : frontend_(frontend), form_(form) {
    form_.bind_form_view(this);
  }
  ~PendingWindow() override {
    if (form_.view() == this) form_.bind_form_view(nullptr);
  }
  void changed(toolkit::Prop what) override {
    if (what == toolkit::Prop::Visible && form_.visible()) frontend_.make_window(form_);
  }
  void start_system_move() override {}

 private:
  Frontend& frontend_;
  toolkit::Form& form_;
};

Frontend::Frontend(toolkit::Application& app, QtDesktop& desktop) : app_(app), desktop_(desktop) {
  // exit() rather than quit(): quit() first asks every window to close, and
  // the form windows leave closing to the model.
  app_.on_terminate = [] { QCoreApplication::exit(0); };
  desktop_.on_taskbar_change = [this](bool) {
    for (auto& w : windows_) w->apply_window_flags();
  };
}

Frontend::~Frontend() {
  app_.on_terminate = nullptr;
  desktop_.on_taskbar_change = nullptr;
  windows_.clear();
  pending_.clear();
}

void Frontend::bind_forms() {
  for (toolkit::Form* form : app_.forms()) {
    if (form->view()) continue;
    if (form->visible())
      make_window(*form);
    else
      pending_.push_back(std::make_unique<PendingWindow>(*this, *form));
    if (toolkit::PopupMenu* menu = form->popup_menu)
      menu->presenter = [this, menu, form](toolkit::Point p) {
        present_menu(*menu, *form, {p.x, p.y});
      };
  }
}

void Frontend::refresh_places() {
  for (auto& w : windows_) w->refresh_place();
}

FormWindow& Frontend::make_window(toolkit::Form& form) {
  // The window binds itself to the form in place of the stand-in, which
  // stays until the end: it may be the caller.
  // Where the program cannot place its windows, a dialog's parent lets the
  // compositor put it by the main window.
  FormWindow* owner = nullptr;
  if (&form != app_.main_form() &&
      !window_system_abilities(QGuiApplication::platformName()).reports_position)
    owner = find_window(app_.main_form());
  windows_.push_back(std::make_unique<FormWindow>(form, desktop_, owner));
  return *windows_.back();
}

FormWindow* Frontend::find_window(const toolkit::Form* form) const {
  for (auto& w : windows_)
    if (&w->form() == form) return w.get();
  return nullptr;
}

FormWindow* Frontend::window_of(const toolkit::Form* form) {
  if (FormWindow* w = find_window(form)) return w;
  for (toolkit::Form* f : app_.forms())
    if (f == form) return &make_window(*f);
  return nullptr;
}

void Frontend::present_menu(toolkit::PopupMenu& menu, const toolkit::Form& form, QPoint screen) {
  // The clicked window is the menu's parent: a Wayland compositor places a
  // popup relative to its parent's surface, from the point in that window.
  FormWindow* window = find_window(&form);
  QMenu qmenu(window);
  describe_menu(qmenu, menu);
  for (toolkit::MenuItem* item : menu.items()) {
    if (!item->visible()) continue;
    QAction* action = qmenu.addAction(QString::fromStdString(item->caption()));
    describe_menu_item(*action, *item, MenuLook::Marks);
    QObject::connect(action, &QAction::triggered,
                     [this, item] { app_.deliver([item] { item->click(); }); });
  }
  QPoint at = screen;
  // Where the program does not know where its windows are, the model's
  // screen point is the stored place plus the click; only the click is true.
  if (window && !window_system_abilities(QGuiApplication::platformName()).reports_position)
    at = window->mapToGlobal(screen - QPoint(form.bounds().left, form.bounds().top));
  qmenu.exec(at);
}

}  // namespace platform_qt
