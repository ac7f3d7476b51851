// What the window system in use can do for a frameless utility window, and saying once what it
// cannot.
#pragma once

#include <QString>

namespace toolkit {
class Form;
}

namespace platform_qt {

class QtDesktop;

struct WindowSystemAbilities {
  bool stay_on_top = true;
  bool skip_taskbar = true;
  bool reports_position = true;  // tells the program where its windows are
};

// By Qt's platform name: Wayland's standard protocols let a client neither
// keep a window above others nor keep it off the taskbar, nor know where its
// window is.
WindowSystemAbilities window_system_abilities(const QString& platform_name);

// Says on stderr, the first time only, what the form asks for and this
// window system cannot do; the program goes on without it.
void note_window_system_limits(const toolkit::Form& form, QtDesktop& desktop);

}  // namespace platform_qt
