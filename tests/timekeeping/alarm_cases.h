// The alarm's hour and minute texts against one reading: for the match and the main tick's check.
#pragma once

#include "runtime/datetime.h"

namespace app_test {

struct AlarmCase {
  const char* hour;
  const char* minute;
  bool armed;
  bool rings;
};

// The reading every case is matched against: 07:05:30.
inline constexpr runtime::LocalDateTime kAlarmReading{2026, 6, 19, 7, 5, 30, 0};

inline constexpr AlarmCase kAlarmCases[] = {
    {"7", "5", true, true},      {"07", "05", true, true}, {" 7", "5", true, true},
    {"+7", "+5", true, true},    {"$7", "$5", true, true}, {"7", "5", false, false},
    {"24", "5", true, false},    {"-5", "5", true, false}, {"7 ", "5", true, false},
    {"alH", "alM", true, false}, {"ab", "5", true, false}, {"", "", true, false},
    {"7", "6", true, false},     {"8", "5", true, false},  {"７", "5", true, false},
    {"-7", "5", true, false},    {"7", "65", true, false}, {"$07", "5", true, true},
};

}  // namespace app_test
