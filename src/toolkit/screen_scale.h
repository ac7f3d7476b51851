// The whole-number scale of a screen, and the desktop units the model places windows in.
#pragma once

#include <span>

#include "toolkit/geometry.h"

namespace toolkit {

// A screen's factor to the nearest whole number, halves up (1.25 -> 1,
// 1.5 -> 2, 2.5 -> 3), never below 1: every picture pixel becomes an exact
// n x n block, which no fractional factor could give.
int whole_scale(double factor);
// The scale of a screen of that many dots per inch (96 is 1).
int scale_for_dpi(int dpi);

// A screen in the model's desktop units: its whole area and the part that
// the taskbars and panels leave free.
struct Screen {
  Rect area;
  Rect work_area;
  friend bool operator==(const Screen&, const Screen&) = default;
};

// A screen as the system reports it in device pixels, with its scale.
struct DeviceScreen {
  Rect area;
  Rect work_area;
  int scale = 1;
};

// Desktop units are the layouts' pixels: each screen keeps its device
// top-left and is shrunk by its scale about it, so a place means the same
// spot on a screen at any scale, and a 1x desktop is its device pixels.
Screen desktop_screen(const DeviceScreen& screen);
// The screen whose area (in device pixels, or in desktop units) holds the
// point, else the nearest one; null when there is none.
const DeviceScreen* screen_at_device(Point device, std::span<const DeviceScreen> screens);
const DeviceScreen* screen_at_desktop(Point desktop, std::span<const DeviceScreen> screens);
// A point from device pixels to desktop units and back, by the screen it is on.
Point desktop_point(Point device, std::span<const DeviceScreen> screens);
Point device_point(Point desktop, std::span<const DeviceScreen> screens);

// A device pixel's value in the layout at a whole scale, rounded down, so a
// pixel left of or above the origin stays outside it.
int unscaled(int device, int scale);
inline Point unscaled(Point device, int scale) {
  return {unscaled(device.x, scale), unscaled(device.y, scale)};
}

// A rectangle of a window's layout at a whole scale.
inline Rect scaled(const Rect& r, int scale) {
  return {r.left * scale, r.top * scale, r.width * scale, r.height * scale};
}

}  // namespace toolkit
