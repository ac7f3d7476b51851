// Checks DISPLAY / WAYLAND_DISPLAY so that a missing display ends the program
// with one clear line instead of Qt's abort.
#include "platform/qt/display_check.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace platform_qt {

std::optional<std::string> missing_display_message() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && *platform && std::string_view(platform).substr(0, 3) != "xcb")
    return std::nullopt;
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland && *wayland && !platform) return std::nullopt;
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return "tindlewick: no display: set DISPLAY or run under Xvfb";
  // A local display ":N" or ":N.S" has its socket in /tmp/.X11-unix.
  std::string_view d(display);
  if (d.front() == ':') {
    std::string number(
        d.substr(1, d.find('.') == std::string_view::npos ? d.npos : d.find('.') - 1));
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + number))
      return "tindlewick: no display: cannot reach DISPLAY=" + std::string(d) +
             "; set DISPLAY or run under Xvfb";
  }
  return std::nullopt;
}

std::optional<std::string> platform_without_x11() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* display = std::getenv("DISPLAY");
  if ((platform && *platform) || !wayland || !*wayland || (display && *display))
    return std::nullopt;
  return "wayland";
}

}  // namespace platform_qt
