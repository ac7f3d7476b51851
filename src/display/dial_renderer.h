// Draws the analog dial into the dial store, skipping redraws that would change nothing.
#pragma once

#include <optional>

#include "display/dial_geometry.h"
#include "toolkit/bitmap.h"
#include "toolkit/color.h"
#include "toolkit/desktop.h"

namespace display {

// The three hand colours as stored in the settings (0x00BBGGRR).
struct HandColors {
  toolkit::ColorValue hour = 0;    // tancolor
  toolkit::ColorValue minute = 0;  // tyoucolor
  toolkit::ColorValue second = 0;  // byoucolor
  friend bool operator==(const HandColors&, const HandColors&) = default;
};

struct DialTime {
  int hour = 0;  // 0..23
  int minute = 0;
  int second = 0;
  friend bool operator==(const DialTime&, const DialTime&) = default;
};

// Draws the dial of one moment into a scratch image of the store's size and
// copies its top-left (W-2) x (H-2) block into the store. The scratch image
// and the size's tables are kept between redraws, so a redraw allocates only
// when the store's size changes.
class DialRenderer {
 public:
  // Draws unless the inputs equal those of the last drawing and the store
  // still holds its result (a new or repainted store is drawn again).
  // Returns whether it drew.
  bool redraw(toolkit::Bitmap& store, const HandColors& hands, const toolkit::SystemColors& system,
              DialTime time);
  // Always draws.
  void draw(toolkit::Bitmap& store, const HandColors& hands, const toolkit::SystemColors& system,
            DialTime time);

  // The last full W x H drawing, frame included.
  const toolkit::Bitmap& scratch() const { return scratch_; }

 private:
  struct Inputs {
    int width, height;
    HandColors hands;
    toolkit::SystemColors system;
    DialTime time;
    friend bool operator==(const Inputs&, const Inputs&) = default;
  };

  bool store_holds_scratch(const toolkit::Bitmap& store) const;

  toolkit::Bitmap scratch_;
  std::optional<DialGeometry> geometry_;
  std::optional<Inputs> last_;
};

}  // namespace display
