// Keeps a top-level window out of taskbars and pagers on X11
// (_NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER).
#pragma once

class QWidget;

namespace platform_qt {

// For a window about to be mapped: writes the states into its own
// _NET_WM_STATE, which the window manager reads when it takes the window on
// (Qt merges its own states into that property at the map). The window
// manager drops the property when the window is hidden, so call it before
// every show. Does nothing off X11 or before the window exists natively.
void set_skip_taskbar_before_map(QWidget& window, bool skip);

// For a mapped window: asks the window manager to add or remove the states.
// Does nothing off X11 or before the window exists natively.
void request_skip_taskbar(QWidget& window, bool skip);

}  // namespace platform_qt
