// An atexit handler that runs the save of an armed guard and ends with its status.
#include "platform/linux/exit_guard.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace platform_linux {
namespace {

// The exit() handler can reach the guard only through a process-wide value.
ExitGuard* current = nullptr;

}  // namespace

ExitGuard::ExitGuard(std::function<int()> save) : save_(std::move(save)) {
  static const bool registered = std::atexit(&ExitGuard::on_exit) == 0;
  (void)registered;
  current = this;
}

ExitGuard::~ExitGuard() {
  if (current == this) current = nullptr;
}

void ExitGuard::on_exit() {
  ExitGuard* guard = current;
  if (!guard || !guard->armed_) return;
  guard->armed_ = false;
  const int status = guard->save_ ? guard->save_() : 1;
  std::fflush(nullptr);
  // Calling exit() again from its own handler is undefined; the rest of the
  // handlers tear down what no one will use again.
  ::_exit(status);
}

}  // namespace platform_linux
