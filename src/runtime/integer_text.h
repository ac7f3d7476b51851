// The integer text rule: which texts are whole numbers, and their values.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace runtime {

// A text is an integer when, after any number of leading blanks (character
// 32 only), it is an optional "+" or "-" and one or more decimal digits, or
// "$" and one or more hexadecimal digits, with nothing after, and its value
// fits a signed 32-bit integer. Returns the value, or nothing when invalid.
std::optional<std::int32_t> parse_integer_text(std::string_view text);

bool is_integer_text(std::string_view text);

// The value of an integer text; throws runtime::Error with kNotInteger
// naming the text when it breaks the rule.
std::int32_t str_to_int(std::string_view text);

}  // namespace runtime
