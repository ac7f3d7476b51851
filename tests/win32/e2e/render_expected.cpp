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
#include <string>

#include "e2e/model_picture.h"
#include "platform/win32/win32_services.h"

int main(int argc, char** argv) {
  int hour = 0, minute = 0, second = 0, count = 0;
  if (argc < 4 || std::sscanf(argv[2], "%d:%d:%d", &hour, &minute, &second) != 3 ||
      std::sscanf(argv[3], "%d", &count) != 1) {
    std::fprintf(stderr, "usage: %s <out folder> <HH:MM:SS> <count> [name=integer ...]\n", argv[0]);
    return 2;
  }
  e2e::ModelPicture model(hour, minute, second,
                          platform_win32::Win32Desktop(nullptr).system_colors());
  if (!model.start(argc - 4, argv + 4)) return 2;
  // Late in each second: the dial and the composition of that second.
  for (int i = 0; i < count; ++i) {
    if (i > 0) model.next_second();
    const int t = ((hour * 60 + minute) * 60 + second + i) % 86400;
    char name[16];
    std::snprintf(name, sizeof name, "/%02d%02d%02d.ppm", t / 3600, t / 60 % 60, t % 60);
    if (!e2e::write_ppm(argv[1] + std::string(name), model.picture())) return 1;
  }
  return model.showed_error() ? 1 : 0;
}
