// The kept off-screen bitmap of a form window.
#include "platform/win32/back_buffer.h"

namespace platform_win32 {

BackBuffer::~BackBuffer() {
  release();
}

void BackBuffer::release() {
  if (!dc_) return;
  // A bitmap cannot be deleted while it is selected into a device context, so the first one goes
  // back in before the deletes.
  SelectObject(dc_, old_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
  dc_ = nullptr;
  bitmap_ = nullptr;
  old_ = nullptr;
}

HDC BackBuffer::get(HDC screen, int width, int height) {
  if (dc_ && width == width_ && height == height_) return dc_;
  release();
  dc_ = CreateCompatibleDC(screen);
  bitmap_ = CreateCompatibleBitmap(screen, width > 0 ? width : 1, height > 0 ? height : 1);
  old_ = SelectObject(dc_, bitmap_);
  // Keeps the size as asked, so a repeated 0 by 0 request matches its 1 by 1 bitmap.
  width_ = width;
  height_ = height;
  return dc_;
}

}  // namespace platform_win32
