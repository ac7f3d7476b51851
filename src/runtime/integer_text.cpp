// Parsing by the integer text rule, without locale or library number parsers.
#include "runtime/integer_text.h"

#include <string>

#include "runtime/error.h"

namespace runtime {

namespace {

int digit_value(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16) {
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  }
  return -1;
}

}  // namespace

std::optional<std::int32_t> parse_integer_text(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) return std::nullopt;

  int base = 10;
  bool negative = false;
  if (text[i] == '$') {
    base = 16;
    ++i;
  } else if (text[i] == '+' || text[i] == '-') {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size()) return std::nullopt;

  // The magnitude never grows past limit + 1 before we give up, so long
  // digit strings cannot overflow the accumulator.
  const std::int64_t limit = negative ? std::int64_t{2147483648} : std::int64_t{2147483647};
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int d = digit_value(text[i], base);
    if (d < 0) return std::nullopt;
    magnitude = magnitude * base + d;
    if (magnitude > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

bool is_integer_text(std::string_view text) {
  return parse_integer_text(text).has_value();
}

std::int32_t str_to_int(std::string_view text) {
  if (auto value = parse_integer_text(text)) return *value;
  throw Error(fill_message(kNotInteger, text));
}

}  // namespace runtime
