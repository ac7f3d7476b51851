// The alarm's rule: whether it rings now, and the check each main tick makes.
#pragma once

#include <string_view>

#include "runtime/datetime.h"
#include "toolkit/controls.h"
#include "toolkit/sound.h"

namespace timekeeping {

// Rings when armed and both texts are integers by the integer text rule
// whose values are the reading's hour (0-23) and minute (0-59). So "07",
// " 7", "+7" and "$7" ring at seven; "24", "-5", "7 " and "alH" never ring.
bool alarm_match(const runtime::LocalDateTime& now, std::string_view hour_text,
                 std::string_view minute_text, bool armed);

// The main tick's check: when `armed` (the alarm button) is down and the
// texts match the reading, the chime rings once and the button goes up, so
// the alarm rings once in its minute.
void alarm_check(const runtime::LocalDateTime& now, std::string_view hour_text,
                 std::string_view minute_text, toolkit::SpeedButton& armed, toolkit::Sound& sound);

}  // namespace timekeeping
