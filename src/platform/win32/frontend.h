// Puts a model application on the Windows desktop: one window per form, menus, quitting.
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
  // Shows the menu at a screen point and runs the chosen item.
  void present_menu(toolkit::PopupMenu& menu, POINT at);

 private:
  toolkit::Application& app_;
  Win32Desktop& desktop_;
  HWND app_window_;
  FontCache fonts_;
  std::vector<std::unique_ptr<FormWindow>> windows_;
};

}  // namespace platform_win32
