// Dialogs service: the colour dialog and the error box.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "toolkit/color.h"

namespace toolkit {

using CustomColors = std::array<ColorValue, 16>;

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Runs the colour dialog preset to `initial`; the custom colours are read
  // and updated in place. Empty when the user cancels.
  virtual std::optional<ColorValue> choose_color(ColorValue initial, CustomColors& custom,
                                                 bool full_open) = 0;
  // A modal message box with an error icon and one OK button.
  virtual void error_box(std::string_view title, std::string_view text) = 0;
};

}  // namespace toolkit
