// Where a secondary window goes each time it is shown: up and left of the main window.
#pragma once

#include <algorithm>
#include <cstdint>

#include "toolkit/form.h"

namespace toolkit {

// 70 px left of and 30 px above the main window, never off the top or left
// edge of the screen.
// A main window left at the far end of the 32-bit range (no screen known to
// move it onto) must not wrap the dialog round to the other end.
inline void place_dialog(Form& dialog, const Form& main_window) {
  auto above_left = [](int position, int by) {
    return static_cast<int>(std::max<std::int64_t>(0, std::int64_t{position} - by));
  };
  dialog.set_top(above_left(main_window.top(), 30));
  dialog.set_left(above_left(main_window.left(), 70));
}

}  // namespace toolkit
