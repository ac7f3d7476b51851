// Where a secondary window goes each time it is shown: up and left of the main window.
#pragma once

#include <algorithm>

#include "toolkit/form.h"

namespace app {

// 70 px left of and 30 px above the main window, never off the top or left
// edge of the screen.
inline void place_dialog(toolkit::Form& dialog, const toolkit::Form& main_window) {
  dialog.set_top(std::max(0, main_window.top() - 30));
  dialog.set_left(std::max(0, main_window.left() - 70));
}

}  // namespace app
