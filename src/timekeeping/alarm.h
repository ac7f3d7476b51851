// Whether the alarm rings now: the armed hour and minute texts against one clock reading.
#pragma once

#include <string_view>

#include "runtime/datetime.h"

namespace timekeeping {

// Rings when armed and both texts are integers by the integer text rule
// whose values are the reading's hour (0-23) and minute (0-59). So "07",
// " 7", "+7" and "$7" ring at seven; "24", "-5", "7 " and "alH" never ring.
bool alarm_match(const runtime::LocalDateTime& now, std::string_view hour_text,
                 std::string_view minute_text, bool armed);

}  // namespace timekeeping
