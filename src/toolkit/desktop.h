// Desktop service: what the program asks of the desktop beyond its windows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/color.h"
#include "toolkit/geometry.h"
#include "toolkit/screen_scale.h"

namespace toolkit {

// The desktop scheme's colours the dial is drawn with, read at drawing time.
struct SystemColors {
  Rgb window{255, 255, 255};
  Rgb button_face{240, 240, 240};
  Rgb button_shadow{160, 160, 160};
  Rgb button_highlight{255, 255, 255};
  Rgb button_dark_shadow{105, 105, 105};
  Rgb window_text{0, 0, 0};
  Rgb highlight{0, 120, 215};
  Rgb highlight_text{255, 255, 255};
  Rgb info_background{255, 255, 225};
  friend bool operator==(const SystemColors&, const SystemColors&) = default;
};

// A colour value as plain RGB: one that names a system colour (top byte 0xFF
// or top bit set, the scheme's index in the low byte) takes that colour's
// current value; any other loses its top byte.
ColorValue rgb_of(ColorValue value, const SystemColors& system);

class Desktop {
 public:
  virtual ~Desktop() = default;
  virtual void set_application_title(std::string_view title) = 0;
  // Whether the program has a button in the taskbar.
  virtual void set_taskbar_button_visible(bool visible) = 0;
  // Brings the program's windows to the foreground.
  virtual void bring_to_front() = 0;
  // Lets the event loop handle everything that is pending.
  virtual void process_pending_events() = 0;
  // The mouse position in desktop units (see screen_scale.h).
  virtual Point cursor_pos() const = 0;
  // Each screen's area and work area in desktop units; empty when unknown.
  virtual std::vector<Screen> screens() const = 0;
  virtual SystemColors system_colors() const = 0;
  // The date separator of the user's regional settings; "/" when none.
  virtual std::string date_separator() const = 0;
};

}  // namespace toolkit
