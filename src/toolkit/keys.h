// The keys a front-end forwards as key-down events, beside typed characters.
#pragma once

namespace toolkit {

// The small set of keys whose meaning the toolkit decides (focus order,
// Enter and Escape, the grid's navigation and editing). Everything else is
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
};

}  // namespace toolkit
