// Renders the main window's shown picture for a fixed time on the model, for the end-to-end checks.
//
// Usage: render_expected <out.ppm> <HH:MM:SS> [name=integer ...]
// The name=integer pairs go into the settings key before the start, as a
// prepared settings file would. The desktop colours are the ones the Qt
// front-end reads, so run this on the same display and platform as the program.
#include <QApplication>
#include <cstdio>

#include "model_picture.h"
#include "platform/qt/qt_services.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  int hour = 0, minute = 0, second = 0;
  if (argc < 3 || std::sscanf(argv[2], "%d:%d:%d", &hour, &minute, &second) != 3) {
    std::fprintf(stderr, "usage: %s <out.ppm> <HH:MM:SS> [name=integer ...]\n", argv[0]);
    return 2;
  }
  e2e::ModelPicture model(hour, minute, second, platform_qt::QtDesktop().system_colors());
  if (!model.start(argc - 3, argv + 3)) return 2;
  if (model.showed_error()) return 1;
  const auto& sys = model.colors();
  std::printf("window %d,%d,%d button_face %d,%d,%d button_shadow %d,%d,%d\n", sys.window.r,
              sys.window.g, sys.window.b, sys.button_face.r, sys.button_face.g, sys.button_face.b,
              sys.button_shadow.r, sys.button_shadow.g, sys.button_shadow.b);
  return e2e::write_ppm(argv[1], model.picture()) ? 0 : 1;
}
