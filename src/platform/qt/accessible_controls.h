// Screen readers' view of the model's forms and controls, built from toolkit/accessible.h.
#pragma once

#include <QAccessible>
#include <QWidget>

#include "toolkit/accessible.h"
#include "toolkit/control.h"
#include "toolkit/form.h"

namespace platform_qt {

// Binds the widget of a control to the model's description: its accessible
// name is the model's, its object name and accessible description keep the
// layout name. Widgets whose pixels the model draws also take role, state
// and default action from the model; Qt's fields and the grid keep their
// own interfaces with the model's names. Decorations get no name and are
// left out of their window's children.
void describe_control(QWidget& widget, toolkit::Control& control);
// The window of a form: a window or a dialog, children in the model's order.
void describe_window(QWidget& window, const toolkit::Form& form);

// Tells screen readers what a change of a control's property means to them.
void announce_change(QWidget& widget, const toolkit::Control& control, toolkit::Prop what);

// The platform's role and state for the model's.
QAccessible::Role qt_role(toolkit::AccessibleRole role);
QAccessible::State qt_state(const toolkit::AccessibleState& s, QAccessible::State base = {});

}  // namespace platform_qt
