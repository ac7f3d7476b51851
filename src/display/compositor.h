// Lays the dial store into the character picture: the composite `drow` shows.
#pragma once

#include "toolkit/bitmap.h"
#include "toolkit/geometry.h"

namespace display {

// The standard picture's size and where the dial block goes in it: the
// store's (24, 24) lands on the painted face's centre dot at (48, 94).
inline constexpr int kPictureWidth = 99;
inline constexpr int kPictureHeight = 125;
inline constexpr int kDialLeft = 25;
inline constexpr int kDialTop = 71;

// Copies base onto ura at (0, 0), then ANDs the dial store's block from (1, 1)
// to its bottom-right corner into ura at (kDialLeft, kDialTop). ura keeps its
// size; any part of it that base does not cover becomes white, so an empty
// base (the Real Mode slot) shows the hands on white instead of smearing old
// pixels. Allocates nothing. Returns the part of ura that changed: a box
// round the changed pixels, empty (false) when none did.
struct Change {
  toolkit::Rect area;
  operator bool() const { return area.width > 0 && area.height > 0; }
};
Change compose(const toolkit::Bitmap& base, const toolkit::Bitmap& dial_store,
               toolkit::Bitmap& ura);

}  // namespace display
