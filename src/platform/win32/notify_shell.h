// The notification-area icon through Shell_NotifyIconA, fed by the model's 88-byte record.
#pragma once

#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/bitmap.h"
#include "toolkit/notify_shell.h"

namespace platform_win32 {

// Requests go to the shell with the record's fields, except the window (the
// program's hidden top-level window, which gets the callbacks) and the icon
// (the model's handle made a Windows icon). The record's tip is in code page
// 932, as the ANSI record takes it.
class Win32NotifyShell : public toolkit::NotifyShell {
 public:
  Win32NotifyShell(HWND window, std::function<HICON(std::uint32_t)> icon_for_handle);
  bool notify(toolkit::NotifyRequest request, const toolkit::NotifyRecord& record) override;
  void set_callback(std::function<void(std::uint32_t, std::uint32_t)> callback) override;
  void set_restart_callback(std::function<void()> callback) override;
  std::string tip_bytes(std::string_view utf8, std::size_t max_bytes) const override;
  // A message of the hidden window: a tray callback, or the shell's
  // "TaskbarCreated" (a new shell, told to the model). True when it was one
  // of these.
  bool handle(UINT message, WPARAM wparam, LPARAM lparam);

 private:
  NOTIFYICONDATAA native(const toolkit::NotifyRecord& record) const;

  HWND window_;
  std::function<HICON(std::uint32_t)> icon_for_handle_;
  std::function<void(std::uint32_t, std::uint32_t)> callback_;
  std::function<void()> restart_callback_;
  UINT taskbar_created_;
  UINT callback_message_ = 0;  // the one the last add or modify named
};

// A Windows icon of a picture with coverage (255 = opaque), each pixel an
// exact `scale` x `scale` block; null for none.
HICON make_icon(const toolkit::Bitmap& rgb, const std::vector<std::uint8_t>& alpha, int scale = 1);

}  // namespace platform_win32
