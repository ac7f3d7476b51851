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
};

}  // namespace toolkit
