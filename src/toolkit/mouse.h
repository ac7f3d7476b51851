// Mouse events delivered to controls and forms.
#pragma once

#include <functional>

namespace toolkit {

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

// Keys held with a mouse event, as bits.
enum Modifier : unsigned { kShift = 1, kControl = 2, kAlt = 4 };

// Position in the receiver's own pixels.
struct MouseEvent {
  MouseButton button = MouseButton::Left;
  int x = 0, y = 0;
  unsigned modifiers = 0;
};

using MouseHandler = std::function<void(const MouseEvent&)>;
using MoveHandler = std::function<void(int x, int y)>;
using Handler = std::function<void()>;

}  // namespace toolkit
