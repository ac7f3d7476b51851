// Fuzz target: the alarm match on any hour and minute texts at any clock reading.
#include <cstdlib>
#include <string>

#include "fuzz_input.h"
#include "runtime/integer_text.h"
#include "timekeeping/alarm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput in(data, size);
  runtime::LocalDateTime now;
  now.year = in.in_range(1, 9999);
  now.month = in.in_range(1, 12);
  now.day = in.in_range(1, runtime::days_in_month(now.year, now.month));
  now.hour = in.in_range(0, 23);
  now.minute = in.in_range(0, 59);
  now.second = in.in_range(0, 59);
  now.millisecond = in.in_range(0, 999);
  const bool armed = (in.byte() & 1) != 0;
  const std::string hour_text = in.line();
  const std::string minute_text = in.line();

  const bool rings = timekeeping::alarm_match(now, hour_text, minute_text, armed);
  // Rings exactly when armed and the texts are integers naming this hour and minute.
  const auto hour = runtime::parse_integer_text(hour_text);
  const auto minute = runtime::parse_integer_text(minute_text);
  const bool expected = armed && hour == now.hour && minute == now.minute;
  if (rings != expected) std::abort();
  return 0;
}
