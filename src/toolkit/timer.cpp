// Timer enabling rules on top of the host's periodic ticks.
#include "toolkit/timer.h"

#include "toolkit/application.h"
#include "toolkit/form.h"

namespace toolkit {

Timer::Timer(Form& owner, std::string name, int interval_ms, bool enabled)
    : owner_(owner), name_(std::move(name)), interval_(interval_ms) {
  set_enabled(enabled);
}

Timer::~Timer() {
  stop();
}

void Timer::set_enabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled_)
    start();
  else
    stop();
}

void Timer::set_interval(int interval_ms) {
  if (interval_ms == interval_) return;
  interval_ = interval_ms;
  if (enabled_) {
    stop();
    start();
  }
}

void Timer::start() {
  if (interval_ <= 0) return;
  Application& app = owner_.application();
  handle_ = app.services().timers.start(interval_, [this, &app] {
    app.deliver([this] {
      if (on_timer) on_timer();
    });
  });
  running_ = true;
}

void Timer::stop() {
  if (!running_) return;
  owner_.application().services().timers.stop(handle_);
  running_ = false;
}

}  // namespace toolkit
