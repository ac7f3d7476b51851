// Fuzz target: the date/time pattern formatter on any pattern and any valid clock reading.
#include <cstdlib>

#include "fuzz_input.h"
#include "runtime/date_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput in(data, size);
  runtime::LocalDateTime t;
  t.year = in.in_range(1, 9999);
  t.month = in.in_range(1, 12);
  t.day = in.in_range(1, runtime::days_in_month(t.year, t.month));
  t.hour = in.in_range(0, 23);
  t.minute = in.in_range(0, 59);
  t.second = in.in_range(0, 59);
  t.millisecond = in.in_range(0, 999);
  const std::string separator = in.line();
  const std::string_view pattern = in.rest();

  const std::string text = runtime::format_date_time(pattern, t, separator);
  // Every element gives a few characters at most; only the separator and
  // copied text can make it longer.
  if (text.size() > 4 * pattern.size() + pattern.size() * separator.size() + 8) std::abort();
  // Valid UTF-8 in gives valid UTF-8 out: no element splits a character.
  if (fuzz::is_utf8(pattern) && fuzz::is_utf8(separator) && !fuzz::is_utf8(text)) std::abort();
  return 0;
}
