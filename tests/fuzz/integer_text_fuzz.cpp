// Fuzz target: the integer text rule on any text, against a second reading of the rule.
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>

#include "fuzz_input.h"
#include "runtime/error.h"
#include "runtime/integer_text.h"

namespace {

// The rule read another way: split off blanks, sign or "$", and let
// from_chars convert digits that have lost their leading zeros.
std::optional<std::int64_t> expected_value(std::string_view text) {
  // Only leading blanks are skipped; a trailing one fails the digit check below.
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text.remove_prefix(first);
  int base = 10;
  std::int64_t sign = 1;
  // A sign and "$" exclude each other: in "$-1" or "-$1" the second mark is left over and is no
  // digit.
  if (text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  } else if (text.front() == '+' || text.front() == '-') {
    sign = text.front() == '-' ? -1 : 1;
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  const std::string_view allowed =
      base == 16 ? "0123456789abcdefABCDEF" : std::string_view("0123456789");
  if (text.find_first_not_of(allowed) != std::string_view::npos) return std::nullopt;
  const auto significant = text.find_first_not_of('0');
  // "000" and "-0" end here as 0, before the prefix removal, which needs a real position.
  if (significant == std::string_view::npos) return 0;
  text.remove_prefix(significant);
  // Ten digits are enough for 2147483648, and even ten hexadecimal digits fit in 40 bits, so
  // from_chars cannot overflow.
  if (text.size() > 10) return std::nullopt;
  std::int64_t magnitude = 0;
  std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  const std::int64_t value = sign * magnitude;
  // Checked after the sign is applied: "-2147483648" passes, "2147483648" does not, and neither
  // does "$FFFFFFFF", which is 4294967295.
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = runtime::parse_integer_text(text);
  const auto expected = expected_value(text);
  if (parsed.has_value() != expected.has_value()) std::abort();
  if (parsed && *parsed != *expected) std::abort();
  if (runtime::is_integer_text(text) != parsed.has_value()) std::abort();
  try {
    if (runtime::str_to_int(text) != *parsed) std::abort();
  } catch (const runtime::Error& e) {
    // An error is right only for a text that did not parse, and its message must carry the whole
    // text, blanks included.
    if (parsed || e.message() != runtime::fill_message(runtime::kNotInteger, text)) std::abort();
  }
  return 0;
}
