// What a screen reader is told about forms and controls: roles, names, states, actions.
#include "toolkit/accessible.h"

#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/menu.h"
#include "toolkit/string_grid.h"

namespace toolkit {

namespace {

// Turns forms, controls, grid cells and menu items into descriptions built from their state at the
// moment of the call; nothing is cached here. For a control the role is decided first, because its
// default action follows from it, and both the announcement text and do_default_action start from
// that finished description. Changes are handled separately: accessible_event_of translates a
// changed property, and accessible_readers_of finds the focus sinks whose names change with a
// control's text.
AccessibleRole role_of(const Control& c) {
  switch (c.kind()) {
    case ControlKind::SpeedButton: {
      // From the group's rule: one of an exclusive group is a radio button,
      // one of a free group (it may go up by itself) a check box.
      const auto& b = static_cast<const SpeedButton&>(c);
      if (b.group_index() == 0) return AccessibleRole::PushButton;
      return b.allow_all_up() ? AccessibleRole::CheckBox : AccessibleRole::RadioButton;
    }
    case ControlKind::Button:
      return AccessibleRole::PushButton;
    case ControlKind::Label:
      // The title strip's marks are clicked like buttons.
      return c.on_click ? AccessibleRole::PushButton : AccessibleRole::StaticText;
    case ControlKind::Edit:
      return static_cast<const Edit&>(c).reads_as ? AccessibleRole::Status : AccessibleRole::Text;
    case ControlKind::StringGrid:
      return AccessibleRole::Table;
    case ControlKind::Image:
    case ControlKind::Shape:
      break;
  }
  return AccessibleRole::Graphic;
}

std::string default_action_of(const Control& c, AccessibleRole role) {
  switch (role) {
    case AccessibleRole::PushButton:
      return "press";
    // Stays "check" even when the button is already down, since one of an exclusive group does not
    // go up by itself.
    case AccessibleRole::RadioButton:
      return "check";
    case AccessibleRole::CheckBox:
      // The cast holds because role_of gives CheckBox to speed buttons alone; giving that role to
      // another kind of control would break it.
      return static_cast<const SpeedButton&>(c).down() ? "uncheck" : "check";
    default:
      return {};
  }
}

}  // namespace

AccessibleDescription describe(const Form& form) {
  AccessibleDescription d;
  // The comparison is by address with the first form added, so a form described before any was
  // added comes out as a dialog.
  d.role =
      form.application().main_form() == &form ? AccessibleRole::Window : AccessibleRole::Dialog;
  d.name = form.accessible_name;
  d.state.focusable = true;
  d.state.invisible = !form.visible();
  return d;
}

AccessibleDescription describe(const Control& c) {
  AccessibleDescription d;
  d.role = role_of(c);
  // Decorations have nothing to say, not even a name.
  if (!c.is_decoration()) d.name = c.accessible_name;
  AccessibleState& s = d.state;
  if (c.kind() == ControlKind::SpeedButton) {
    const auto& b = static_cast<const SpeedButton&>(c);
    s.checkable = b.group_index() != 0;
    // Masked by checkable, so a button with group index 0 is not reported as checked even while it
    // is down.
    s.checked = s.checkable && b.down();
  }
  s.pressed = c.owner().pressing(&c);
  s.focusable = c.is_tab_stop() || c.takes_focus_on_press();
  s.focused = c.focused();
  s.unavailable = !c.enabled();
  s.invisible = !c.visible();
  if (c.kind() == ControlKind::Edit) {
    const auto& e = static_cast<const Edit&>(c);
    s.read_only = e.read_only;
    d.value = e.text();
    // Has to come after the general assignments above, because it replaces the name, value and
    // visibility taken from the sink itself.
    if (e.reads_as) {
      // Hidden so that it shows no caret, yet it is what a reader is on.
      d.name = e.reads_as->text();
      d.value.clear();
      s.read_only = true;
      s.invisible = !e.reads_as->visible();
    }
  }
  if (c.kind() == ControlKind::StringGrid)
    s.read_only = !static_cast<const StringGrid&>(c).editing_allowed;
  // Set for hidden and disabled controls too; do_default_action is what refuses to run it for
  // them.
  d.default_action = default_action_of(c, d.role);
  return d;
}

AccessibleDescription describe_cell(const StringGrid& grid, int col, int row) {
  AccessibleDescription d;
  // With fixed_rows 1, row 0 is a header and row 1 the first ordinary cell.
  const bool header = row < grid.fixed_rows;
  d.role = header ? AccessibleRole::ColumnHeader : AccessibleRole::Cell;
  d.name = grid.cell(col, row);
  d.value = d.name;
  AccessibleState& s = d.state;
  s.focusable = !header;
  // The current cell counts as focused only while the grid itself has the focus, so a reader is
  // not sent to a cell of an unfocused grid.
  s.focused = !header && grid.focused() && grid.current() == GridCell{col, row};
  s.selected = grid.selected(col, row);
  s.read_only = header || !grid.editing_allowed;
  s.unavailable = !grid.enabled();
  // Rows scrolled out of sight are still read, as invisible ones.
  s.invisible = !grid.visible() || !grid.cell_box(col, row);
  return d;
}

AccessibleDescription describe(const MenuItem& item) {
  AccessibleDescription d;
  d.role = AccessibleRole::MenuItem;
  d.name = item.caption();
  // An item checked without being a toggle is still checkable, so checked is never set without
  // checkable.
  d.state.checkable = item.toggle() || item.checked();
  d.state.checked = item.checked();
  d.state.invisible = !item.visible();
  d.default_action = "press";
  return d;
}

// Reads the state as it is now, so call it after the click has changed the button; earlier, it
// would announce the old state. A button that cannot stay down yields its name alone.
std::string accessible_announcement(const Control& control) {
  const AccessibleDescription d = describe(control);
  if (!d.state.checkable) return d.name;
  return d.name + (d.state.checked ? " オン" : " オフ");
}

std::vector<Control*> accessible_readers_of(const Control& control) {
  std::vector<Control*> readers;
  // Matches reads_as by address within the owner form. The result is empty when no sink stands for
  // the control, and its pointers are the form's own controls, not copies.
  for (Control* c : control.owner().controls())
    if (c->kind() == ControlKind::Edit && static_cast<const Edit*>(c)->reads_as == &control)
      readers.push_back(c);
  return readers;
}

std::vector<Control*> accessible_children(const Form& form) {
  std::vector<Control*> children;
  for (Control* c : form.controls())
    if (!c->is_decoration()) children.push_back(c);
  return children;
}

bool do_default_action(Control& control) {
  if (!control.visible() || !control.enabled()) return false;
  // Fields, status lines, tables and graphics have no action and stop here. The action's word is
  // only tested for being empty; what happens is left to click().
  if (describe(control).default_action.empty()) return false;
  // As a click of the mouse would: an error goes to the error box.
  control.owner().application().deliver([&control] { control.click(); });
  // True means the click was delivered, not that it succeeded: deliver shows a runtime::Error in
  // the error box and carries on.
  return true;
}

AccessibleEvent accessible_event_of(const Control& control, Prop what) {
  switch (what) {
    case Prop::Visible:
      // Looks at the current visibility, so the property must already hold its new value when this
      // is called.
      return control.visible() ? AccessibleEvent::Shown : AccessibleEvent::Hidden;
    case Prop::Enabled:
    case Prop::Down:
    case Prop::Checked:
    case Prop::ReadOnly:
      return AccessibleEvent::StateChanged;
    // For a control with focus sinks, this covers only its own value; the sinks' changed names are
    // found through accessible_readers_of.
    case Prop::Text:
    case Prop::Cells:
      return AccessibleEvent::ValueChanged;
    case Prop::Focus:
      return AccessibleEvent::FocusMoved;
    default:
      return AccessibleEvent::None;
  }
}

}  // namespace toolkit
