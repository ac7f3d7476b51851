// A top-level window of the model: its controls, geometry and events.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/color.h"
#include "toolkit/control.h"
#include "toolkit/font.h"
#include "toolkit/geometry.h"
#include "toolkit/keys.h"
#include "toolkit/mouse.h"
#include "toolkit/view.h"

namespace toolkit {

class Application;
class PopupMenu;

// What a form's view can do beyond showing properties.
class FormView : public View {
 public:
  // Lets the window follow the mouse, as a drag of a caption would.
  virtual void start_system_move() = 0;
  // Tells a screen reader at once, wherever its focus is (a live notice),
  // while the window is the active one.
  virtual void announce(const std::string& text) { (void)text; }
};

enum class CloseAction { None, Hide, Free };

class Form : public Observable {
 public:
  Form(Application& app, std::string name);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  Application& application() const { return app_; }
  const std::string& name() const { return name_; }

  const std::string& caption() const { return caption_; }
  void set_caption(std::string caption);

  // Outer geometry in screen pixels (the windows have no border).
  Rect bounds() const { return {left_, top_, width_, height_}; }
  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void set_left(int v) { set_bounds({v, top_, width_, height_}); }
  void set_top(int v) { set_bounds({left_, v, width_, height_}); }
  void set_width(int v) { set_bounds({left_, top_, v, height_}); }
  void set_height(int v) { set_bounds({left_, top_, width_, v}); }
  void set_bounds(const Rect& r);

  ColorValue color() const { return color_; }
  void set_color(ColorValue c);
  bool stay_on_top() const { return stay_on_top_; }
  void set_stay_on_top(bool v);
  Notifying<Font> font{*this, Prop::Font};
  // Keys reach the form's on_key_press before the focused control.
  Notifying<bool> key_preview{*this, Prop::Style, false};
  // Shown on a right-button release over the form or a control of it.
  PopupMenu* popup_menu = nullptr;
  // What a screen reader calls the window (the form name stays its id).
  std::string accessible_name;

  bool visible() const { return visible_; }
  // Shows the form; on_show runs each time it goes from hidden to shown,
  // then the focused control is entered anew (a field selects its text).
  void show();
  void hide();
  // Asks on_close_query, runs on_close, then hides the form; closing the
  // main form ends the program. An error in a handler stops the close.
  void close();
  // Runs on_create; the program calls it once the form's controls exist.
  void create();

  const std::vector<Control*>& controls() const { return controls_; }
  Control* find(std::string_view name) const;
  Control* focused() const { return focused_; }
  void set_focused(Control* c);

  // Moves the focus to the next (or previous) visible, enabled tab stop,
  // wrapping round; false when there is none. The order is the creation
  // order, with the buttons after every other control.
  bool focus_next(bool forward = true);
  // Opens the popup menu as the menu key does: at the focused control, or at
  // the window's corner when no visible control has the focus.
  void popup_at_focus();

  // The control that takes mouse input at a point, or nullptr for the form.
  Control* control_at(Point at) const;

  // Asks the view to let the window follow the mouse (the title strip's drag).
  void start_system_move();
  // A notice for screen readers (toolkit/accessible.h decides its words).
  void announce(const std::string& text) {
    if (form_view_) form_view_->announce(text);
  }

  // --- What a front-end calls and reads (app/frontend_contract.h) -------
  // The window that shows this form.
  void bind_form_view(FormView* v) {
    form_view_ = v;
    bind(v);
  }
  // The front-end reports moves and resizes made by the window manager.
  void update_bounds_from_view(const Rect& r) {
    left_ = r.left, top_ = r.top, width_ = r.width, height_ = r.height;
  }
  // Raw input, in window pixels. The form decides what it means: the target under the pointer (the
  // topmost visible, enabled control, else the form), the capture from a
  // press to the next release, the click, where moves go, the menu on a right
  // release. A double press is just a press.
  void mouse_press(MouseButton button, Point at, unsigned modifiers = 0);
  void mouse_release(MouseButton button, Point at, unsigned modifiers = 0);
  void mouse_move(Point at, unsigned modifiers = 0);
  // The pointer left the window.
  void mouse_leave();
  // Wheel notches over the window, away from the user positive.
  void mouse_wheel(Point at, int notches);
  // A key of the toolkit's set went down. Tab moves the focus along the tab
  // order; the focused control may use the key; Enter on a focused button
  // clicks it; Shift+F10 and the menu key open the popup menu at the focused
  // control; Enter and Escape then reach the key preview as the characters
  // 13 and 27 (front-ends must not send those characters again). True when
  // the model used the key, so the native field that has the focus must not
  // act on it.
  bool key_down(Key key, unsigned modifiers = 0);
  // A typed character: the form sees it first when key_preview is set, then
  // the focused control; Space on a focused button clicks it. True when a
  // handler swallowed it (set it to 0) or the control used it, so the native
  // field must not get it.
  bool key_press(char key);
  // What a front-end calls: the key as one event through
  // Application::deliver. True when the model used the key or its handler
  // failed (the error box has told the user; the field must not act on a key
  // the program rejected). Only printable ASCII (32-126) is the model's to
  // type: any other character, control characters included, stays with the
  // native field untouched.
  bool deliver_key_down(Key key, unsigned modifiers = 0);
  bool deliver_key_press(unsigned character);
  // The window became the active one again: its focused control takes the
  // keyboard focus back (the view re-reads the focus).
  void activated();

  // What a view reads to draw the pressed, hover and focus looks.
  // The control that holds the mouse between a press and its release.
  Control* mouse_capture() const { return capture_; }
  // The control under the pointer (for hover looks), or nullptr.
  Control* hot_control() const { return hot_; }
  // True while the left button went down on `c` and the pointer is over it.
  bool pressing(const Control* c) const {
    return c && c == capture_ && left_down_ && capture_inside_;
  }
  // Whether the focused button shows its focus mark: only once the keyboard
  // moved the focus; a press of the mouse hides it again.
  bool shows_focus_mark(const Control* c) const {
    return c && c == focused_ && focus_by_keyboard_ && c->is_button();
  }

  std::function<void()> on_create;
  std::function<void()> on_show;
  std::function<void(bool& can_close)> on_close_query;
  std::function<void(CloseAction& action)> on_close;
  // The mouse moved over a part of the form that no control covers.
  MoveHandler on_mouse_move;
  MouseHandler on_mouse_down;
  MouseHandler on_mouse_up;
  std::function<void(char& key)> on_key_press;

 private:
  friend class Control;
  void add_control(Control* c) { controls_.push_back(c); }
  void remove_control(Control* c);
  void set_hot(Control* c);
  void set_capture_inside(bool inside);
  void end_mouse_capture();
  void set_focus_by_keyboard(bool v);

  Application& app_;
  std::string name_;
  std::string caption_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  ColorValue color_ = rgb_value(212, 208, 200);
  bool stay_on_top_ = false;
  bool visible_ = false;
  std::vector<Control*> controls_;
  Control* focused_ = nullptr;
  FormView* form_view_ = nullptr;
  // Mouse state of the raw input.
  bool captured_ = false;      // a press is under way (capture_ null: the form)
  unsigned buttons_down_ = 0;  // bit per MouseButton
  Control* capture_ = nullptr;
  bool left_down_ = false;
  bool capture_inside_ = false;
  bool focus_by_keyboard_ = false;
  Control* hot_ = nullptr;
};

}  // namespace toolkit
