// Keeps a top-level window out of taskbars on X11 (_NET_WM_STATE_SKIP_TASKBAR).
#pragma once

class QWidget;

namespace platform_qt {

// Does nothing off X11 or before the window exists natively.
void set_skip_taskbar(QWidget& window, bool skip);

}  // namespace platform_qt
