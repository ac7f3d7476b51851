// PNG decoding to 8-bit RGBA, wrapped round stb_image.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace resources::detail {

struct Rgba {
  int width = 0;  // 0 when decoding failed
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, R G B A
};

Rgba decode_png(std::span<const std::uint8_t> bytes);

}  // namespace resources::detail
