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

  // Creates a window for every form the application has now (call once the
  // program has created its forms) and binds their menus.
  void bind_forms();
  FormWindow* window_of(const toolkit::Form* form) const;
  // Shows the menu at a screen point and runs the chosen item.
  void present_menu(toolkit::PopupMenu& menu, QPoint global);

 private:
  toolkit::Application& app_;
  QtDesktop& desktop_;
  std::vector<std::unique_ptr<FormWindow>> windows_;
};

}  // namespace platform_qt
