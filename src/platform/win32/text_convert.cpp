// UTF-8 to and from UTF-16 and code page 932 through the system's converters.
#include "platform/win32/text_convert.h"

#include <windows.h>

namespace platform_win32 {

// Converts text with the system's converters. wide_of and utf8_of call the converter twice, first
// for the length and then to fill a string of that size. They pass explicit lengths, so no
// terminating zero is counted. cp932_of goes through wide_of and then converts character by
// character to keep to a byte limit.
std::wstring wide_of(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string utf8_of(std::wstring_view wide) {
  // The converter treats a length of 0 as an error, so empty text is answered here.
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}

std::string cp932_of(std::string_view utf8, std::size_t max_bytes) {
  constexpr UINT kShiftJis = 932;
  const std::wstring wide = wide_of(utf8);
  std::string out;
  // One UTF-16 unit (or surrogate pair) at a time, so no character is split.
  for (std::size_t i = 0; i < wide.size();) {
    const std::size_t units = (IS_HIGH_SURROGATE(wide[i]) && i + 1 < wide.size()) ? 2 : 1;
    char bytes[8];
    const int n = WideCharToMultiByte(kShiftJis, 0, wide.data() + i, static_cast<int>(units), bytes,
                                      sizeof bytes, nullptr, nullptr);
    if (n <= 0) break;
    // With a limit of 5, three characters of 2 bytes each stop after the second: 4 bytes are kept,
    // as the third would make 6.
    if (out.size() + static_cast<std::size_t>(n) > max_bytes) break;
    out.append(bytes, static_cast<std::size_t>(n));
    i += units;
  }
  return out;
}

}  // namespace platform_win32
