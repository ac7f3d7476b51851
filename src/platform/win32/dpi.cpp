// Loads GetDpiForWindow, GetDpiForMonitor and AdjustWindowRectExForDpi once, where they exist.
#include "platform/win32/dpi.h"

namespace platform_win32 {
namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI

// A module already in the process is used as it is, and is loaded only otherwise. It is never
// freed here, so the pointers stay valid. A missing module or function gives null.
template <typename Fn>
Fn load(const wchar_t* module, const char* name) {
  HMODULE handle = GetModuleHandleW(module);
  if (!handle) handle = LoadLibraryW(module);
  if (!handle) return nullptr;
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(handle, name)));
}

// Each pointer may be null on its own, so callers test the one they need before using it.
struct DpiCalls {
  GetDpiForWindowFn for_window = load<GetDpiForWindowFn>(L"user32.dll", "GetDpiForWindow");
  GetDpiForMonitorFn for_monitor = load<GetDpiForMonitorFn>(L"shcore.dll", "GetDpiForMonitor");
  AdjustWindowRectExForDpiFn adjust =
      load<AdjustWindowRectExForDpiFn>(L"user32.dll", "AdjustWindowRectExForDpi");
};

const DpiCalls& calls() {
  // Initialised on the first call and shared by all later ones.
  static const DpiCalls loaded;
  return loaded;
}

BOOL CALLBACK add_monitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info{};
  // GetMonitorInfoW needs the size filled in beforehand, or it fails.
  info.cbSize = sizeof info;
  // TRUE keeps the enumeration going, so one monitor that cannot be read is left out without
  // losing the rest.
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  auto rect_of = [](const RECT& r) {
    return toolkit::Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
  };
  reinterpret_cast<std::vector<toolkit::DeviceScreen>*>(data)->push_back(
      {rect_of(info.rcMonitor), rect_of(info.rcWork),
       toolkit::scale_for_dpi(dpi_of_monitor(monitor))});
  return TRUE;
}

}  // namespace

int system_dpi() {
  // Fixed for the process's life: asked once.
  static const int dpi = [] {
    HDC screen = GetDC(nullptr);
    // Without a screen context, or with a reading of zero or less, the default of 96 is used, so
    // the result is always positive.
    const int logical = screen ? GetDeviceCaps(screen, LOGPIXELSX) : USER_DEFAULT_SCREEN_DPI;
    if (screen) ReleaseDC(nullptr, screen);
    return logical > 0 ? logical : USER_DEFAULT_SCREEN_DPI;
  }();
  return dpi;
}

int dpi_of_monitor(HMONITOR monitor) {
  UINT x = 0, y = 0;
  // The null test must come first, as the pointer is missing on older systems; a failed call or a
  // zero DPI also falls through to the system's value.
  if (calls().for_monitor && monitor &&
      SUCCEEDED(calls().for_monitor(monitor, kEffectiveDpi, &x, &y)) && x > 0)
    return static_cast<int>(x);
  return system_dpi();
}

int dpi_of_window(HWND window) {
  if (calls().for_window && window)
    if (const UINT dpi = calls().for_window(window); dpi > 0) return static_cast<int>(dpi);
  // The nearest monitor is taken even for a window that lies outside all of them.
  return dpi_of_monitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

int scale_of_window(HWND window) {
  return toolkit::scale_for_dpi(dpi_of_window(window));
}

std::vector<toolkit::DeviceScreen> device_screens() {
  std::vector<toolkit::DeviceScreen> screens;
  // The enumeration finishes before returning, so passing the address of a local vector is enough.
  EnumDisplayMonitors(nullptr, nullptr, add_monitor, reinterpret_cast<LPARAM>(&screens));
  return screens;
}

BOOL adjust_window_rect(RECT* rect, DWORD style, DWORD ex_style, int dpi) {
  if (calls().adjust) return calls().adjust(rect, style, FALSE, ex_style, static_cast<UINT>(dpi));
  // The fallback has no DPI parameter, so dpi has no effect on this path.
  return AdjustWindowRectEx(rect, style, FALSE, ex_style);
}

}  // namespace platform_win32
