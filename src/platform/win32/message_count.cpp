// Timer and total message counts of the main loop, written to a log file on request.
#include "platform/win32/message_count.h"

#include <cstdio>
#include <cstdlib>

namespace platform_win32 {
namespace {

// Counts the messages passed to note() and appends the running totals to the file named by
// TW_MESSAGE_LOG, about once a minute and once more on destruction. Without that variable path_
// stays empty and nothing is counted or written.
constexpr UINT kSystemTimer = 0x0118;  // WM_SYSTIMER: the caret's blink
constexpr std::uint64_t kMinute = 60'000;

}  // namespace

MessageCount::MessageCount() {
  if (const char* path = std::getenv("TW_MESSAGE_LOG")) path_ = path;
  start_ms_ = GetTickCount64();
  next_ms_ = start_ms_ + kMinute;
}

MessageCount::~MessageCount() {
  write();
}

void MessageCount::note(const MSG& msg) {
  if (path_.empty()) return;
  ++all_;
  if (msg.message == WM_TIMER) ++timers_;
  if (msg.message == kSystemTimer) ++system_timers_;
  if (GetTickCount64() < next_ms_) return;
  write();
  // Advances from the planned time, not from now. After a quiet spell, a first message at 200 s
  // writes and moves the mark from 60 to 120 s, so the next two messages write as well.
  next_ms_ += kMinute;
}

void MessageCount::write() {
  if (path_.empty()) return;
  std::FILE* file = std::fopen(path_.c_str(), "a");
  if (!file) return;
  std::fprintf(file, "%llu ms: %llu WM_TIMER, %llu WM_SYSTIMER, %llu messages\n",
               static_cast<unsigned long long>(GetTickCount64() - start_ms_),
               static_cast<unsigned long long>(timers_),
               static_cast<unsigned long long>(system_timers_),
               static_cast<unsigned long long>(all_));
  std::fclose(file);
}

}  // namespace platform_win32
