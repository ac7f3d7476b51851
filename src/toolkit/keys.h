// The keys a front-end forwards as key-down events, beside typed characters.
#pragma once

namespace toolkit {

// The small set of keys whose meaning the toolkit decides (focus order,
// Enter and Escape, the grid's navigation and editing, the popup menu). Everything else is
// typed text or stays with the native field that has the focus.
enum class Key {
  Tab,  // with kShift held: back through the tab order
  Enter,
  Escape,
  Left,
  Right,
  Up,
  Down,
  PageUp,
  PageDown,
  Home,
  End,
  F2,
  Delete,
  F10,          // with kShift held: the window's popup menu, as ContextMenu
  ContextMenu,  // the menu key (Windows also sends it as WM_CONTEXTMENU)
};

}  // namespace toolkit
