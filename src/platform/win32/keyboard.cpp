// The toolkit's key set read from WM_KEYDOWN virtual keys and GetKeyState.
#include "platform/win32/keyboard.h"

#include "toolkit/mouse.h"

namespace platform_win32 {

// Translates Windows key codes and modifier state into the toolkit's terms, keeping no state of
// its own. A key outside the switch gives nullopt, which FormWindow::key_down() reports as unused
// so that the message goes on.
std::optional<toolkit::Key> toolkit_key(WPARAM virtual_key) {
  using toolkit::Key;
  switch (virtual_key) {
    case VK_TAB:
      return Key::Tab;
    case VK_RETURN:
      return Key::Enter;
    case VK_ESCAPE:
      return Key::Escape;
    case VK_LEFT:
      return Key::Left;
    case VK_RIGHT:
      return Key::Right;
    case VK_UP:
      return Key::Up;
    case VK_DOWN:
      return Key::Down;
    case VK_PRIOR:
      return Key::PageUp;
    case VK_NEXT:
      return Key::PageDown;
    case VK_HOME:
      return Key::Home;
    case VK_END:
      return Key::End;
    case VK_F2:
      return Key::F2;
    case VK_DELETE:
      return Key::Delete;
    // Shift+F10 and the menu key come as WM_CONTEXTMENU (lParam -1) instead.
    default:
      return std::nullopt;
  }
}

// GetKeyState follows the messages taken from the queue, not the keyboard at this instant, so the
// modifiers match the key press being handled.
unsigned held_modifiers() {
  unsigned m = 0;
  if (GetKeyState(VK_SHIFT) < 0) m |= toolkit::kShift;
  if (GetKeyState(VK_CONTROL) < 0) m |= toolkit::kControl;
  if (GetKeyState(VK_MENU) < 0) m |= toolkit::kAlt;
  return m;
}

}  // namespace platform_win32
