// The date and time pattern formatter behind every clock text.
#pragma once

#include <string>
#include <string_view>

#include "runtime/datetime.h"

namespace runtime {

// The date/time text of the message line, e.g. "06/19 PM 3:05.".
inline constexpr std::string_view kDateTimeTextPattern = R"(mm/dd" "AM/PM" "h":"mm".")";

// Turns a clock reading into text by a pattern. Elements (letters in any case):
//   yy, yyyy  year, two or four digits (a run of 3 or more y is the four-digit form)
//   m, mm     month 1..12 / 01..12; minute 0..59 / 00..59 when the last element
//             before it was an hour (quoted text and other characters between do
//             not count)
//   d, dd     day 1..31 / 01..31
//   h, hh     hour without / with leading zero; on the 12-hour clock (12, 1..11)
//             when an am/pm element came earlier in the pattern or comes after
//             it before the next hour element, else 0..23
//   n, nn     minute; s, ss second
//   am/pm     the two letters before the "/" as written in the pattern before
//             12:00, the two after it from 12:00 on; a/p likewise with one letter
//   /         the date separator
//   "..." '...'  the text between the quotes, copied without them
// Longer runs of d, m, h, n or s are read two letters at a time. Every other
// character (blanks, ".", ":", other letters, non-ASCII text) is copied
// unchanged.
std::string format_date_time(std::string_view pattern, const LocalDateTime& t,
                             std::string_view date_separator = "/");

}  // namespace runtime
