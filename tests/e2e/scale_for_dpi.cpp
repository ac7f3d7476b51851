// Prints the whole-number scale the Windows front-end takes for each DPI given, one a line.
#include <cstdio>
#include <cstdlib>

#include "toolkit/screen_scale.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) std::printf("%d\n", toolkit::scale_for_dpi(std::atoi(argv[i])));
  return argc > 1 ? 0 : 2;
}
