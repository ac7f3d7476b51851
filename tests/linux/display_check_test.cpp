// Which platform Qt starts on: X11 through XWayland where a session has both
// displays, Wayland where it has only that, and always the user's own choice.
#include "platform/linux/display_check.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* what;
  platform_linux::DisplayEnvironment environment;
  std::optional<std::string> platform;
};

TEST(DisplayCheck, PlatformToLoad) {
  // Only display :0 (and a remote one) lets the clock in.
  const auto x_answers = [](const std::string& display) {
    return display == ":0" || display == ":0.0" || display == "host:0";
  };
  const Case cases[] = {
      {"a Wayland session with XWayland", {"", "wayland-0", ":0", false}, "xcb"},
      {"XWayland's screen number", {"", "wayland-0", ":0.0", false}, "xcb"},
      {"a remote X display that answers", {"", "wayland-0", "host:0", false}, "xcb"},
      {"only Wayland", {"", "wayland-0", "", false}, "wayland"},
      {"an X display that does not let us in", {"", "wayland-0", ":1", false}, "wayland"},
      {"the user chose Wayland", {"wayland", "wayland-0", ":0", false}, std::nullopt},
      {"the user chose X11", {"xcb", "wayland-0", ":0", false}, std::nullopt},
      {"-platform on the command line", {"", "wayland-0", ":0", true}, std::nullopt},
      {"-platform without X11", {"", "wayland-0", "", true}, std::nullopt},
      {"plain X11 is Qt's own choice", {"", "", ":0", false}, std::nullopt},
      {"no display at all", {"", "", "", false}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(platform_linux::platform_to_load(c.environment, x_answers), c.platform);
  }
}

}  // namespace
