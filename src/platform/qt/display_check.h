// Tells, before Qt starts, whether a display is there to show windows on.
#pragma once

#include <optional>
#include <string>

namespace platform_qt {

// Empty when a display looks reachable; otherwise the one line to print.
std::optional<std::string> missing_display_message();

// "wayland" when only a Wayland display is there and nobody chose a platform:
// Qt would otherwise try X11 first and abort for want of it.
std::optional<std::string> platform_without_x11();

}  // namespace platform_qt
