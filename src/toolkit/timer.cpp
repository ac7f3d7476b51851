// Timer enabling rules and tick sleeping on top of the host's periodic ticks.
#include "toolkit/timer.h"

#include <limits>

#include "toolkit/application.h"
#include "toolkit/form.h"

namespace toolkit {

namespace {

// Starts numbered in order over all timers, for the order of ticks due at once.
std::uint64_t starts = 0;

}  // namespace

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
  Services& services = owner_.application().services();
  handle_ = services.timers.start(interval_, [this] { host_tick(); });
  running_ = true;
  start_order_ = ++starts;
  rhythm_from_ = services.clock.monotonic_ms();
  rhythm_ticked_ = false;
}

void Timer::stop() {
  if (!running_) return;
  owner_.application().services().timers.stop(handle_);
  running_ = false;
  sleeping_ = false;
  dropping_ = 0;
}

void Timer::host_tick() {
  // The host's tick comes at its due time, or late and then the host's
  // rhythm goes on from it; either way the rhythm is counted from here.
  rhythm_from_ = owner_.application().services().clock.monotonic_ms();
  rhythm_ticked_ = true;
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

void Timer::sleep_until_woken() {
  sleep_until(std::numeric_limits<std::int64_t>::max());
}

std::optional<std::int64_t> Timer::last_due(std::int64_t monotonic_ms) const {
  if (!running_ || monotonic_ms < rhythm_from_) return std::nullopt;
  const std::int64_t ticks = (monotonic_ms - rhythm_from_) / interval_;
  if (ticks == 0 && !rhythm_ticked_) return std::nullopt;
  return rhythm_from_ + ticks * interval_;
}

std::optional<std::int64_t> Timer::next_due(std::int64_t monotonic_ms) const {
  if (!running_) return std::nullopt;
  const std::int64_t after = monotonic_ms > rhythm_from_ ? monotonic_ms - rhythm_from_ : 0;
  std::int64_t ticks = after / interval_ + (after % interval_ != 0 ? 1 : 0);
  if (ticks == 0 && !rhythm_ticked_) ticks = 1;
  return rhythm_from_ + ticks * interval_;
}

void Timer::go_to_sleep(std::int64_t monotonic_ms) {
  Services& services = owner_.application().services();
  const std::int64_t wait = monotonic_ms - services.clock.monotonic_ms();
  // The next ticks come at most `interval_` apart from now on (earlier when
  // this one came late): leave out those that surely come before the end.
  // Rounded up without overflow, as a sleep with no end asks for the most.
  const std::int64_t ticks = wait / interval_ + (wait % interval_ > 0 ? 1 : 0) - 1;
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
