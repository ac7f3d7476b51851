// Win32 services: local time, SetTimer ticks, PlaySoundA, ChooseColorA, MessageBox, desktop
// queries.
#include "platform/win32/win32_services.h"

#include <commdlg.h>
#include <mmsystem.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/win32/block_pixels.h"
#include "platform/win32/dpi.h"
#include "platform/win32/text_convert.h"
#include "toolkit/steady_time.h"

namespace platform_win32 {

// Puts the toolkit's clock, timer, sound, dialog and desktop interfaces on Windows calls, and
// draws bitmaps to a device context. The timers have the most state: start stores an entry and
// arms a system timer, whose WM_TIMER must be passed to fire. That runs the tick and arms the
// timer for the next one, so each wait is worked out afresh from the entry's rhythm. Stopping or
// skipping may happen inside a tick, which is why fire looks its entry up again afterwards.
runtime::LocalDateTime Win32Clock::now() const {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

std::uint32_t Win32Clock::utc_ms_since_midnight() const {
  SYSTEMTIME t{};
  GetSystemTime(&t);
  // For example, 01:02:03.004 gives (62 * 60 + 3) * 1000 + 4 = 3723004.
  return ((t.wHour * 60u + t.wMinute) * 60u + t.wSecond) * 1000u + t.wMilliseconds;
}

std::int64_t Win32Clock::monotonic_ms() const {
  return static_cast<std::int64_t>(GetTickCount64());  // counts time suspended too
}

Win32TimerHost::~Win32TimerHost() {
  for (auto& [handle, entry] : timers_) KillTimer(window_, static_cast<UINT_PTR>(handle));
}

toolkit::TimerHost::Handle Win32TimerHost::start(int interval_ms, std::function<void()> tick) {
  // Handles count up from 1 and double as the window's timer ids, so a late WM_TIMER of a stopped
  // timer does not hit a newer one.
  const Handle h = next_++;
  const std::int64_t interval = toolkit::ns_of_ms(interval_ms);
  Entry& entry =
      timers_
          .emplace(h, Entry{toolkit::TickRhythm(toolkit::steady_ns(), interval), std::move(tick)})
          .first->second;
  arm(h, entry);
  return h;
}

void Win32TimerHost::arm(Handle handle, Entry& entry) {
  const std::int64_t now = toolkit::steady_ns();
  // The wait is rounded up to whole milliseconds, 15.2 ms to 16. Rounding down would wake the
  // program before the tick is due, and fire would only have to arm the timer again.
  const std::chrono::nanoseconds wait(entry.rhythm.arm(now) - now);
  // Setting a timer again replaces it; it is one-shot by being killed when
  // it fires.
  SetTimer(window_, static_cast<UINT_PTR>(handle),
           static_cast<UINT>(std::chrono::ceil<std::chrono::milliseconds>(wait).count()), nullptr);
  entry.armed = true;
}

void Win32TimerHost::stop(Handle handle) {
  // KillTimer does not take back a WM_TIMER already in the queue; fire ignores it because the
  // entry is gone.
  KillTimer(window_, static_cast<UINT_PTR>(handle));
  timers_.erase(handle);
}

bool Win32TimerHost::skip(Handle handle, int ticks) {
  auto it = timers_.find(handle);
  if (it == timers_.end()) return true;
  it->second.rhythm.skip(ticks);
  // Replaces the pending wait with the later one. Called from within a tick, this also sets armed,
  // which tells fire not to arm the timer a second time.
  arm(handle, it->second);
  return true;
}

void Win32TimerHost::fire(UINT_PTR id) {
  const Handle handle = static_cast<Handle>(id);
  KillTimer(window_, id);
  auto it = timers_.find(handle);
  if (it == timers_.end()) return;
  Entry& entry = it->second;
  const std::int64_t now = toolkit::steady_ns();
  // The system's timers count in its clock ticks and may come a little
  // before the time: wait for the rest, or a tick that waits for a new
  // second or minute would see the old one.
  if (now < entry.rhythm.due()) {
    arm(handle, entry);
    return;
  }
  entry.rhythm.fire(now);
  // Cleared before the tick runs, so that a set flag afterwards means the tick itself armed the
  // timer through skip.
  entry.armed = false;
  // A copy: the tick may stop its own timer or skip its next ticks.
  const std::function<void()> tick = entry.tick;
  tick();
  // The tick may have erased the entry, so the earlier iterator and reference must not be used any
  // more. Arming only now keeps ticks of one timer from nesting while a long tick handles
  // messages, unless it calls skip.
  it = timers_.find(handle);
  if (it != timers_.end() && !it->second.armed) arm(handle, it->second);
}

void Win32Sound::play_chime() {
  PlaySoundA("DING", GetModuleHandleW(nullptr), SND_RESOURCE | SND_ASYNC);
}

void Win32Sound::beep() {
  MessageBeep(MB_OK);
}

std::optional<toolkit::ColorValue> Win32Dialogs::choose_color(toolkit::ColorValue initial,
                                                              toolkit::CustomColors& custom,
                                                              bool full_open) {
  COLORREF customs[16];
  for (int i = 0; i < 16; ++i) customs[i] = custom[i];
  CHOOSECOLORA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  // A COLORREF uses the low three bytes, so 0x800000FF is passed as 0x0000FF.
  dialog.rgbResult = initial & 0xFFFFFF;
  dialog.lpCustColors = customs;
  dialog.Flags = CC_RGBINIT | (full_open ? CC_FULLOPEN : 0);
  const bool ok = ChooseColorA(&dialog) != FALSE;
  // The custom colours are copied back even after a cancel, since the user may have changed them
  // before closing the dialog.
  for (int i = 0; i < 16; ++i) custom[i] = customs[i];
  if (!ok) return std::nullopt;
  return static_cast<toolkit::ColorValue>(dialog.rgbResult);
}

void Win32Dialogs::error_box(std::string_view title, std::string_view text) {
  constexpr UINT kStyle = MB_OK | MB_ICONERROR;
  // The A function takes the system's code page: on a Japanese system that is
  // code page 932; elsewhere the Unicode box keeps the Japanese texts whole.
  if (GetACP() == 932) {
    MessageBoxA(owner, cp932_of(text, 65535).c_str(), cp932_of(title, 65535).c_str(), kStyle);
  } else {
    MessageBoxW(owner, wide_of(text).c_str(), wide_of(title).c_str(), kStyle);
  }
}

void Win32Desktop::set_application_title(std::string_view title) {
  SetWindowTextW(app_window_, wide_of(title).c_str());
}

void Win32Desktop::set_taskbar_button_visible(bool visible) {
  // Stored before the call, so that the callback can already read the new choice.
  taskbar_button_visible_ = visible;
  if (on_taskbar_change) on_taskbar_change();
}

void Win32Desktop::bring_to_front() {
  SetForegroundWindow(front_window ? front_window : app_window_);
}

void Win32Desktop::process_pending_events() {
  MSG msg;
  // The handlers run inside this call, so the caller's state may have changed when it returns.
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // for the main loop to see
      // Leaving the loop is necessary: another peek would fetch the quit message just posted, and
      // so on without end.
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

toolkit::Point Win32Desktop::cursor_pos() const {
  POINT p{};
  GetCursorPos(&p);
  return toolkit::desktop_point({p.x, p.y}, device_screens());
}

namespace {
toolkit::Rgb rgb_of_sys(int index) {
  const COLORREF c = GetSysColor(index);
  return {GetRValue(c), GetGValue(c), GetBValue(c)};
}
}  // namespace

std::vector<toolkit::Screen> Win32Desktop::screens() const {
  std::vector<toolkit::Screen> areas;
  for (const toolkit::DeviceScreen& s : device_screens())
    areas.push_back(toolkit::desktop_screen(s));
  return areas;
}

toolkit::SystemColors Win32Desktop::system_colors() const {
  // The colours are matched to the fields by position, so their order must follow the structure's.
  return {
      rgb_of_sys(COLOR_WINDOW),       rgb_of_sys(COLOR_BTNFACE),       rgb_of_sys(COLOR_BTNSHADOW),
      rgb_of_sys(COLOR_BTNHIGHLIGHT), rgb_of_sys(COLOR_3DDKSHADOW),    rgb_of_sys(COLOR_WINDOWTEXT),
      rgb_of_sys(COLOR_HIGHLIGHT),    rgb_of_sys(COLOR_HIGHLIGHTTEXT), rgb_of_sys(COLOR_INFOBK)};
}

std::string Win32Desktop::date_separator() const {
  wchar_t text[8] = {};
  // The count includes the terminating zero: 0 is a failure and 1 an empty separator, and both
  // fall back to "/".
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDATE, text, 8) <= 1) return "/";
  return utf8_of(text);
}

void blit(HDC dc, int x, int y, const toolkit::Bitmap& bitmap, int scale) {
  blit(dc, x, y, bitmap, {0, 0, bitmap.width(), bitmap.height()}, scale);
}

void blit(HDC dc, int x, int y, const toolkit::Bitmap& bitmap, const toolkit::Rect& part,
          int scale) {
  const int left = std::max(part.left, 0), top = std::max(part.top, 0);
  const int right = std::min(part.right(), bitmap.width());
  const int bottom = std::min(part.bottom(), bitmap.height());
  if (left >= right || top >= bottom) return;
  const int n = std::max(scale, 1);
  // The blocks are made here, not by a stretching blit: no driver's
  // rounding can then make one column of a block wider than another.
  const toolkit::Rect clipped{left, top, right - left, bottom - top};
  const std::vector<std::uint8_t> bgr = bgr_blocks(bitmap, clipped, n);
  const int w = clipped.width * n, h = clipped.height * n;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, x + left * n, y + top * n, static_cast<DWORD>(w), static_cast<DWORD>(h), 0,
                    0, 0, static_cast<UINT>(h), bgr.data(), &info, DIB_RGB_COLORS);
}

}  // namespace platform_win32
