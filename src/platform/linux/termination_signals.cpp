// The termination signals' handlers and the pipe they write to.
#include "platform/linux/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace platform_linux {

namespace {

int write_fd = -1;

void on_termination_signal(int) {
  // Only async-signal-safe calls here; a full pipe drops the byte, and the
  // bytes already in it say the same.
  const int saved_errno = errno;
  const char byte = 1;
  [[maybe_unused]] ssize_t n = ::write(write_fd, &byte, 1);
  errno = saved_errno;
}

}  // namespace

int catch_termination_signals() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  write_fd = fds[1];
  struct sigaction action {};
  action.sa_handler = on_termination_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal_number : {SIGTERM, SIGHUP, SIGINT}) {
    struct sigaction inherited {};
    if (sigaction(signal_number, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN)
      continue;
    sigaction(signal_number, &action, nullptr);
  }
  return fds[0];
}

bool drain_termination_signals(int read_fd) {
  bool any = false;
  char buffer[64];
  ssize_t n;
  while ((n = ::read(read_fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
    any = any || n > 0;
  return any;
}

}  // namespace platform_linux
