// Window creation for model forms, menu presentation and quitting.
#include "platform/qt/frontend.h"

#include <QCoreApplication>
#include <QMenu>

#include "platform/qt/control_widgets.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_services.h"
#include "toolkit/form.h"
#include "toolkit/menu.h"

namespace platform_qt {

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
}

void Frontend::bind_forms() {
  for (toolkit::Form* form : app_.forms()) {
    if (window_of(form)) continue;
    windows_.push_back(std::make_unique<FormWindow>(*form, desktop_));
    if (toolkit::PopupMenu* menu = form->popup_menu)
      menu->presenter = [this, menu](toolkit::Point p) { present_menu(*menu, {p.x, p.y}); };
  }
}

FormWindow* Frontend::window_of(const toolkit::Form* form) const {
  for (auto& w : windows_)
    if (&w->form() == form) return w.get();
  return nullptr;
}

void Frontend::present_menu(toolkit::PopupMenu& menu, QPoint global) {
  QMenu qmenu;
  qmenu.setObjectName(QString::fromStdString(menu.name()));
  for (toolkit::MenuItem* item : menu.items()) {
    if (!item->visible()) continue;
    QAction* action = qmenu.addAction(QString::fromStdString(item->caption()));
    action->setObjectName(QString::fromStdString(item->name()));
    action->setCheckable(item->checked());
    action->setChecked(item->checked());
    QObject::connect(action, &QAction::triggered,
                     [this, item] { app_.deliver([item] { item->click(); }); });
  }
  qmenu.exec(global);
}

}  // namespace platform_qt
