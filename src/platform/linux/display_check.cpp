// Checks DISPLAY / WAYLAND_DISPLAY so that a missing display ends the program
// with one clear line instead of Qt's abort, and picks X11 where both are there
// and the X server lets us in.
#include "platform/linux/display_check.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace platform_linux {

namespace {

std::string environment_value(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A local display ":N" or ":N.S" has its socket in /tmp/.X11-unix; a remote
// one cannot be told before connecting, so it counts as reachable.
bool x_socket_there(std::string_view display) {
  if (display.front() != ':') return true;
  const std::string_view number = display.substr(1, display.find('.') - 1);
  return std::filesystem::exists("/tmp/.X11-unix/X" + std::string(number));
}

}  // namespace

std::optional<std::string> missing_display_message() {
  const DisplayEnvironment env = display_environment(false);
  if (!env.qpa_platform.empty() && std::string_view(env.qpa_platform).substr(0, 3) != "xcb")
    return std::nullopt;
  if (!env.wayland_display.empty() && env.qpa_platform.empty()) return std::nullopt;
  if (env.display.empty()) return "tindlewick: no display: set DISPLAY or run under Xvfb";
  if (!x_socket_there(env.display))
    return "tindlewick: no display: cannot reach DISPLAY=" + env.display +
           "; set DISPLAY or run under Xvfb";
  return std::nullopt;
}

DisplayEnvironment display_environment(bool platform_argument) {
  return {environment_value("QT_QPA_PLATFORM"), environment_value("WAYLAND_DISPLAY"),
          environment_value("DISPLAY"), platform_argument};
}

std::optional<std::string> platform_to_load(
    const DisplayEnvironment& environment,
    const std::function<bool(const std::string& display)>& x_answers) {
  if (!environment.qpa_platform.empty() || environment.platform_argument ||
      environment.wayland_display.empty())
    return std::nullopt;
  if (!environment.display.empty() && x_answers(environment.display)) return "xcb";
  return "wayland";
}

bool x_display_answers(const std::string& display) {
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

}  // namespace platform_linux
