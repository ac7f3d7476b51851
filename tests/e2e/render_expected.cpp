// Renders the main window's shown picture for a fixed time on the model, for the end-to-end checks.
//
// Usage: render_expected <out.ppm> <HH:MM:SS> [name=integer ...]
// The name=integer pairs go into the settings key before the start, as a
// prepared settings file would. The desktop colours are the ones the Qt
// front-end reads, so run this on the same display and platform as the program.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/program.h"
#include "fake_services.h"
#include "platform/qt/qt_services.h"
#include "toolkit/application.h"

namespace {

bool write_ppm(const char* path, const toolkit::Bitmap& b) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", b.width(), b.height());
  const auto bytes = b.bytes();
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  int hour = 0, minute = 0, second = 0;
  if (argc < 3 || std::sscanf(argv[2], "%d:%d:%d", &hour, &minute, &second) != 3) {
    std::fprintf(stderr, "usage: %s <out.ppm> <HH:MM:SS> [name=integer ...]\n", argv[0]);
    return 2;
  }

  fakes::FakeServices fake;
  fake.time.set_local({2026, 12, 15, hour, minute, second, 0});
  fake.desktop.colors = platform_qt::QtDesktop().system_colors();
  for (int i = 3; i < argc; ++i) {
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
  // Several dial redraws and compositions, all within the same second, as the
  // program does while the clock stands still.
  fake.time.advance(900);
  if (!fake.dialogs.error_boxes.empty()) {
    std::fprintf(stderr, "error box: %s\n", fake.dialogs.error_boxes.front().text.c_str());
    return 1;
  }
  const auto& sys = fake.desktop.colors;
  std::printf("window %d,%d,%d button_face %d,%d,%d button_shadow %d,%d,%d\n", sys.window.r,
              sys.window.g, sys.window.b, sys.button_face.r, sys.button_face.g, sys.button_face.b,
              sys.button_shadow.r, sys.button_shadow.g, sys.button_shadow.b);
  return write_ppm(argv[1], program.main().hyouji.picture()) ? 0 : 1;
}
