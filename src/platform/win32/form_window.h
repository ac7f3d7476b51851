// The Win32 window of one model form: raw input in, pixels and native fields out.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>

#include "platform/win32/accessible_object.h"
#include "platform/win32/back_buffer.h"
#include "toolkit/form.h"

namespace platform_win32 {

class FontCache;
class Win32Desktop;
class ControlBinding;

// A borderless popup window without a taskbar button (a tool window), topmost
// when the form says so. Pixel controls are painted into it from the model;
// edits are native EDIT children whose input is forwarded here first. The
// form decides what each press, release, move and key means. Screen readers
// reach the model through the window's MSAA object (accessible_object.h).
//
// The form speaks desktop units (toolkit/screen_scale.h); the window is the
// form at a whole scale n, the one of the monitor it is on: n device pixels
// per layout pixel each way, its top-left the device point of the form's.
class FormWindow : public toolkit::FormView {
 public:
  FormWindow(toolkit::Form& form, Win32Desktop& desktop, FontCache& fonts);
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  static void register_class(HINSTANCE instance);

  toolkit::Form& form() const { return form_; }
  HWND hwnd() const { return hwnd_; }
  Win32Desktop& desktop() const { return desktop_; }
  FontCache& fonts() const { return fonts_; }
  AccessibleHost& accessible() { return accessible_; }
  // Device pixels per layout pixel.
  int scale() const { return scale_; }

  // toolkit::FormView
  void changed(toolkit::Prop what) override;
  void start_system_move() override;

  // Delivers an event through the application (errors go to the error box).
  void deliver(const std::function<void()>& event);
  // Raw mouse input at a point of this window's client area.
  void mouse(UINT message, WPARAM wparam, POINT at);
  // A wheel turn (WM_MOUSEWHEEL's delta) with the pointer at a screen point.
  void wheel(int delta, POINT screen);
  // A WM_KEYDOWN here or in a native child; true when the model used the
  // key, so the message (and the character it makes) must go no further.
  bool key_down(WPARAM virtual_key);
  // A typed character; false when it must not reach the native field.
  bool key(wchar_t ch);
  // Gives the keyboard focus to the model's focused control (its native
  // child if shown, else this window), if this is the active window.
  void take_focus();
  void apply_styles();
  // A box of the form's layout, repainted at the window's scale.
  void invalidate(const toolkit::Rect& r);

 private:
  HWND focus_target();
  static LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
  void paint();
  void sync_bounds();
  void sync_visible();
  // Lays the window's children and fonts out at scale n (the window's own
  // size is its callers' to set).
  void set_scale(int n);
  void dpi_changed(int dpi, const RECT& suggested);
  ControlBinding* binding_of(const toolkit::Control* control) const;

  toolkit::Form& form_;
  Win32Desktop& desktop_;
  FontCache& fonts_;
  HWND hwnd_ = nullptr;
  int scale_ = 1;
  std::map<const toolkit::Control*, std::unique_ptr<ControlBinding>> bindings_;
  bool syncing_ = false;
  bool placing_ = false;  // inside sync_bounds' own SetWindowPos
  bool tracking_leave_ = false;
  BackBuffer back_;
  // The model used the last Tab, Enter or Escape: its WM_CHAR is dropped.
  bool drop_char_ = false;
  int wheel_rest_ = 0;  // a part of a notch from a fine-grained wheel
  // Last: it reads the form when made and outlives the window's handle.
  AccessibleHost accessible_{*this};
};

}  // namespace platform_win32
