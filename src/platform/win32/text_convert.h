// Text at the Windows API boundary: UTF-8 inside, UTF-16 or code page 932 outside.
#pragma once

#include <string>
#include <string_view>

namespace platform_win32 {

std::wstring wide_of(std::string_view utf8);
std::string utf8_of(std::wstring_view wide);
// The text in code page 932 (Shift-JIS), at most `max_bytes` bytes, cut
// before a character that would not fit whole.
std::string cp932_of(std::string_view utf8, std::size_t max_bytes);

}  // namespace platform_win32
