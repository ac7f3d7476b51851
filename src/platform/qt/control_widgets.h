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

}  // namespace platform_qt
