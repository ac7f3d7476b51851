// Conversions between Qt's values and the model's: colours, buttons, keys, modifiers, points.
#pragma once

#include <QColor>
#include <QPoint>
#include <Qt>
#include <optional>

#include "toolkit/color.h"
#include "toolkit/geometry.h"
#include "toolkit/keys.h"
#include "toolkit/mouse.h"

namespace platform_qt {

// Translates single values between Qt's types and the model's; each function stands alone and
// keeps no state. Colours go both ways, a ColorValue by way of Rgb, while buttons, modifiers, keys
// and points go only from Qt to the model. Input without a counterpart in the model falls to a
// default, is left out or gives nothing.
inline QColor qcolor(toolkit::Rgb c) {
  return QColor(c.r, c.g, c.b);
}
inline QColor qcolor(toolkit::ColorValue v) {
  return qcolor(toolkit::to_rgb(v));
}
// Alpha is dropped: a half-transparent red gives the same value as an opaque one. QColor's
// channels run from 0 to 255, so the casts lose nothing.
inline toolkit::Rgb model_rgb(const QColor& c) {
  return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
          static_cast<std::uint8_t>(c.blue())};
}
inline toolkit::ColorValue model_color(const QColor& c) {
  return toolkit::to_value(model_rgb(c));
}

inline toolkit::MouseButton model_button(Qt::MouseButton b) {
  switch (b) {
    case Qt::RightButton:
      return toolkit::MouseButton::Right;
    case Qt::MiddleButton:
      return toolkit::MouseButton::Middle;
    // Side buttons and Qt::NoButton land here too; a caller that must tell them from a left press
    // has to check before converting.
    default:
      return toolkit::MouseButton::Left;
  }
}

// Other modifiers, such as Meta and the keypad bit, are left out: Ctrl+Shift+Meta gives kControl |
// kShift.
inline unsigned model_modifiers(Qt::KeyboardModifiers m) {
  unsigned bits = 0;
  if (m & Qt::ShiftModifier) bits |= toolkit::kShift;
  if (m & Qt::ControlModifier) bits |= toolkit::kControl;
  if (m & Qt::AltModifier) bits |= toolkit::kAlt;
  return bits;
}

// A key of the model's set, or nothing for keys that are typed text or stay
// with a native field. Shift+Tab arrives as Qt::Key_Backtab.
inline std::optional<toolkit::Key> model_key(int qt_key) {
  switch (qt_key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      // Backtab loses its direction here; the caller needs the Shift bit from model_modifiers to
      // go backwards.
      return toolkit::Key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return toolkit::Key::Enter;
    case Qt::Key_Escape:
      return toolkit::Key::Escape;
    case Qt::Key_Left:
      return toolkit::Key::Left;
    case Qt::Key_Right:
      return toolkit::Key::Right;
    case Qt::Key_Up:
      return toolkit::Key::Up;
    case Qt::Key_Down:
      return toolkit::Key::Down;
    case Qt::Key_PageUp:
      return toolkit::Key::PageUp;
    case Qt::Key_PageDown:
      return toolkit::Key::PageDown;
    case Qt::Key_Home:
      return toolkit::Key::Home;
    case Qt::Key_End:
      return toolkit::Key::End;
    case Qt::Key_F2:
      return toolkit::Key::F2;
    case Qt::Key_Delete:
      return toolkit::Key::Delete;
    case Qt::Key_F10:
      return toolkit::Key::F10;
    case Qt::Key_Menu:
      return toolkit::Key::ContextMenu;
    default:
      return std::nullopt;
  }
}

inline toolkit::Point model_point(QPoint p) {
  return {p.x(), p.y()};
}

}  // namespace platform_qt
