// Cutting UTF-8 text to a byte budget without splitting a character.
#pragma once

#include <cstddef>
#include <string_view>

namespace toolkit {

// The longest start of `text` of at most `max_bytes` bytes that ends on a
// character boundary.
std::string_view cut_utf8(std::string_view text, std::size_t max_bytes);

}  // namespace toolkit
