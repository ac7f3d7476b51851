// The model run of the render_expected tools: time, desktop colours, settings, the picture.
#include "model_picture.h"

#include <cstdio>
#include <cstdlib>

namespace e2e {

ModelPicture::ModelPicture(int hour, int minute, int second, const toolkit::SystemColors& colors) {
  fake_.time.set_local({2026, 12, 15, hour, minute, second, 0});
  fake_.desktop.colors = colors;
}

bool ModelPicture::start(int count, char* const* pairs) {
  for (int i = 0; i < count; ++i) {
    const std::string pair = pairs[i];
    const auto eq = pair.find('=');
    if (eq == std::string::npos) {
      std::fprintf(stderr, "bad setting: %s\n", pairs[i]);
      return false;
    }
    fake_.settings.set(pair.substr(0, eq),
                       static_cast<std::int32_t>(std::strtol(pair.c_str() + eq + 1, nullptr, 10)));
  }
  program_.start();
  program_.run();
  // Several dial redraws and compositions, all within the same second, as the
  // program does while the clock stands still.
  fake_.time.advance(900);
  return true;
}

bool ModelPicture::showed_error() const {
  if (fake_.dialogs.error_boxes.empty()) return false;
  std::fprintf(stderr, "error box: %s\n", fake_.dialogs.error_boxes.front().text.c_str());
  return true;
}

bool write_ppm(const std::string& path, const toolkit::Bitmap& b) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", b.width(), b.height());
  const auto bytes = b.bytes();
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace e2e
