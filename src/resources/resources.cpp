// Looks up embedded files and decodes the PNG pictures among them.
#include "resources.h"

#include <utility>

#include "embedded.h"
#include "png_decoder.h"

namespace resources {

// Finds an embedded file by its exact name and turns PNG files into pictures.
// load_picture_with_alpha splits the decoded pixels into colours and coverage, and load_picture
// blends that result onto a background colour.
std::span<const std::uint8_t> resource_bytes(std::string_view file_name) {
  for (const auto& file : detail::embedded_files()) {
    if (file.name == file_name) return file.bytes;
  }
  return {};
}

Picture load_picture_with_alpha(std::string_view file_name) {
  Picture picture;
  detail::Rgba decoded = detail::decode_png(resource_bytes(file_name));
  // An unknown name gives empty bytes, which decode to width 0, so a missing file and a broken one
  // both return an empty picture.
  if (decoded.width == 0) return picture;
  picture.rgb.reset(decoded.width, decoded.height);
  picture.alpha.resize(static_cast<std::size_t>(decoded.width) * decoded.height);
  const std::uint8_t* p = decoded.pixels.data();
  for (int y = 0; y < decoded.height; ++y) {
    for (int x = 0; x < decoded.width; ++x, p += 4) {
      picture.rgb.put(x, y, {p[0], p[1], p[2]});
      picture.alpha[static_cast<std::size_t>(y) * decoded.width + x] = p[3];
    }
  }
  return picture;
}

toolkit::Bitmap load_picture(std::string_view file_name, toolkit::Rgb background) {
  Picture picture = load_picture_with_alpha(file_name);
  toolkit::Bitmap& out = picture.rgb;
  // Straight (not premultiplied) alpha, rounded to the nearest level.
  auto over = [](int fg, int bg, int a) { return (fg * a + bg * (255 - a) + 127) / 255; };
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      // For example, 200 over 100 with alpha 128 is (25600 + 12700 + 127) / 255 = 150.
      const int a = picture.alpha[static_cast<std::size_t>(y) * out.width() + x];
      if (a == 255) continue;
      const toolkit::Rgb c = out.at(x, y);
      out.put(x, y,
              {static_cast<std::uint8_t>(over(c.r, background.r, a)),
               static_cast<std::uint8_t>(over(c.g, background.g, a)),
               static_cast<std::uint8_t>(over(c.b, background.b, a))});
    }
  }
  // out refers to a member of picture, so without the move the bitmap would be copied.
  return std::move(out);
}

}  // namespace resources
