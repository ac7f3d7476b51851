// Puts a model application on the Windows desktop: one window per form, menus, quitting.
//
// What this front-end implements (the Linux one keeps the same list):
// - input: mouse press, release, move, leave and wheel, forwarded raw;
// - keys: the toolkit's key set as key-down, typed ASCII as characters,
//   both through Form::deliver_key_down/deliver_key_press; the model decides
//   focus, Tab order, Enter and Escape and what a failing handler's key does;
//   activation gives the focused field its focus back;
// - keyboard access: every visible button is a tab stop after the fields,
//   with the core's focus mark; Space or Enter clicks it; Shift+F10 and the
//   menu key open the window's menu at the focused control;
// - native edit fields: caret, selection, clipboard, input method (off on
//   request), the typing limit; they hand the model's keys to the form first;
// - pixel controls and the string grid drawn by the core, blitted, with
//   texts set in the program's font; the grid's editor is a native field;
// - partial repaint: only the invalid box, from a kept back buffer;
// - timers with skip: ticks the model leaves out do not wake the program;
// - tray icon with its menu, re-added when a new shell starts;
// - colour dialog, error box, the chime and the default beep;
// - window styles: borderless, topmost, tool window, caption-style move;
// - high-DPI screens: each window at the whole scale of its screen, pictures
//   in whole blocks, text sharp;
// - accessibility: the toolkit's description (toolkit/accessible.h) as
//   the platform's objects: names, roles (window and dialogs, radio buttons,
//   a toggle, push buttons, a table with column headers and cells), states
//   (checked, focused, unavailable, read-only...), values, default actions
//   that press as a click does, children in the model's order; focus, state
//   and name changes are told to readers; decorations are silent.
//   Through MSAA (accessible_object.h): the native fields are answered for
//   as children of the window's object with the model's names; a reader that
//   asks a field's own window gets the system's object, without that name.
//   No description: layout names reach no reader. The focus sink is a
//   status bar named by the message line, a name change as the line changes.
//   Not here: live notices (FormView::announce; MSAA has none, a click's new
//   state is the button's EVENT_OBJECT_STATECHANGE), and a toggle of the
//   native menus reads "checked" only while checked (MSAA's menu items have
//   no checkable state).
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "platform/win32/program_font.h"
#include "toolkit/application.h"

namespace toolkit {
class PopupMenu;
}

namespace platform_win32 {

class FormWindow;
class Win32Desktop;

class Frontend {
 public:
  Frontend(toolkit::Application& app, Win32Desktop& desktop, HWND app_window);
  ~Frontend();
  Frontend(const Frontend&) = delete;
  Frontend& operator=(const Frontend&) = delete;

  // Creates a window for every form the application has now and binds
  // their menus.
  void bind_forms();
  FormWindow* window_of(const toolkit::Form* form) const;
  // Shows the menu at a point of the screen in device pixels and runs the
  // chosen item.
  void present_menu(toolkit::PopupMenu& menu, POINT at);

 private:
  toolkit::Application& app_;
  Win32Desktop& desktop_;
  HWND app_window_;
  FontCache fonts_;
  std::vector<std::unique_ptr<FormWindow>> windows_;
};

}  // namespace platform_win32
