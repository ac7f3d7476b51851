// The concrete controls: edit, label, image, shape, push button, speed button.
#pragma once

#include <string>

#include "toolkit/bitmap.h"
#include "toolkit/color.h"
#include "toolkit/control.h"
#include "toolkit/font.h"
#include "toolkit/geometry.h"

namespace toolkit {

// A one-line text field.
class Edit : public Control {
 public:
  Edit(Form& owner, std::string name, Rect bounds, std::string text = {});
  ControlKind kind() const override { return ControlKind::Edit; }
  // A read-only field outside the tab order never takes the focus, so it
  // never shows a caret.
  bool takes_focus_on_press() const override { return tab_stop || !read_only; }
  bool is_tab_stop() const override { return tab_stop; }

  const std::string& text() const { return text_; }
  // Writing the text already shown changes nothing and tells no one.
  void set_text(std::string text);

  Notifying<bool> read_only{*this, Prop::ReadOnly, false};
  Notifying<bool> border{*this, Prop::Style, true};
  Notifying<bool> tab_stop{*this, Prop::Style, true};
  // Characters the user may type; 0 is no limit. Text set by code is not cut.
  Notifying<int> max_length{*this, Prop::Style, 0};
  // Switch the input method off when the field takes the focus.
  Notifying<bool> ime_off{*this, Prop::Style, false};
  Notifying<Font> font{*this, Prop::Font};
  Notifying<ColorValue> color{*this, Prop::Color, rgb_value(255, 255, 255)};
  // Entering the field other than by a press selects its whole text, so
  // that typing replaces it.
  Notifying<bool> auto_select{*this, Prop::Style, true};

  // Asks the view to select the whole text (the selection itself is native).
  void select_all() { notify(Prop::Selection); }
  void focus_entered(bool by_press) override {
    if (auto_select && !by_press) select_all();
  }

 private:
  std::string text_;
};

// A caption on the form, here mostly used as a transparent hot spot.
class Label : public Control {
 public:
  Label(Form& owner, std::string name, Rect bounds, std::string caption = {});
  ControlKind kind() const override { return ControlKind::Label; }
  // The title strip's marks are labels with a click handler.
  bool is_button() const override { return static_cast<bool>(on_click); }
  const std::string& caption() const { return caption_; }
  void set_caption(std::string caption);
  Notifying<bool> transparent{*this, Prop::Style, true};

 private:
  std::string caption_;
};

// Shows a picture unscaled at its top-left corner.
class Image : public Control {
 public:
  Image(Form& owner, std::string name, Rect bounds);
  ControlKind kind() const override { return ControlKind::Image; }

  const Bitmap& picture() const { return picture_; }
  // Assigning copies the pixels: later changes to the source do not show.
  // With auto_size the control takes the picture's size.
  void set_picture(const Bitmap& picture);
  // The same, when the new picture has the old one's size and differs from
  // it only inside `changed`: the view need show only that part again.
  void set_picture(const Bitmap& picture, const Rect& changed);
  // For drawing in place; call repaint() afterwards so the view shows it.
  Bitmap& canvas() { return picture_; }
  void repaint() {
    changed_ = {0, 0, picture_.width(), picture_.height()};
    notify(Prop::Picture);
  }
  // The part of the picture that the last change concerns, in its pixels.
  const Rect& changed_area() const { return changed_; }

  bool auto_size = false;

 private:
  Bitmap picture_;
  Rect changed_;
};

// A filled rectangle with an outline.
class Shape : public Control {
 public:
  Shape(Form& owner, std::string name, Rect bounds, ColorValue pen = 0,
        ColorValue brush = rgb_value(255, 255, 255))
      : Control(owner, std::move(name), bounds),
        pen(*this, Prop::Color, pen),
        brush(*this, Prop::Color, brush) {}
  ControlKind kind() const override { return ControlKind::Shape; }
  bool is_decoration() const override { return true; }
  Notifying<ColorValue> pen;
  Notifying<ColorValue> brush;
};

// A push button; invisible ones only carry an action for code to click.
class Button : public Control {
 public:
  Button(Form& owner, std::string name, Rect bounds, std::string caption = {});
  ControlKind kind() const override { return ControlKind::Button; }
  bool is_button() const override { return true; }
  const std::string& caption() const { return caption_; }
  void set_caption(std::string caption);

 private:
  std::string caption_;
};

// A flat button that can stay down, alone or in a group.
//
// Group 0: a plain button. Other groups: the buttons of one form with the
// same group index exclude each other. In an exclusive group (allow_all_up
// false) a click on an up button puts it down and runs its handler; a click
// on the down button leaves it down and runs its handler again. With
// allow_all_up every click flips the button, then runs the handler. Setting
// `down` from code runs no handler; putting the down button of an exclusive
// group up from code does nothing.
class SpeedButton : public Control {
 public:
  SpeedButton(Form& owner, std::string name, Rect bounds, int group_index = 0,
              bool allow_all_up = false);
  ControlKind kind() const override { return ControlKind::SpeedButton; }
  bool is_button() const override { return true; }

  int group_index() const { return group_index_; }
  bool allow_all_up() const { return allow_all_up_; }
  bool down() const { return down_; }
  void set_down(bool down);

  void click() override;

  const std::string& caption() const { return caption_; }
  void set_caption(std::string caption);
  // A strip of `num_glyphs` square glyphs: up, disabled, pressed, down. The
  // bottom-left pixel's colour is transparent.
  const Bitmap& glyph() const { return glyph_; }
  void set_glyph(const Bitmap& glyph, int num_glyphs = 1);
  int num_glyphs() const { return num_glyphs_; }

  Notifying<bool> flat{*this, Prop::Style, true};
  Notifying<Font> font{*this, Prop::Font};

 private:
  void release_others();

  int group_index_;
  bool allow_all_up_;
  bool down_ = false;
  std::string caption_;
  Bitmap glyph_;
  int num_glyphs_ = 1;
};

}  // namespace toolkit
