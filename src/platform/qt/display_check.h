// Tells, before Qt starts, whether a display is there to show windows on.
#pragma once

#include <optional>
#include <string>

namespace platform_qt {

// Empty when a display looks reachable; otherwise the one line to print.
std::optional<std::string> missing_display_message();

}  // namespace platform_qt
