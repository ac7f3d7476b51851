// Screen readers' view of the model's forms and controls, built from toolkit/accessible.h.
#pragma once

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QWidget>
#include <functional>

#include "toolkit/accessible.h"
#include "toolkit/control.h"
#include "toolkit/form.h"
#include "toolkit/menu.h"

namespace platform_qt {

// Binds the widget of a control to the model's description: its accessible
// name is the model's; the layout name stays its object name, which readers
// never see. Widgets whose pixels the model draws (and the focus sink) also
// take role, state, name and default action from the model; Qt's fields and
// the grid keep their own interfaces with the model's names. Decorations get
// no name and are left out of their window's children.
void describe_control(QWidget& widget, toolkit::Control& control);
// The window of a form: a window or a dialog, children in the model's order.
void describe_window(QWidget& window, const toolkit::Form& form);

// Tells screen readers what a change of a control's property means to them,
// on its widget and on those of the controls that read it (widget_of finds them).
void announce_change(QWidget& widget, const toolkit::Control& control, toolkit::Prop what,
                     const std::function<QWidget*(const toolkit::Control*)>& widget_of);

// A QMenu that shows a model menu, read with its items' rules (below).
void describe_menu(QMenu& qmenu, const toolkit::PopupMenu& menu);
// An action of a QMenu (its parent) that shows a model menu item: checkable
// whenever the item is a toggle, and read by the model's rules. Again on
// every change of the item.
void describe_menu_item(QAction& action, const toolkit::MenuItem& item);

// A window's live notice for readers: an empty widget that reads as a
// notification, which a reader speaks as it shows, whatever has the focus.
QWidget* make_announcer(QWidget& window);
// Shows the notice with this text (hidden again first, so that each one shows).
void announce(QWidget& announcer, const QString& text);

// The platform's role and state for the model's.
QAccessible::Role qt_role(toolkit::AccessibleRole role);
QAccessible::State qt_state(const toolkit::AccessibleState& s, QAccessible::State base = {});

}  // namespace platform_qt
