// Qt widgets for the model's control kinds, each bound to its control.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "toolkit/controls.h"

namespace platform_qt {

class FormWindow;

// Creates the widget that shows `control` inside `window`.
QWidget* make_control_widget(toolkit::Control& control, FormWindow& window);

// The family list for the program's texts: the Japanese desktop font first,
// then the free equivalents Debian ships.
QFont program_font(const toolkit::Font& font);

// A QImage view of a bitmap's pixels (valid while the bitmap is unchanged).
QImage image_of(const toolkit::Bitmap& bitmap);

}  // namespace platform_qt
