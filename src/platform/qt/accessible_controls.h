// What screen readers learn about the model's controls: names, roles, toggle states.
#pragma once

#include <QWidget>

#include "toolkit/control.h"
#include "toolkit/form.h"

namespace platform_qt {

// Names the widget of a control for screen readers and tools: its accessible
// name says what it is, its object name and accessible description keep the
// layout name. Widgets whose pixels the model draws also get a role from the
// control: a speed button of an exclusive group is a radio button, of a free
// group a check box, a clickable mark a button. Decorations (shapes) get no
// name and are left out of their window's children.
void describe_control(QWidget& widget, toolkit::Control& control);
void describe_window(QWidget& window, const toolkit::Form& form);

// Tells screen readers that a toggle button went up or down.
void announce_checked_change(QWidget& widget);

}  // namespace platform_qt
