// Tells, before Qt starts, whether a display is there to show windows on, and
// which of Qt's platforms to start on.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform_linux {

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
// chose one, or X11 is the only display). With both displays there and the
// X server letting us in, "xcb": through XWayland the clock keeps its place,
// stays on top and off the taskbar, which Qt's Wayland platform can do on no
// desktop. Otherwise, with a Wayland display, "wayland" (Qt would try X11
// first and abort). `x_answers` tells whether an X display lets us connect.
std::optional<std::string> platform_to_load(
    const DisplayEnvironment& environment,
    const std::function<bool(const std::string& display)>& x_answers);

// Connects to the X display and leaves again: whether it lets us in.
bool x_display_answers(const std::string& display);

}  // namespace platform_linux
