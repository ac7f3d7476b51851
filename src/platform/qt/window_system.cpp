// What the window system in use can do for a frameless utility window, and saying once what it
// cannot.
#include "platform/qt/window_system.h"

#include <QGuiApplication>

#include "platform/qt/qt_services.h"
#include "toolkit/form.h"

namespace platform_qt {

WindowSystemAbilities window_system_abilities(const QString& platform_name) {
  if (platform_name.startsWith(QLatin1String("wayland"))) return {false, false, false};
  return {};
}

void note_window_system_limits(const toolkit::Form& form, QtDesktop& desktop) {
  const WindowSystemAbilities can = window_system_abilities(QGuiApplication::platformName());
  if (form.stay_on_top() && !can.stay_on_top)
    desktop.say_once(
        "tindlewick: this Wayland desktop cannot keep a window on top; "
        "the windows stack as usual");
  if (!desktop.taskbar_button_visible() && !can.skip_taskbar)
    desktop.say_once("tindlewick: this Wayland desktop cannot keep the clock off the taskbar");
}

}  // namespace platform_qt
