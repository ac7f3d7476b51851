// System colour values resolved to plain RGB.
#include "toolkit/desktop.h"

namespace toolkit {

namespace {

// Indices of the desktop scheme's colours that a colour value may name.
constexpr unsigned kWindowIndex = 5;
constexpr unsigned kButtonFaceIndex = 15;
constexpr unsigned kButtonShadowIndex = 16;
constexpr unsigned kButtonHighlightIndex = 20;

}  // namespace

ColorValue rgb_of(ColorValue value, const SystemColors& system) {
  if ((value & 0x80000000u) == 0) return value & 0x00FFFFFFu;
  switch (value & 0xFFu) {
    case kWindowIndex:
      return to_value(system.window);
    case kButtonFaceIndex:
      return to_value(system.button_face);
    case kButtonShadowIndex:
      return to_value(system.button_shadow);
    case kButtonHighlightIndex:
      return to_value(system.button_highlight);
    default:
      return value & 0x00FFFFFFu;
  }
}

}  // namespace toolkit
