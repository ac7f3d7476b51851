// Where a top-level window really is on X11, asked of the X server.
#pragma once

#include <QPoint>
#include <optional>

class QWidget;

namespace platform_qt {

// The window's top-left in Qt's screen coordinates as the X server has it
// now. Nothing off X11 or before the window exists natively.
std::optional<QPoint> x11_window_origin(QWidget& window);

}  // namespace platform_qt
