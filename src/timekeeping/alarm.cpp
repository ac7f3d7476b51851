// The alarm match by value (one reading: hour and minute never straddle a minute) and its check.
#include "timekeeping/alarm.h"

#include "runtime/integer_text.h"

namespace timekeeping {

bool alarm_match(const runtime::LocalDateTime& now, std::string_view hour_text,
                 std::string_view minute_text, bool armed) {
  if (!armed) return false;
  const auto hour = runtime::parse_integer_text(hour_text);
  const auto minute = runtime::parse_integer_text(minute_text);
  return hour && minute && *hour == now.hour && *minute == now.minute;
}

void alarm_check(const runtime::LocalDateTime& now, std::string_view hour_text,
                 std::string_view minute_text, toolkit::SpeedButton& armed, toolkit::Sound& sound) {
  if (!alarm_match(now, hour_text, minute_text, armed.down())) return;
  sound.play_chime();
  armed.set_down(false);
}

}  // namespace timekeeping
