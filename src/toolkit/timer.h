// A periodic timer of a form, ticking through the TimerHost service.
#pragma once

#include <string>

#include "toolkit/mouse.h"
#include "toolkit/timer_host.h"

namespace toolkit {

class Form;

// Ticks every `interval` ms while enabled. Enabling an enabled timer does not
// restart its period; a new interval restarts it. Each tick is delivered as
// one event of the application (errors go to the error box).
class Timer {
 public:
  Timer(Form& owner, std::string name, int interval_ms, bool enabled);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  const std::string& name() const { return name_; }
  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  int interval() const { return interval_; }
  void set_interval(int interval_ms);

  Handler on_timer;

 private:
  void start();
  void stop();

  Form& owner_;
  std::string name_;
  int interval_;
  bool enabled_ = false;
  bool running_ = false;
  TimerHost::Handle handle_ = 0;
};

}  // namespace toolkit
