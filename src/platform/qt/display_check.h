// Tells, before Qt starts, whether a display is there to show windows on, and
// which of Qt's platforms to start on.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform_qt {

// Empty when a display looks reachable; otherwise the one line to print.
std::optional<std::string> missing_display_message();

// What decides the platform: the environment's values ("" when unset) and
// whether the command line names one (-platform ...).
struct DisplayEnvironment {
  std::string qpa_platform;     // QT_QPA_PLATFORM
  std::string wayland_display;  // WAYLAND_DISPLAY
  std::string display;          // DISPLAY
  bool platform_argument = false;
};

// The environment of this process, with the command line's choice.
DisplayEnvironment display_environment(bool platform_argument);

// The platform to set for Qt, or empty to leave Qt's own choice (the user
// chose one, or X11 is the only display). With both displays there, "xcb":
// through XWayland the clock keeps its place, stays on top and off the
// taskbar, which Qt's Wayland platform can do on no desktop. With only a
// Wayland display, "wayland" (Qt would otherwise try X11 first and abort).
// `exists` tells whether a path exists (a local X server's socket).
std::optional<std::string> platform_to_load(
    const DisplayEnvironment& environment,
    const std::function<bool(const std::string& path)>& exists);

}  // namespace platform_qt
