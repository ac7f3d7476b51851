// Menu item state and popping a menu up through its presenter.
#include "toolkit/menu.h"

namespace toolkit {

MenuItem::MenuItem(PopupMenu& menu, std::string name, std::string caption, bool visible)
    : menu_(menu), name_(std::move(name)), caption_(std::move(caption)), visible_(visible) {
  menu_.items_.push_back(this);
}

void MenuItem::set_checked(bool v) {
  assign(checked_, std::move(v), Prop::Checked);
}

void MenuItem::set_visible(bool v) {
  assign(visible_, std::move(v), Prop::Visible);
}

void MenuItem::click() {
  if (on_click) on_click();
}

PopupMenu::~PopupMenu() {
  for (auto& notice : release_notices)
    if (notice) notice();
}

void PopupMenu::popup(Point screen) {
  if (presenter) presenter(screen);
}

}  // namespace toolkit
