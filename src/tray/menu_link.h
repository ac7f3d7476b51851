// A reference to a popup menu that the menu clears when it goes away.
#pragma once

#include "toolkit/menu.h"

namespace tray {

// Holds a menu without owning it. The menu's release notice empties the link;
// a link that goes away first withdraws its notice. Either may die first.
class MenuLink {
 public:
  MenuLink() = default;
  ~MenuLink() { reset(nullptr); }
  MenuLink(const MenuLink&) = delete;
  MenuLink& operator=(const MenuLink&) = delete;

  toolkit::PopupMenu* get() const { return menu_; }
  void reset(toolkit::PopupMenu* menu);

 private:
  toolkit::PopupMenu* menu_ = nullptr;
  toolkit::PopupMenu::NoticeId notice_ = 0;
};

}  // namespace tray
