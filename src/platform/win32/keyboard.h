// Windows virtual keys and modifier state in the toolkit's terms.
#pragma once

#include <windows.h>

#include <optional>

#include "toolkit/keys.h"

namespace platform_win32 {

// The toolkit key for a WM_KEYDOWN virtual key, or nothing for a key that
// stays with the native field (or is typed text).
std::optional<toolkit::Key> toolkit_key(WPARAM virtual_key);

// Shift, Control and Alt as held for the message being handled.
unsigned held_modifiers();

}  // namespace platform_win32
