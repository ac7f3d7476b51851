// Base of every visible or hidden control placed on a form.
#pragma once

#include <string>

#include "toolkit/geometry.h"
#include "toolkit/keys.h"
#include "toolkit/mouse.h"
#include "toolkit/view.h"

namespace toolkit {

class Form;

enum class ControlKind { Edit, Label, Image, Shape, Button, SpeedButton, StringGrid };

class Control : public Observable {
 public:
  Control(Form& owner, std::string name, Rect bounds);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  virtual ControlKind kind() const = 0;
  const std::string& name() const { return name_; }
  Form& owner() const { return owner_; }

  const Rect& bounds() const { return bounds_; }
  void set_bounds(const Rect& r);
  int left() const { return bounds_.left; }
  int top() const { return bounds_.top; }
  int width() const { return bounds_.width; }
  int height() const { return bounds_.height; }

  bool visible() const { return visible_; }
  void set_visible(bool v);
  bool enabled() const { return enabled_; }
  void set_enabled(bool v);

  // A free integer slot, as layouts offer one.
  int tag = 0;
  // What a screen reader calls the control (the layout name stays its id).
  std::string accessible_name;

  MouseHandler on_mouse_down;
  MouseHandler on_mouse_up;
  MoveHandler on_mouse_move;
  Handler on_click;

  // A click, from the user or from code: runs the click handler at once.
  virtual void click();

  // Whether a left press here gives the control the keyboard focus.
  virtual bool takes_focus_on_press() const { return false; }
  // Whether the control is clicked like a button: from the keyboard, Space
  // or Enter clicks it while it has the focus.
  virtual bool is_button() const { return false; }
  // Whether Tab stops here (when the control is also visible and enabled);
  // the buttons come after the other stops.
  virtual bool is_tab_stop() const { return is_button(); }
  // Whether a screen reader should hear of it: decorations say nothing.
  virtual bool is_decoration() const { return false; }

  // --- The control's own input rules, run by its form ----------------------
  // Before the mouse handlers; positions in the control's pixels. A press
  // comes before the press gives the focus, so focused() tells the state
  // before it.
  virtual void mouse_pressed(const MouseEvent&) {}
  virtual void mouse_released(const MouseEvent&) {}
  // Only while the control holds a left press.
  virtual void mouse_dragged(Point) {}
  // Wheel notches away from the user are positive; true when used.
  virtual bool mouse_wheeled(int) { return false; }
  // A key while the control has the focus; true when used, so the native
  // field that shows the control must not act on it.
  virtual bool key_down(Key, unsigned) { return false; }
  // A typed character after the form's key preview; true when used.
  virtual bool key_typed(char) { return false; }
  // The focus is leaving the control.
  virtual void focus_leaving() {}
  // The control has just become the focused one, by a left press on it or
  // otherwise (Tab, code, its form being shown).
  virtual void focus_entered(bool by_press) { (void)by_press; }
  // Lets the form tell the view that the hover or pressed look changed.
  void look_changed() { notify(Prop::Look); }

  // Gives this control the keyboard focus.
  void set_focus();
  bool focused() const;

 private:
  Form& owner_;
  std::string name_;
  Rect bounds_;
  bool visible_ = true;
  bool enabled_ = true;
};

}  // namespace toolkit
