// The program's font as a GDI font: the Japanese desktop font where present.
#pragma once

#include <windows.h>

#include <map>
#include <tuple>

#include "toolkit/font.h"

namespace platform_win32 {

// Fonts by their model settings and the whole scale of the window they are
// set on (the layout's pixel height times it), made once and kept for the run.
class FontCache {
 public:
  FontCache() = default;
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;
  HFONT get(const toolkit::Font& font, int scale = 1);

 private:
  std::map<std::tuple<int, bool, bool, int>, HFONT> fonts_;
  const wchar_t* face_ = nullptr;  // looked up at the first font
};

}  // namespace platform_win32
