// Test helpers: whole-bitmap comparisons against an expected-colour function.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "toolkit/bitmap.h"

namespace display::testing_support {

inline std::string describe(toolkit::Rgb c) {
  std::string text = "(";
  text += std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
  return text;
}

// Checks every pixel of the bitmap; reports the first few that differ.
inline ::testing::AssertionResult pixels_are(const toolkit::Bitmap& b,
                                             const std::function<toolkit::Rgb(int, int)>& want) {
  int bad = 0;
  std::string report;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      if (b.pixel(x, y) != want(x, y) && ++bad <= 5)
        report += " (" + std::to_string(x) + "," + std::to_string(y) + ") is " +
                  describe(b.pixel(x, y)) + " want " + describe(want(x, y)) + ";";
  if (bad == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << bad << " pixels differ:" << report;
}

// One character per pixel, rows as strings; '.' is the background.
inline ::testing::AssertionResult pixels_match_art(
    const toolkit::Bitmap& b, const std::vector<std::string>& art,
    const std::function<toolkit::Rgb(char)>& colour_of) {
  return pixels_are(b, [&](int x, int y) { return colour_of(art.at(y).at(x)); });
}

// A bitmap of random bytes, the same for the same seed.
inline toolkit::Bitmap noise(int w, int h, unsigned seed) {
  toolkit::Bitmap b(w, h);
  std::mt19937 rng(seed);
  for (auto& byte : b.bytes()) byte = static_cast<std::uint8_t>(rng());
  return b;
}

}  // namespace display::testing_support
