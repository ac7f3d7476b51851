// Puts a model application on the Qt desktop: windows, menus, shutdown.
//
// What this front-end implements (the Windows one keeps the same list):
// - input: mouse press, release, move, leave and wheel, forwarded raw;
// - keys: the toolkit's key set as key-down, typed ASCII as characters;
//   the model decides focus, Tab order, Enter and Escape; activation gives
//   the focused field its focus back;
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
// - window flags: frameless, stay on top, no taskbar button, system move;
// - high-DPI screens: each window at the whole scale of its screen, pictures
//   in whole blocks, text sharp;
// - accessibility: names, roles (radio buttons, a toggle, a table of cells),
//   checked states; decorations are silent.
#pragma once

#include <QObject>
#include <memory>
#include <vector>

#include "toolkit/application.h"

namespace toolkit {
class PopupMenu;
}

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
  // Shows the menu at a screen point and runs the chosen item.
  void present_menu(toolkit::PopupMenu& menu, QPoint global);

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
