// A control's hint as a native tooltip over its rectangle of the form window.
#pragma once

#include <windows.h>

#include <string>

#include "toolkit/geometry.h"

namespace platform_win32 {

class HintTip {
 public:
  // The tip is set in `font` (the control's), which has the program's characters.
  HintTip(HWND owner, HFONT font);
  ~HintTip();
  HintTip(const HintTip&) = delete;
  HintTip& operator=(const HintTip&) = delete;

  // Shows `text` while the mouse rests over `area` (owner pixels); an
  // empty text shows nothing.
  void set(const toolkit::Rect& area, const std::string& text);
  // Sets the tip in another font (the control's at a new scale).
  void set_font(HFONT font);

 private:
  HWND owner_;
  HWND tip_ = nullptr;
  bool added_ = false;
  toolkit::Rect area_;
  std::wstring text_;
};

}  // namespace platform_win32
