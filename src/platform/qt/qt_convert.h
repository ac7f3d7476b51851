// Conversions between Qt's values and the model's: colours, buttons, modifiers, points.
#pragma once

#include <QColor>
#include <QPoint>
#include <Qt>

#include "toolkit/color.h"
#include "toolkit/geometry.h"
#include "toolkit/mouse.h"

namespace platform_qt {

inline QColor qcolor(toolkit::Rgb c) {
  return QColor(c.r, c.g, c.b);
}
inline QColor qcolor(toolkit::ColorValue v) {
  return qcolor(toolkit::to_rgb(v));
}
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
    default:
      return toolkit::MouseButton::Left;
  }
}

inline unsigned model_modifiers(Qt::KeyboardModifiers m) {
  unsigned bits = 0;
  if (m & Qt::ShiftModifier) bits |= toolkit::kShift;
  if (m & Qt::ControlModifier) bits |= toolkit::kControl;
  if (m & Qt::AltModifier) bits |= toolkit::kAlt;
  return bits;
}

inline toolkit::Point model_point(QPoint p) {
  return {p.x(), p.y()};
}

}  // namespace platform_qt
