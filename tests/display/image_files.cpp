// Test-only picture files through plain streams and the stb image codecs.
#include "image_files.h"

#include <fstream>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace display::testing_support {

// Moves bitmaps between memory and disk for picture tests: binary PPM both ways, PNG in and out
// through the stb codecs. The PPM writer emits the header shape the PPM reader accepts, so pixels
// come back byte for byte. Failures are reported as nullopt or false.
std::optional<toolkit::Bitmap> read_ppm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int w = 0, h = 0, max = 0;
  if (!(in >> magic >> w >> h >> max) || magic != "P6" || max != 255 || w < 0 || h < 0)
    return std::nullopt;
  // Reading max stops right after its last digit; a blank left here would become the first red
  // byte and shift every sample by one.
  in.get();  // the single blank after the header
  toolkit::Bitmap b(w, h);
  auto bytes = b.bytes();
  // A file with too few pixel bytes fails here; bytes beyond the picture are ignored.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    return std::nullopt;
  return b;
}

bool write_ppm(const std::string& path, const toolkit::Bitmap& b) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << b.width() << " " << b.height() << "\n255\n";
  const auto bytes = b.bytes();
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool write_png_scaled(const std::string& path, const toolkit::Bitmap& b, int scale) {
  const int w = b.width() * scale, h = b.height() * scale;
  std::vector<unsigned char> big(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Integer division repeats source pixels: at scale 4, x 0 to 3 read column 0 and x 4 to 7
      // column 1.
      const toolkit::Rgb c = b.at(x / scale, y / scale);
      unsigned char* p = &big[(static_cast<std::size_t>(y) * w + x) * 3];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
    }
  return stbi_write_png(path.c_str(), w, h, 3, big.data(), w * 3) != 0;
}

std::optional<toolkit::Bitmap> read_png(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  // The final 3 makes stb deliver three bytes per pixel whatever the file holds, which matches the
  // bitmap's layout.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 3);
  if (!data) return std::nullopt;
  toolkit::Bitmap b(w, h);
  auto bytes = b.bytes();
  std::copy(data, data + bytes.size(), bytes.begin());
  stbi_image_free(data);
  return b;
}

}  // namespace display::testing_support
