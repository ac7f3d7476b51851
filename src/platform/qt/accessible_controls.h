// Screen readers' view of the model's forms and controls, built from toolkit/accessible.h.
#pragma once

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QWidget>
#include <array>
#include <cstddef>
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
// How a menu shows its toggles: the window's menus as the layouts draw them,
// a mark only while checked; a panel's list as toggles, checked or not.
enum class MenuLook { Marks, Toggles };
// An action of a QMenu (its parent) that shows a model menu item: read by
// the model's rules (a toggle is checkable for readers whatever the look).
// Again on every change of the item.
void describe_menu_item(QAction& action, const toolkit::MenuItem& item, MenuLook look);

// A window's live notices for readers: empty widgets that read as
// notifications, which a reader speaks as they show, whatever has the focus.
class Announcer {
 public:
  explicit Announcer(QWidget& window);
  void announce(const QString& text);

 private:
  std::array<QWidget*, 8> notices_{};  // children of the window, used in turn
  std::size_t next_ = 0;
};

// The platform's role and state for the model's.
QAccessible::Role qt_role(toolkit::AccessibleRole role);
QAccessible::State qt_state(const toolkit::AccessibleState& s, QAccessible::State base = {});

}  // namespace platform_qt
