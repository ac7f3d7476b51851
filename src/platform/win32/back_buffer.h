// An off-screen picture of a window kept between paints, so a paint redraws only what it must.
#pragma once

#include <windows.h>

namespace platform_win32 {

class BackBuffer {
 public:
  BackBuffer() = default;
  ~BackBuffer();
  BackBuffer(const BackBuffer&) = delete;
  BackBuffer& operator=(const BackBuffer&) = delete;

  // A memory device context holding a bitmap of the size, compatible with
  // `screen`; made anew (blank) only when the size changes.
  HDC get(HDC screen, int width, int height);

 private:
  void release();

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace platform_win32
