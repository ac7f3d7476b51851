// The program's settings key and the names of its values, each as it is stored.
#pragma once

#include <string>
#include <string_view>

namespace toolkit {

// The program's settings key, relative to the per-user root.
inline constexpr std::string_view kSettingsKey = "Software\\brannowelt\\VARNE";

// The names are kept from the layouts: a user's stored settings must keep
// reading back.
namespace setting_names {

// The main window: its place, the hand colours, the menu's two options.
inline constexpr std::string_view kLeft = "l";
inline constexpr std::string_view kTop = "t";
inline constexpr std::string_view kHourHand = "tancolor";
inline constexpr std::string_view kMinuteHand = "tyoucolor";
inline constexpr std::string_view kSecondHand = "byoucolor";
inline constexpr std::string_view kStayOnTop = "top";
inline constexpr std::string_view kRealMode = "realmode";

// The alarm dialog's fields, as texts.
inline constexpr std::string_view kAlarmHour = "almji";
inline constexpr std::string_view kAlarmMinute = "almfun";

// The countdown dialog's minutes, as a text.
inline constexpr std::string_view kCountdownMinutes = "count";

// The event list's row `row` (0 is the header): its name and its month/day.
inline std::string event_name(int row) {
  return "event" + std::to_string(row);
}
inline std::string event_date(int row) {
  return "date" + std::to_string(row);
}

}  // namespace setting_names

}  // namespace toolkit
