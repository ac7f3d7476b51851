// Starts a program and prints the milliseconds from its start to the first map of a top-level
// window.
//
// Usage: tw_map_watch <program> [arguments...]
// Prints "<milliseconds> <pid> <cpu milliseconds>" and leaves the program
// running; the caller ends it. The CPU time is what all the program's threads
// used up to the map, which a busy machine stretches less than the wall time.
// Exits 1 when no window is mapped within 30 s.
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

double now_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Nanoseconds on a processor of every thread of a process, from /proc.
double cpu_ms(pid_t pid) {
  double ns = 0;
  std::error_code ec;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "schedstat");
    double run = 0;
    if (in >> run) ns += run;
  }
  return ns / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <program> [arguments...]\n", argv[0]);
    return 2;
  }
  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "map_watch: cannot open the display\n");
    return 2;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  // Checked, so the mask is in place before the program can map anything.
  if (xcb_generic_error_t* e = xcb_request_check(
          x, xcb_change_window_attributes_checked(x, root, XCB_CW_EVENT_MASK, &mask))) {
    std::free(e);
    std::fprintf(stderr, "map_watch: cannot watch the root window\n");
    return 2;
  }

  const double start = now_ms();
  const pid_t child = fork();
  if (child == 0) {
    close(xcb_get_file_descriptor(x));
    execvp(argv[1], argv + 1);
    std::perror("map_watch: exec");
    _exit(127);
  }
  pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
  while (now_ms() - start < 30'000) {
    while (xcb_generic_event_t* ev = xcb_poll_for_event(x)) {
      std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(ev, &std::free);
      if ((ev->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
      const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(ev);
      if (map->override_redirect) continue;  // menus and tips are not the window
      const double at = now_ms() - start;
      std::printf("%.1f %d %.1f\n", at, static_cast<int>(child), cpu_ms(child));
      xcb_disconnect(x);
      return 0;
    }
    if (xcb_connection_has_error(x)) break;
    poll(&fd, 1, 100);
  }
  std::fprintf(stderr, "map_watch: no window was mapped\n");
  xcb_disconnect(x);
  return 1;
}
