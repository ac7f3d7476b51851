// The main window's settings: its place, hand colours and options, read at start, stored at close.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "toolkit/settings_names.h"
#include "toolkit/settings_store.h"

namespace app {

namespace {

constexpr int kTitleHeight = 19;
namespace names = toolkit::setting_names;

}  // namespace

void TForm1::restore_position() {
  toolkit::SettingsStore& store = services().settings;
  if (!store.open_existing(toolkit::kSettingsKey)) return;
  toolkit::OpenKey key(store);
  set_left(store.read_integer(names::kLeft));
  set_top(store.read_integer(names::kTop));
  keep_title_strip_reachable();
}

void TForm1::keep_title_strip_reachable() {
  const std::vector<toolkit::Screen> screens = services().desktop.screens();
  // In 64 bits: a stored place may be anywhere in the 32-bit range, and its
  // distance to a screen need not fit.
  struct Box {
    std::int64_t left, top, right, bottom;
  };
  const Box strip{left(), top(), std::int64_t{left()} + width(),
                  std::int64_t{top()} + kTitleHeight};
  auto box_of = [](const toolkit::Rect& s) {
    return Box{s.left, s.top, std::int64_t{s.left} + s.width, std::int64_t{s.top} + s.height};
  };
  auto overlaps = [&](const toolkit::Screen& screen) {
    const Box s = box_of(screen.area);
    return strip.left < s.right && s.left < strip.right && strip.top < s.bottom &&
           s.top < strip.bottom;
  };
  if (screens.empty() || std::ranges::any_of(screens, overlaps)) return;
  // Onto the nearest screen, the whole strip inside the part its panels
  // leave free: under a taskbar it could not be grabbed.
  auto place_on = [&](const toolkit::Screen& screen) {
    const Box s = box_of(screen.work_area);
    return std::pair{
        std::clamp(strip.left, s.left, std::max(s.left, s.right - (strip.right - strip.left))),
        std::clamp(strip.top, s.top, std::max(s.top, s.bottom - (strip.bottom - strip.top)))};
  };
  // Squared distances reach 2^65: compared as doubles, exact enough for
  // choosing a screen.
  auto distance = [&](const toolkit::Screen& s) {
    const auto [x, y] = place_on(s);
    const double dx = static_cast<double>(x - strip.left);
    const double dy = static_cast<double>(y - strip.top);
    return dx * dx + dy * dy;
  };
  const toolkit::Screen& nearest =
      *std::ranges::min_element(screens, {}, [&](const toolkit::Screen& s) { return distance(s); });
  const auto [x, y] = place_on(nearest);
  // Inside a screen, so back within 32 bits.
  set_bounds({static_cast<int>(x), static_cast<int>(y), width(), height()});
}

void TForm1::read_stored_options() {
  toolkit::SettingsStore& store = services().settings;
  if (!store.open_existing(toolkit::kSettingsKey)) return;
  toolkit::OpenKey key(store);
  hands.hour = static_cast<toolkit::ColorValue>(store.read_integer(names::kHourHand));
  hands.minute = static_cast<toolkit::ColorValue>(store.read_integer(names::kMinuteHand));
  hands.second = static_cast<toolkit::ColorValue>(store.read_integer(names::kSecondHand));
  // Through the handlers, so the marks and the window always agree.
  const bool top = store.read_bool(names::kStayOnTop);
  StayonTOP1.set_checked(!top);
  StayonTOP1Click();
  const bool realmode = store.read_bool(names::kRealMode);
  RealMode1.set_checked(!realmode);
  RealMode1Click();
}

void TForm1::save_settings() {
  toolkit::SettingsStore& store = services().settings;
  // A key that did not open makes the first write fail, which is the report.
  store.open_or_create(toolkit::kSettingsKey);
  toolkit::OpenKey key(store);
  store.write_integer(names::kLeft, left());
  store.write_integer(names::kTop, top());
  const toolkit::SystemColors system = services().desktop.system_colors();
  store.write_integer(names::kHourHand,
                      static_cast<std::int32_t>(toolkit::rgb_of(hands.hour, system)));
  store.write_integer(names::kMinuteHand,
                      static_cast<std::int32_t>(toolkit::rgb_of(hands.minute, system)));
  store.write_integer(names::kSecondHand,
                      static_cast<std::int32_t>(toolkit::rgb_of(hands.second, system)));
  store.write_bool(names::kStayOnTop, StayonTOP1.checked());
  store.write_bool(names::kRealMode, RealMode1.checked());
  key.close();
}

int TForm1::OptionCommand(std::string_view command) {
  if (command == "yomikomi") {
    read_stored_options();
  } else if (command == "set") {
    const std::optional<toolkit::ColorValue> chosen = choose_hand_color();
    return chosen ? static_cast<int>(*chosen) : kColorCancelled;
  }
  return 0;
}

std::optional<toolkit::ColorValue> TForm1::choose_hand_color() {
  const auto chosen =
      services().dialogs.choose_color(color_dialog_color_, custom_colors_, /*full_open=*/true);
  if (chosen) color_dialog_color_ = *chosen;
  return chosen;
}

}  // namespace app
