// Shell_NotifyIconA requests, tray callbacks, news of a new shell, icons from pixels.
#include "platform/win32/notify_shell.h"

#include <shellapi.h>

#include <algorithm>
#include <cstring>

#include "platform/win32/block_pixels.h"
#include "platform/win32/text_convert.h"

namespace platform_win32 {

static_assert(NOTIFYICONDATAA_V1_SIZE == toolkit::NotifyRecord::kSize,
              "the shell's first notify record is 88 bytes on 32-bit Windows");
// The model's shell values are the shell's own: records and callbacks pass through.
static_assert(toolkit::NotifyFlag::kMessage == NIF_MESSAGE &&
              toolkit::NotifyFlag::kIcon == NIF_ICON && toolkit::NotifyFlag::kTip == NIF_TIP);
static_assert(toolkit::NotifyMouse::kLeftDown == WM_LBUTTONDOWN &&
              toolkit::NotifyMouse::kLeftUp == WM_LBUTTONUP &&
              toolkit::NotifyMouse::kLeftDouble == WM_LBUTTONDBLCLK &&
              toolkit::NotifyMouse::kRightDown == WM_RBUTTONDOWN &&
              toolkit::NotifyMouse::kRightUp == WM_RBUTTONUP &&
              toolkit::NotifyMouse::kRightDouble == WM_RBUTTONDBLCLK &&
              toolkit::NotifyMouse::kMiddleDown == WM_MBUTTONDOWN &&
              toolkit::NotifyMouse::kMiddleUp == WM_MBUTTONUP &&
              toolkit::NotifyMouse::kMiddleDouble == WM_MBUTTONDBLCLK);

// RegisterWindowMessageW gives the same number to every process that registers this name, which is
// how the shell's broadcast is recognised. It returns 0 on failure, and handle tests for that.
Win32NotifyShell::Win32NotifyShell(HWND window, std::function<HICON(std::uint32_t)> icon_for_handle)
    : window_(window),
      icon_for_handle_(std::move(icon_for_handle)),
      taskbar_created_(RegisterWindowMessageW(L"TaskbarCreated")) {}

// Turns the model's record into the shell's structure field by field. The icon comes from the
// lookup given to the constructor and is not destroyed here, so its lifetime stays with whoever
// supplies that lookup.
NOTIFYICONDATAA Win32NotifyShell::native(const toolkit::NotifyRecord& record) const {
  using R = toolkit::NotifyRecord;
  NOTIFYICONDATAA data;
  std::memset(&data, 0, sizeof data);
  // The size tells the shell which layout to read: the first one, which ends after the short tip.
  data.cbSize = NOTIFYICONDATAA_V1_SIZE;
  data.hWnd = window_;
  data.uID = record.u32(R::kId);
  data.uFlags = record.u32(R::kFlags);
  data.uCallbackMessage = record.u32(R::kCallback);
  data.hIcon = icon_for_handle_ ? icon_for_handle_(record.u32(R::kIcon)) : nullptr;
  const std::string_view tip = record.tip();  // already code page 932, cut to fit
  // Copying stops at least one byte before the end of szTip, so a zero from the memset above ends
  // the string.
  std::memcpy(data.szTip, tip.data(), std::min(tip.size(), sizeof data.szTip - 1));
  return data;
}

std::string Win32NotifyShell::tip_bytes(std::string_view utf8, std::size_t max_bytes) const {
  return cp932_of(utf8, max_bytes);
}

bool Win32NotifyShell::notify(toolkit::NotifyRequest request, const toolkit::NotifyRecord& record) {
  NOTIFYICONDATAA data = native(record);
  // The number is kept before the shell is called, so that handle knows the icon's callbacks from
  // the start. A record without NIF_MESSAGE carries no valid number, and a Delete leaves the last
  // one in force.
  if (request != toolkit::NotifyRequest::Delete && (data.uFlags & NIF_MESSAGE))
    callback_message_ = data.uCallbackMessage;
  return Shell_NotifyIconA(static_cast<DWORD>(request), &data) != FALSE;
}

void Win32NotifyShell::set_callback(std::function<void(std::uint32_t, std::uint32_t)> callback) {
  callback_ = std::move(callback);
}

void Win32NotifyShell::set_restart_callback(std::function<void()> callback) {
  restart_callback_ = std::move(callback);
}

// Returns true when the message was meant for the tray, even if no callback is set; the window
// procedure then stops there instead of passing it to DefWindowProcA.
bool Win32NotifyShell::handle(UINT message, WPARAM, LPARAM lparam) {
  // Without the test for 0, a failed registration would make each WM_NULL look like a new shell.
  if (taskbar_created_ != 0 && message == taskbar_created_) {
    // The model decides whether its icon comes back.
    if (restart_callback_) restart_callback_();
    return true;
  }
  // Numbers below WM_APP include the system's own window messages, so a callback number in that
  // range is never taken; otherwise ordinary messages of the window would be swallowed.
  if (message == callback_message_ && message >= WM_APP) {
    if (callback_) callback_(message, static_cast<std::uint32_t>(lparam));
    return true;
  }
  return false;
}

// The caller owns the icon returned and must destroy it. The result is null for an empty picture
// or when a GDI call that makes the icon fails.
HICON make_icon(const toolkit::Bitmap& rgb, const std::vector<std::uint8_t>& alpha, int scale) {
  if (rgb.empty()) return nullptr;
  const int n = std::max(scale, 1);
  // Each source pixel becomes a block of n by n: a 16 by 16 picture at scale 2 gives a 32 by 32
  // icon of 1024 words.
  const int w = rgb.width() * n, h = rgb.height() * n;
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = w;
  // A negative height makes the bitmap top-down, so the first word written is the top left pixel.
  header.bV5Height = -h;
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  // The masks put alpha in the highest byte, then red, green and blue: opaque red is 0xFFFF0000.
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP color = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                   &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (!color) return nullptr;
  const std::vector<std::uint32_t> words = argb_blocks(rgb, alpha, n);
  // The memory behind bits belongs to the bitmap and goes with it, so it is filled before the icon
  // is made and is not freed separately.
  std::copy(words.begin(), words.end(), static_cast<std::uint32_t*>(bits));
  HBITMAP mask = CreateBitmap(w, h, 1, 1, nullptr);
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = color;
  info.hbmMask = mask;
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect copies both bitmaps, so they are deleted whether or not it succeeded.
  DeleteObject(color);
  DeleteObject(mask);
  return icon;
}

}  // namespace platform_win32
