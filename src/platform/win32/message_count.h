// Counts the messages the main loop handles, for measuring how often the idle program wakes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace platform_win32 {

// With the environment variable TW_MESSAGE_LOG naming a file, appends to it,
// after each full minute of running and at the end, the time run and the
// messages handled so far: the program's timers (WM_TIMER), the system's
// caret blink (WM_SYSTIMER) and all. Without it, does nothing.
class MessageCount {
 public:
  MessageCount();
  ~MessageCount();
  MessageCount(const MessageCount&) = delete;
  MessageCount& operator=(const MessageCount&) = delete;

  void note(const MSG& msg);

 private:
  void write();

  std::string path_;
  std::uint64_t start_ms_ = 0;
  std::uint64_t next_ms_ = 0;
  std::uint64_t timers_ = 0;
  std::uint64_t system_timers_ = 0;
  std::uint64_t all_ = 0;
};

}  // namespace platform_win32
