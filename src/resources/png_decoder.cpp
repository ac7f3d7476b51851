// The one place that compiles stb_image, restricted to PNG.
#include "png_decoder.h"

#include <climits>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace resources::detail {

// Decodes a PNG in memory through stb_image and copies the pixels out, so that the library's
// buffer can be freed at once.
Rgba decode_png(std::span<const std::uint8_t> bytes) {
  Rgba out;
  if (bytes.empty() || bytes.size() > INT_MAX) return out;
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb_image deliver four channels whatever the file holds, with alpha 255
  // where it has none.
  stbi_uc* data =
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (data == nullptr) return out;
  out.width = w;
  out.height = h;
  out.pixels.assign(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  return out;
}

}  // namespace resources::detail
