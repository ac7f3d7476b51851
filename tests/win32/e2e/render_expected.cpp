// Renders the main window's shown picture on the model for consecutive seconds, for the Windows
// end-to-end check.
//
// Usage: render_expected <out folder> <HH:MM:SS> <count> [name=integer ...]
// Writes <out folder>/HHMMSS.ppm for each second from the given one on. The
// name=integer pairs go into the settings key before the start, as stored
// values would (the hand colours, say). The
// desktop colours are the ones the Windows front-end reads, so run it under
// the same Wine prefix as the program.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/program.h"
#include "fake_services.h"
#include "platform/win32/win32_services.h"
#include "toolkit/application.h"

namespace {

bool write_ppm(const std::string& path, const toolkit::Bitmap& b) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", b.width(), b.height());
  const auto bytes = b.bytes();
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  int hour = 0, minute = 0, second = 0, count = 0;
  if (argc < 4 || std::sscanf(argv[2], "%d:%d:%d", &hour, &minute, &second) != 3 ||
      std::sscanf(argv[3], "%d", &count) != 1) {
    std::fprintf(stderr, "usage: %s <out folder> <HH:MM:SS> <count> [name=integer ...]\n", argv[0]);
    return 2;
  }
  fakes::FakeServices fake;
  fake.time.set_local({2026, 12, 15, hour, minute, second, 0});
  fake.desktop.colors = platform_win32::Win32Desktop(nullptr).system_colors();
  for (int i = 4; i < argc; ++i) {
    const std::string pair = argv[i];
    const auto eq = pair.find('=');
    if (eq == std::string::npos) {
      std::fprintf(stderr, "bad setting: %s\n", argv[i]);
      return 2;
    }
    fake.settings.set(pair.substr(0, eq),
                      static_cast<std::int32_t>(std::strtol(pair.c_str() + eq + 1, nullptr, 10)));
  }
  toolkit::Application app(fake.services);
  app::Program program(app);
  program.start();
  program.run();
  // Late in each second: the dial and the composition of that second.
  fake.time.advance(900);
  for (int i = 0; i < count; ++i) {
    if (i > 0) fake.time.advance(1000);
    const int t = ((hour * 60 + minute) * 60 + second + i) % 86400;
    char name[16];
    std::snprintf(name, sizeof name, "/%02d%02d%02d.ppm", t / 3600, t / 60 % 60, t % 60);
    if (!write_ppm(argv[1] + std::string(name), program.main().hyouji.picture())) return 1;
  }
  if (!fake.dialogs.error_boxes.empty()) {
    std::fprintf(stderr, "error box: %s\n", fake.dialogs.error_boxes.front().text.c_str());
    return 1;
  }
  return 0;
}
