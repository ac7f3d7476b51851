// Saves the program's values when a library ends the program with exit() from inside its event
// loop.
#pragma once

#include <functional>

namespace platform_linux {

// Qt's X11 and Wayland platforms call exit(1) when the display connection
// breaks (the X server ended, an ssh -X link dropped, the compositor
// crashed): no code of ours runs again, and the values in memory would be
// lost. While armed, an exit() from anywhere ends the program through
// `save` instead, whose result is the exit status. Our own code never calls
// exit() inside the loop, so only such a library ending can meet the guard;
// a normal end disarms it first and saves once, its own way.
//
// One guard at a time: exit() handlers are process-wide.
class ExitGuard {
 public:
  explicit ExitGuard(std::function<int()> save);
  ~ExitGuard();
  ExitGuard(const ExitGuard&) = delete;
  ExitGuard& operator=(const ExitGuard&) = delete;

  void arm() { armed_ = true; }
  void disarm() { armed_ = false; }
  bool armed() const { return armed_; }
  // For a library that ends the program with _exit(), which runs no exit()
  // handler: when armed, saves and ends the program now with the save's
  // status; else returns. Call it on the thread the model runs on.
  void end_now();

 private:
  static void on_exit();

  std::function<int()> save_;
  bool armed_ = false;
};

}  // namespace platform_linux
