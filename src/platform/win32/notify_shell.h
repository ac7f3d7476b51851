// The notification-area icon through Shell_NotifyIconA, fed by the model's 88-byte record.
#pragma once

#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <functional>
#include <vector>

#include "toolkit/bitmap.h"
#include "toolkit/notify_shell.h"

namespace platform_win32 {

// Requests go to the shell with the record's fields, except the window (the
// program's hidden top-level window, which gets the callbacks), the icon
// (the model's handle made a Windows icon) and the tip (code page 932).
class Win32NotifyShell : public toolkit::NotifyShell {
 public:
  Win32NotifyShell(HWND window, std::function<HICON(std::uint32_t)> icon_for_handle);
  bool notify(toolkit::NotifyRequest request, const toolkit::NotifyRecord& record) override;
  void set_callback(std::function<void(std::uint32_t, std::uint32_t)> callback) override;
  // A message of the hidden window: a tray callback, or the shell's restart
  // (the icon is added again). True when it was one of these.
  bool handle(UINT message, WPARAM wparam, LPARAM lparam);

 private:
  NOTIFYICONDATAA native(const toolkit::NotifyRecord& record) const;

  HWND window_;
  std::function<HICON(std::uint32_t)> icon_for_handle_;
  std::function<void(std::uint32_t, std::uint32_t)> callback_;
  UINT taskbar_created_;
  bool added_ = false;
  toolkit::NotifyRecord last_;
};

// A Windows icon of a picture with coverage (255 = opaque); null for none.
HICON make_icon(const toolkit::Bitmap& rgb, const std::vector<std::uint8_t>& alpha);

}  // namespace platform_win32
