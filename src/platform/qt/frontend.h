// Puts a model application on the Qt desktop: windows, menus, shutdown.
//
// What this front-end implements (the Windows one keeps the same list):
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
// - partial repaint: only the changed box of a picture;
// - timers with skip: ticks the model leaves out do not wake the program;
// - tray icon with its menu, re-added when a new shell starts; panels that
//   list the menus they are handed (StatusNotifierItem) get that menu too,
//   and the icon at their size (the Windows shell has no such menus, and
//   takes the one icon size it asks for);
// - colour dialog, error box, the chime and the default beep;
// - window flags: frameless, stay on top, no taskbar button (and pager), system move;
// - on Wayland, where the compositor places every window: menus are popups of
//   the clicked window at the click, dialogs have the main window as parent,
//   and the stored place stays as read (Windows places windows itself);
// - high-DPI screens: each window at the whole scale of its screen, pictures
//   in whole blocks, text sharp;
// - accessibility: the toolkit's description (toolkit/accessible.h) as
//   the platform's objects: names, roles (window and dialogs, radio buttons,
//   a toggle, push buttons, a table with column headers and cells), states
//   (checked, focused, unavailable, read-only...), values, default actions
//   that press as a click does, children in the model's order; focus, state
//   and name changes are told to readers; decorations are silent.
//   Over AT-SPI: no description, so layout names reach no reader; the focus
//   sink is a status bar named by the message line; the menus' toggles read
//   as check boxes, checked or not; the model's live notices
//   (FormView::announce: a click's new state, the message line changing
//   under the focus) are notifications, which a reader speaks at once.
#pragma once

#include <QObject>
#include <memory>
#include <vector>

#include "toolkit/application.h"

namespace toolkit {
class Form;
class PopupMenu;
}  // namespace toolkit

namespace platform_qt {

class FormWindow;
class QtDesktop;

class Frontend {
 public:
  Frontend(toolkit::Application& app, QtDesktop& desktop);
  ~Frontend();

  // Binds every form the application has now (call once the program has
  // created its forms) and their menus. A shown form gets its window at
  // once; a hidden one when it is first shown, since most dialogs are never
  // opened and their widgets would cost start-up time and memory.
  void bind_forms();
  // The form's window, made now if the form has none yet.
  FormWindow* window_of(const toolkit::Form* form);
  // Brings the models' places up to date with where the shown windows
  // really are: Qt can hold a stale place for a window nobody pressed yet.
  void refresh_places();
  // Shows the menu of a form's window at a screen point of the model (the
  // form's place plus the click) and runs the chosen item.
  void present_menu(toolkit::PopupMenu& menu, const toolkit::Form& form, QPoint screen);

 private:
  class PendingWindow;
  FormWindow* find_window(const toolkit::Form* form) const;
  FormWindow& make_window(toolkit::Form& form);

  toolkit::Application& app_;
  QtDesktop& desktop_;
  std::vector<std::unique_ptr<FormWindow>> windows_;
  std::vector<std::unique_ptr<PendingWindow>> pending_;
};

}  // namespace platform_qt
