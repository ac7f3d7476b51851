// The monitors' DPI through the calls newer Windows has, loaded at run time, with fallbacks.
#pragma once

#include <windows.h>

#include <vector>

#include "toolkit/screen_scale.h"

namespace platform_win32 {

// Windows 7 has none of the per-monitor calls: there every monitor has the
// system DPI, and the program is system-aware through its manifest.
int system_dpi();
int dpi_of_monitor(HMONITOR monitor);
int dpi_of_window(HWND window);
// The whole-number scale the model's layouts are drawn at on that window.
int scale_of_window(HWND window);
// Every monitor in device pixels with its scale.
std::vector<toolkit::DeviceScreen> device_screens();
// AdjustWindowRectExForDpi where present, else AdjustWindowRectEx.
BOOL adjust_window_rect(RECT* rect, DWORD style, DWORD ex_style, int dpi);

}  // namespace platform_win32
