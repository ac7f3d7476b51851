// What a screen reader is told about a form and its controls, decided once for every front-end.
#pragma once

#include <string>
#include <vector>

#include "toolkit/view.h"

namespace toolkit {

class Control;
class Form;
class MenuItem;
class StringGrid;

// The roles a front-end maps onto its platform's (AT-SPI through Qt, MSAA).
enum class AccessibleRole {
  Window,
  Dialog,
  PushButton,
  RadioButton,
  CheckBox,  // a toggle that may go up by itself
  Graphic,
  StaticText,
  Text,  // a field, editable or read-only
  Table,
  ColumnHeader,
  Cell,
  MenuItem,  // checkable when it carries a check mark, checked or not
  Status,    // a line that tells how things stand; read again as it changes
};

struct AccessibleState {
  bool checkable = false;  // the button can stay down: checked says which
  bool checked = false;
  bool pressed = false;  // held down by the mouse or the keyboard right now
  bool focusable = false;
  bool focused = false;
  bool unavailable = false;
  bool read_only = false;
  bool invisible = false;
  bool selected = false;  // a grid cell inside the selection
  friend bool operator==(const AccessibleState&, const AccessibleState&) = default;
};

struct AccessibleDescription {
  AccessibleRole role = AccessibleRole::Graphic;
  std::string name;
  AccessibleState state;
  std::string value;           // a field's text, a cell's text
  std::string default_action;  // empty: nothing to do; else "press", "check", "uncheck"...
  friend bool operator==(const AccessibleDescription&, const AccessibleDescription&) = default;
};

// What changed, for the events a screen reader listens to.
enum class AccessibleEvent {
  None,
  FocusMoved,
  StateChanged,
  NameChanged,
  ValueChanged,
  Shown,
  Hidden
};

// A form's window and its controls. Decorations (lines, frames) are left out
// of the children: there is nothing to read or press in them.
// The main form is a window, every other form a dialog.
// A name is the one given for readers, never the layout's: a control with
// none says nothing. A focus sink (Edit::reads_as) is a status line named by
// the text of the field it stands for, so a reader that follows the focus
// into the window reads the message line (Edit::set_text announces its
// changes: readers let a name change pass unsaid).
AccessibleDescription describe(const Form& form);
AccessibleDescription describe(const Control& control);
// A menu item: its caption, and checkable whenever it is a toggle or
// carries a check mark, so that a reader says "not checked" too.
AccessibleDescription describe(const MenuItem& item);
// What a reader is told when the user's click changed a button: its name
// and whether it is now on, as "カウントダウンモード オン".
std::string accessible_announcement(const Control& control);
// The controls of the same form whose description reads this one's text
// (the focus sinks that stand for it): a change of its text is a change of
// their names.
std::vector<Control*> accessible_readers_of(const Control& control);
// The controls a reader walks, in a stable order (the form's creation order).
std::vector<Control*> accessible_children(const Form& form);
// A cell of the grid: a column header in the fixed rows, else a cell whose
// name and value are its text.
AccessibleDescription describe_cell(const StringGrid& grid, int col, int row);
// Runs the default action as a click of the mouse would (through the
// application, so an error goes to the error box); false when there is none
// or the control is hidden or disabled.
bool do_default_action(Control& control);
// The event a property change of a control means to a reader.
AccessibleEvent accessible_event_of(const Control& control, Prop what);

}  // namespace toolkit
