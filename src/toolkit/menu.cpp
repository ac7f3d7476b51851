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
  // One at a time from the live list: a notice may withdraw others.
  while (!release_notices_.empty()) {
    Handler notice = std::move(release_notices_.front().second);
    release_notices_.erase(release_notices_.begin());
    if (notice) notice();
  }
}

PopupMenu::NoticeId PopupMenu::add_release_notice(Handler notice) {
  const NoticeId id = next_notice_++;
  release_notices_.emplace_back(id, std::move(notice));
  return id;
}

void PopupMenu::remove_release_notice(NoticeId id) {
  std::erase_if(release_notices_, [id](const auto& entry) { return entry.first == id; });
}

void PopupMenu::popup(Point screen) {
  if (presenter) presenter(screen);
}

}  // namespace toolkit
