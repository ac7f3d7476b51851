// The program's embedded pictures, glyphs, icons and chime, by file name.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "toolkit/bitmap.h"
#include "toolkit/color.h"

namespace resources {

// The raw bytes of an embedded file such as "ding.wav"; empty if there is none.
std::span<const std::uint8_t> resource_bytes(std::string_view file_name);

// An embedded PNG decoded to 24-bit RGB, transparent parts laid over
// `background`. Empty if the name is unknown or the bytes are not a PNG.
toolkit::Bitmap load_picture(std::string_view file_name, toolkit::Rgb background = toolkit::kWhite);

// A picture with its coverage: alpha has width * height bytes, row by row,
// 255 = opaque (all 255 for a PNG without alpha). rgb holds the file's own
// colours, not laid over anything.
struct Picture {
  toolkit::Bitmap rgb;
  std::vector<std::uint8_t> alpha;
};
Picture load_picture_with_alpha(std::string_view file_name);

}  // namespace resources
