// The alarm match by value, from one reading so hour and minute cannot straddle a minute.
#include "timekeeping/alarm_match.h"

#include "runtime/integer_text.h"

namespace timekeeping {

bool alarm_match(const runtime::LocalDateTime& now, std::string_view hour_text,
                 std::string_view minute_text, bool armed) {
  if (!armed) return false;
  const auto hour = runtime::parse_integer_text(hour_text);
  const auto minute = runtime::parse_integer_text(minute_text);
  return hour && minute && *hour == now.hour && *minute == now.minute;
}

}  // namespace timekeeping
