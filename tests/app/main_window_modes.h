// The main window's modes and the button of each, for tests that run in every mode.
#pragma once

#include "app/main_window.h"

namespace app_test {

struct Mode {
  const char* name;
  toolkit::SpeedButton app::TForm1::*button;
};

// In bar order.
inline constexpr Mode kModes[] = {
    {"greeting", &app::TForm1::SpeedButton1},
    {"anniversary", &app::TForm1::SpeedButton3},
    {"countdown", &app::TForm1::SpeedButton4},
    {"date/time", &app::TForm1::SpeedButton5},
};

}  // namespace app_test
