// Lays the dial store into the character picture: the composite `drow` shows.
#pragma once

#include "toolkit/bitmap.h"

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
// pixels. Allocates nothing. Returns whether any pixel of ura changed.
bool compose(const toolkit::Bitmap& base, const toolkit::Bitmap& dial_store, toolkit::Bitmap& ura);

}  // namespace display
