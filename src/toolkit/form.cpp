// Form geometry, visibility and the create/show/close event order.
#include "toolkit/form.h"

#include <algorithm>

#include "toolkit/application.h"

namespace toolkit {

Form::Form(Application& app, std::string name) : app_(app), name_(std::move(name)) {
  app_.add_form(this);
}

Form::~Form() {
  app_.remove_form(this);
}

void Form::set_caption(std::string caption) {
  assign(caption_, std::move(caption), Prop::Caption);
}

void Form::set_bounds(const Rect& r) {
  if (r == bounds()) return;
  left_ = r.left, top_ = r.top, width_ = r.width, height_ = r.height;
  notify(Prop::Bounds);
}

void Form::set_color(ColorValue c) {
  assign(color_, std::move(c), Prop::Color);
}

void Form::set_stay_on_top(bool v) {
  assign(stay_on_top_, std::move(v), Prop::StayOnTop);
}

void Form::show() {
  if (visible_) return;
  visible_ = true;
  notify(Prop::Visible);
  if (on_show) on_show();
  // The focused field is entered anew, after on_show has loaded its text.
  if (focused_) focused_->focus_entered(false);
}

void Form::hide() {
  if (!visible_) return;
  visible_ = false;
  notify(Prop::Visible);
}

void Form::close() {
  bool can_close = true;
  if (on_close_query) on_close_query(can_close);
  if (!can_close) return;
  CloseAction action = CloseAction::Hide;
  if (on_close) on_close(action);
  if (action == CloseAction::None) return;
  if (app_.main_form() == this) {
    app_.terminate();
  } else {
    hide();
  }
}

void Form::create() {
  if (on_create) on_create();
}

Control* Form::find(std::string_view name) const {
  for (Control* c : controls_)
    if (c->name() == name) return c;
  return nullptr;
}

void Form::set_focused(Control* c) {
  if (c == focused_) return;
  // The control that loses the focus finishes what it had open first.
  Control* old = focused_;
  if (old) old->focus_leaving();
  focused_ = c;
  notify(Prop::Focus);
  // A button's face shows whether it holds the focus.
  if (old && old->is_button()) old->look_changed();
  if (focused_ && focused_->is_button()) focused_->look_changed();
  if (focused_) focused_->focus_entered(left_down_);
}

void Form::remove_control(Control* c) {
  std::erase(controls_, c);
  if (focused_ == c) focused_ = nullptr;
  if (capture_ == c) capture_ = nullptr;
  if (hot_ == c) hot_ = nullptr;
}

void Form::start_system_move() {
  if (form_view_) form_view_->start_system_move();
  // The window manager (or the view's own fallback) has the mouse now; its
  // release will not come back as the end of this press.
  end_mouse_capture();
}

}  // namespace toolkit
