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
  // Calling exit() again from its own handler is undefined, so the guard
  // ends with _exit(); the rest of the handlers would tear down what no one
  // will use again.
  if (current) current->end_now();
}

void ExitGuard::end_now() {
  if (!armed_) return;
  armed_ = false;
  const int status = save_ ? save_() : 1;
  std::fflush(nullptr);
  ::_exit(status);
}

}  // namespace platform_linux
