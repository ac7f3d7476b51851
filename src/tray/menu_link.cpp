// Asking for and withdrawing a menu's release notice.
#include "tray/menu_link.h"

namespace tray {

void MenuLink::reset(toolkit::PopupMenu* menu) {
  if (menu_) menu_->remove_release_notice(notice_);
  menu_ = menu;
  notice_ = 0;
  if (menu_) notice_ = menu_->add_release_notice([this] { menu_ = nullptr; });
}

}  // namespace tray
