// Timer enabling rules and tick sleeping on top of the host's periodic ticks.
#include "toolkit/timer.h"

#include "toolkit/application.h"
#include "toolkit/form.h"

namespace toolkit {

Timer::Timer(Form& owner, std::string name, int interval_ms, bool enabled)
    : owner_(owner), name_(std::move(name)), interval_(interval_ms) {
  owner_.application().add_timer(this);
  set_enabled(enabled);
}

Timer::~Timer() {
  stop();
  owner_.application().remove_timer(this);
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
  handle_ = owner_.application().services().timers.start(interval_, [this] { host_tick(); });
  running_ = true;
}

void Timer::stop() {
  if (!running_) return;
  owner_.application().services().timers.stop(handle_);
  running_ = false;
  sleeping_ = false;
  dropping_ = 0;
}

void Timer::host_tick() {
  if (dropping_ > 0) {
    --dropping_;
    return;
  }
  sleeping_ = false;
  owner_.application().deliver_tick([this] {
    sleep_wanted_ = 0;
    struct InTick {
      bool& flag;
      explicit InTick(bool& f) : flag(f) { flag = true; }
      ~InTick() { flag = false; }
    } in_tick(in_tick_);
    if (on_timer) on_timer();
    // Only a tick that ran to its end knows what it left behind.
    if (sleep_wanted_ != 0 && running_) go_to_sleep(sleep_wanted_);
  });
}

void Timer::sleep_until(std::int64_t monotonic_ms) {
  if (in_tick_ && owner_.application().skip_idle_ticks) sleep_wanted_ = monotonic_ms;
}

void Timer::go_to_sleep(std::int64_t monotonic_ms) {
  Services& services = owner_.application().services();
  const std::int64_t wait = monotonic_ms - services.clock.monotonic_ms();
  // The next ticks come at most `interval_` apart from now on (earlier when
  // this one came late): leave out those that surely come before the end.
  const std::int64_t ticks = (wait + interval_ - 1) / interval_ - 1;
  if (ticks <= 0) return;
  const int count = ticks > 1'000'000 ? 1'000'000 : static_cast<int>(ticks);
  sleeping_ = true;
  sleep_inputs_ = inputs ? inputs() : 0;
  dropping_ = services.timers.skip(handle_, count) ? 0 : count;
}

void Timer::wake() {
  if (!sleeping_) return;
  sleeping_ = false;
  dropping_ = 0;
  owner_.application().services().timers.skip(handle_, 0);
}

void Timer::wake_if_inputs_changed() {
  if (sleeping_ && inputs && inputs() != sleep_inputs_) wake();
}

}  // namespace toolkit
