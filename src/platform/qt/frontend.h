// Puts a model application on the Qt desktop: windows, menus, shutdown.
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
