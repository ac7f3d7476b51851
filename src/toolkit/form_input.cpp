// What raw mouse and key input means for a form: targets, capture, clicks, menus, tab order, keys.

#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/menu.h"

namespace toolkit {

namespace {

unsigned bit(MouseButton b) {
  return 1u << static_cast<unsigned>(b);
}

MouseEvent event_in(const Control* c, MouseButton b, Point at, unsigned modifiers) {
  if (!c) return {b, at.x, at.y, modifiers};
  return {b, at.x - c->left(), at.y - c->top(), modifiers};
}

}  // namespace

Control* Form::control_at(Point at) const {
  // Later controls lie above earlier ones.
  // Reverse iterators rather than views::reverse: Debian's clang 14 cannot
  // compile libstdc++ 12's range views, and the fuzz build uses clang.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
    if (Control* c = *it; c->visible() && c->enabled() && c->bounds().contains(at)) return c;
  return nullptr;
}

void Form::set_hot(Control* c) {
  if (c == hot_) return;
  Control* old = hot_;
  hot_ = c;
  if (old) old->look_changed();
  if (hot_) hot_->look_changed();
}

void Form::set_capture_inside(bool inside) {
  if (inside == capture_inside_) return;
  capture_inside_ = inside;
  if (capture_ && left_down_) capture_->look_changed();
}

void Form::end_mouse_capture() {
  Control* was = captured_ && left_down_ ? capture_ : nullptr;
  captured_ = false;
  capture_ = nullptr;
  buttons_down_ = 0;
  left_down_ = false;
  capture_inside_ = false;
  if (was) was->look_changed();
}

void Form::set_focus_by_keyboard(bool v) {
  if (v == focus_by_keyboard_) return;
  focus_by_keyboard_ = v;
  if (focused_ && focused_->is_button()) focused_->look_changed();
}

void Form::mouse_press(MouseButton button, Point at, unsigned modifiers) {
  // The mouse works as it always did: no focus mark is left behind.
  set_focus_by_keyboard(false);
  Control* target = control_at(at);
  // A second button while one is down stays with the first one's target.
  if (captured_ && buttons_down_ != 0) target = capture_;
  buttons_down_ |= bit(button);
  captured_ = true;
  capture_ = target;
  capture_inside_ = !target || target->bounds().contains(at);
  const MouseEvent e = event_in(target, button, at, modifiers);
  if (target) target->mouse_pressed(e);
  if (button == MouseButton::Left) {
    left_down_ = true;
    if (target) target->look_changed();
    if (target && target->takes_focus_on_press()) set_focused(target);
  }
  if (target) {
    if (target->on_mouse_down) target->on_mouse_down(e);
  } else if (on_mouse_down) {
    on_mouse_down(e);
  }
}

void Form::mouse_release(MouseButton button, Point at, unsigned modifiers) {
  Control* target = captured_ ? capture_ : control_at(at);
  const bool was_left_press = captured_ && left_down_ && button == MouseButton::Left;
  captured_ = false;
  capture_ = nullptr;
  buttons_down_ &= ~bit(button);
  if (button == MouseButton::Left) left_down_ = false;
  if (target && was_left_press) target->look_changed();
  const MouseEvent e = event_in(target, button, at, modifiers);
  if (target) target->mouse_released(e);
  // The click comes before the up event, and only for a press and release
  // over the same enabled control.
  if (target && was_left_press && target->bounds().contains(at) && target->enabled())
    target->user_click();
  if (target) {
    if (target->on_mouse_up) target->on_mouse_up(e);
  } else if (on_mouse_up) {
    on_mouse_up(e);
  }
  if (button == MouseButton::Right && popup_menu) popup_menu->popup({left_ + at.x, top_ + at.y});
  set_hot(control_at(at));
}

void Form::mouse_move(Point at, unsigned modifiers) {
  Control* under = control_at(at);
  set_hot(captured_ ? (capture_ && capture_->bounds().contains(at) ? capture_ : nullptr) : under);
  // While a button is down, moves belong to the control that took the press.
  Control* target = captured_ ? capture_ : under;
  if (captured_ && capture_) set_capture_inside(capture_->bounds().contains(at));
  const MouseEvent e = event_in(target, MouseButton::Left, at, modifiers);
  if (captured_ && capture_ && left_down_) capture_->mouse_dragged({e.x, e.y});
  if (target) {
    if (target->on_mouse_move) target->on_mouse_move(e.x, e.y);
  } else if (on_mouse_move) {
    on_mouse_move(at.x, at.y);
  }
}

void Form::mouse_leave() {
  if (!captured_) set_hot(nullptr);
}

void Form::mouse_wheel(Point at, int notches) {
  if (Control* c = control_at(at)) c->mouse_wheeled(notches);
}

bool Form::key_down(Key key, unsigned modifiers) {
  if (key == Key::Tab) {
    set_focus_by_keyboard(true);
    focus_next((modifiers & kShift) == 0);
    return true;
  }
  if (key == Key::ContextMenu || (key == Key::F10 && (modifiers & kShift) != 0)) {
    popup_at_focus();
    return true;
  }
  Control* target = focused_;
  const bool usable = target && target->visible() && target->enabled();
  if (usable && target->key_down(key, modifiers)) return true;
  if (usable && key == Key::Enter && target->is_button()) {
    target->click();
    return true;
  }
  if (key == Key::Enter) return key_press(13);
  if (key == Key::Escape) return key_press(27);
  return false;
}

bool Form::key_press(char key) {
  if (key_preview && on_key_press) {
    on_key_press(key);
    if (key == 0) return true;
  }
  // Enter and Escape have had their turn with the control as keys.
  if (key == 13 || key == 27) return false;
  Control* target = focused_;
  if (!target || !target->visible() || !target->enabled()) return false;
  if (key == ' ' && target->is_button()) {
    target->click();
    return true;
  }
  return target->key_typed(key);
}

bool Form::deliver_key_down(Key key, unsigned modifiers) {
  bool used = true;
  app_.deliver([&] { used = key_down(key, modifiers); });
  return used;
}

bool Form::deliver_key_press(unsigned character) {
  if (character < 32 || character > 126) return false;
  bool used = true;
  app_.deliver([&] { used = key_press(static_cast<char>(character)); });
  return used;
}

void Form::popup_at_focus() {
  if (!popup_menu) return;
  Point at{left_, top_};
  if (const Control* c = focused_; c && c->visible()) {
    at = {left_ + c->left() + c->width() / 2, top_ + c->top() + c->height() / 2};
  }
  popup_menu->popup(at);
}

void Form::activated() {
  notify(Prop::Focus);
}

bool Form::focus_next(bool forward) {
  // The buttons come after the fields, each part in creation order.
  std::vector<Control*> order;
  for (Control* c : controls_)
    if (!c->is_button()) order.push_back(c);
  for (Control* c : controls_)
    if (c->is_button()) order.push_back(c);
  const int n = static_cast<int>(order.size());
  if (n == 0) return false;
  int start = -1;
  for (int i = 0; i < n; ++i)
    if (order[static_cast<std::size_t>(i)] == focused_) start = i;
  if (start < 0) start = forward ? n - 1 : 0;
  for (int step = 1; step <= n; ++step) {
    const int i = ((start + (forward ? step : -step)) % n + n) % n;
    Control* c = order[static_cast<std::size_t>(i)];
    if (c->is_tab_stop() && c->visible() && c->enabled()) {
      set_focused(c);
      return true;
    }
  }
  return false;
}

}  // namespace toolkit
