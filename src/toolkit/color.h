// Colour values: 0x00BBGGRR integers as stored in settings, and RGB triples.
#pragma once

#include <cstdint>

namespace toolkit {

// Red in bits 0-7, green in 8-15, blue in 16-23, the top byte zero.
using ColorValue = std::uint32_t;

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(Rgb, Rgb) = default;
};

constexpr ColorValue rgb_value(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return ColorValue{r} | (ColorValue{g} << 8) | (ColorValue{b} << 16);
}
constexpr Rgb to_rgb(ColorValue v) {
  return {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF),
          static_cast<std::uint8_t>((v >> 16) & 0xFF)};
}
constexpr ColorValue to_value(Rgb c) {
  return rgb_value(c.r, c.g, c.b);
}

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};

}  // namespace toolkit
