// TimerHost service: periodic ticks on the user-interface thread.
#pragma once

#include <functional>

namespace toolkit {

class TimerHost {
 public:
  using Handle = int;
  virtual ~TimerHost() = default;
  // Calls `tick` every `interval_ms` from now on, until stopped.
  virtual Handle start(int interval_ms, std::function<void()> tick) = 0;
  virtual void stop(Handle handle) = 0;
  // Leaves out the next `ticks` ticks of a running timer without waking the
  // program for them. The rhythm stays: the first tick after them comes when
  // it would have anyway. A later call replaces the count; 0 resumes with the
  // next tick of the rhythm. Returns false when the host cannot leave ticks
  // out; its ticks then keep coming and the Timer drops them itself, which
  // saves the work but not the wake-ups.
  virtual bool skip(Handle handle, int ticks) {
    (void)handle;
    (void)ticks;
    return false;
  }
};

}  // namespace toolkit
