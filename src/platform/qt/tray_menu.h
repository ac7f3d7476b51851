// The tray icon's menu for panels: the model's menu mirrored in a QMenu that Qt exports.
#pragma once

#include <QMenu>
#include <functional>
#include <memory>
#include <vector>

#include "toolkit/menu.h"

namespace platform_qt {

// Fills a QMenu that is never shown here with one action per item of a model
// menu, in the menu's order, and keeps them in step: a hidden item's action is
// invisible, a toggle (or a checked item) is checkable with the item's check
// mark. The QMenu is what DBusMenu (dbus_menu.h) exports to a panel
// (com.canonical.dbusmenu), and it tells the panel of each change. A pick in
// the panel runs `pick` with the item; its action then shows the model's check
// mark again, whatever Qt toggled on the way. The actions go when the binding
// or the model menu does.
class TrayMenu {
 public:
  TrayMenu(QMenu& qmenu, toolkit::PopupMenu& menu, std::function<void(toolkit::MenuItem&)> pick);
  ~TrayMenu();
  TrayMenu(const TrayMenu&) = delete;
  TrayMenu& operator=(const TrayMenu&) = delete;

  // The model menu, or null once it went away.
  toolkit::PopupMenu* menu() const { return menu_; }

 private:
  class ItemView;
  // Removes the actions; the items are left alone when they are gone.
  void drop(bool items_alive);

  QMenu& qmenu_;
  toolkit::PopupMenu* menu_;
  toolkit::PopupMenu::NoticeId notice_ = 0;
  std::function<void(toolkit::MenuItem&)> pick_;
  std::vector<std::unique_ptr<ItemView>> views_;
};

}  // namespace platform_qt
