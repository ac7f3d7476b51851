// Popup menus and their items, with check marks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/geometry.h"
#include "toolkit/mouse.h"
#include "toolkit/view.h"

namespace toolkit {

class PopupMenu;

class MenuItem : public Observable {
 public:
  MenuItem(PopupMenu& menu, std::string name, std::string caption, bool visible = true);
  const std::string& name() const { return name_; }
  const std::string& caption() const { return caption_; }
  bool checked() const { return checked_; }
  void set_checked(bool v);
  bool visible() const { return visible_; }
  void set_visible(bool v);
  // The item is an option turned on and off, its check mark the state: a
  // panel that lists the menu shows it as a toggle, checked or not.
  bool toggle() const { return toggle_; }
  void set_toggle(bool v) { toggle_ = v; }
  // Runs the item's handler, as choosing it does.
  void click();
  Handler on_click;

 private:
  PopupMenu& menu_;
  std::string name_;
  std::string caption_;
  bool checked_ = false;
  bool visible_;
  bool toggle_ = false;
};

class PopupMenu : public Observable {
 public:
  explicit PopupMenu(std::string name) : name_(std::move(name)) {}
  ~PopupMenu();
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<MenuItem*>& items() const { return items_; }
  // Opens the menu at a screen position; the front-end sets `presenter`.
  void popup(Point screen);
  std::function<void(Point)> presenter;

  // A holder asks to be told when the menu goes away, so it can drop its
  // reference; a holder that goes away first withdraws its ask.
  using NoticeId = std::uint64_t;
  NoticeId add_release_notice(Handler notice);
  void remove_release_notice(NoticeId id);

 private:
  friend class MenuItem;
  std::string name_;
  std::vector<MenuItem*> items_;
  std::vector<std::pair<NoticeId, Handler>> release_notices_;
  NoticeId next_notice_ = 1;
};

}  // namespace toolkit
