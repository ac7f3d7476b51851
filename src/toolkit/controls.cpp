// Property setters of the concrete controls and the speed-button group rules.
#include "toolkit/controls.h"

#include "toolkit/accessible.h"
#include "toolkit/form.h"

namespace toolkit {

Edit::Edit(Form& owner, std::string name, Rect bounds, std::string text)
    : Control(owner, std::move(name), bounds), text_(std::move(text)) {}

void Edit::set_text(std::string text) {
  if (!assign(text_, std::move(text), Prop::Text)) return;
  // A reader on the focus sink hears the line it reads again as it changes.
  for (const Control* reader : accessible_readers_of(*this))
    if (reader->focused()) owner().announce(text_);
}

Label::Label(Form& owner, std::string name, Rect bounds, std::string caption)
    : Control(owner, std::move(name), bounds), caption_(std::move(caption)) {}

void Label::set_caption(std::string caption) {
  assign(caption_, std::move(caption), Prop::Caption);
}

Image::Image(Form& owner, std::string name, Rect bounds)
    : Control(owner, std::move(name), bounds) {}

void Image::set_picture(const Bitmap& picture) {
  // The caller may pass this control's own picture back, for instance after drawing on canvas();
  // then there is nothing to copy.
  if (&picture != &picture_) picture_ = picture;
  // An empty picture leaves the bounds alone, so the control does not shrink to 0 by 0. The size
  // is set before repaint() tells the view of the new pixels.
  if (auto_size && !picture_.empty())
    set_bounds({left(), top(), picture_.width(), picture_.height()});
  repaint();
}

void Image::set_picture(const Bitmap& picture, const Rect& changed) {
  // With a different size, `changed` cannot describe the difference, so the whole picture is set
  // and marked as changed.
  if (picture.width() != picture_.width() || picture.height() != picture_.height()) {
    set_picture(picture);
    return;
  }
  if (&picture != &picture_) picture_ = picture;
  // Stored before the notice, because a view that reacts to it reads changed_area().
  changed_ = changed;
  notify(Prop::Picture);
}

Button::Button(Form& owner, std::string name, Rect bounds, std::string caption)
    : Control(owner, std::move(name), bounds), caption_(std::move(caption)) {}

void Button::set_caption(std::string caption) {
  assign(caption_, std::move(caption), Prop::Caption);
}

SpeedButton::SpeedButton(Form& owner, std::string name, Rect bounds, int group_index,
                         bool allow_all_up)
    : Control(owner, std::move(name), bounds),
      group_index_(group_index),
      allow_all_up_(allow_all_up) {}

// Puts up the other down buttons of this group on the same form, telling their views but running
// no click handler. Callers must rule out group 0 first, since all plain buttons share that index.
void SpeedButton::release_others() {
  for (Control* c : owner().controls()) {
    if (c == this || c->kind() != ControlKind::SpeedButton) continue;
    auto* other = static_cast<SpeedButton*>(c);
    if (other->group_index_ == group_index_ && other->down_) {
      other->down_ = false;
      other->notify(Prop::Down);
    }
  }
}

void SpeedButton::set_down(bool down) {
  if (group_index_ == 0 || down == down_) return;
  if (!down && !allow_all_up_) return;
  down_ = down;
  // down_ is already true here, so a view told of another button's release never finds the group
  // with none down.
  if (down_) release_others();
  notify(Prop::Down);
}

void SpeedButton::click() {
  change_down();
  Control::click();
}

void SpeedButton::user_click() {
  // Before the handler, which may open a window that a reader speaks of next.
  if (change_down()) owner().announce(accessible_announcement(*this));
  Control::click();
}

// Applies a click to the down state and returns whether it changed. False means a plain button or
// the down button of an exclusive group; both callers run the click handler even then.
bool SpeedButton::change_down() {
  if (group_index_ == 0) return false;
  if (!down_) {
    down_ = true;
    release_others();
  } else if (allow_all_up_) {
    down_ = false;
  } else {
    return false;
  }
  notify(Prop::Down);
  return true;
}

void SpeedButton::set_caption(std::string caption) {
  assign(caption_, std::move(caption), Prop::Caption);
}

void SpeedButton::set_glyph(const Bitmap& glyph, int num_glyphs) {
  glyph_ = glyph;
  // A count of 0 or less is stored as 1, so num_glyphs() is at least 1.
  num_glyphs_ = num_glyphs < 1 ? 1 : num_glyphs;
  notify(Prop::Glyph);
}

}  // namespace toolkit
