// A periodic timer of a form, ticking through the TimerHost service.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "toolkit/mouse.h"
#include "toolkit/timer_host.h"

namespace toolkit {

class Form;

// Ticks every `interval` ms while enabled. Enabling an enabled timer does not
// restart its period; a new interval restarts it. Each tick is delivered as
// one event of the application (errors go to the error box).
//
// Sleeping, so that an idle clock wakes only when something visible
// changes: a tick whose successors cannot change anything until some instant
// says so with sleep_until(), and the host is not even woken for the ticks
// left out. The rhythm is kept, so the first tick that runs again is the
// one that would have run anyway and nothing shifts. Since a tick's outcome
// depends on more than the time, `inputs` sums up the rest: a tick that
// changes it, or any event that is not a tick, wakes the timer for its next
// tick of the rhythm.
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

  // A fingerprint of everything besides the time that the tick reads or
  // would overwrite (see toolkit::Fingerprint); none means only time counts.
  std::function<std::uint64_t()> inputs;
  // From inside this timer's own tick: the ticks that come before the
  // clock's monotonic count reaches `monotonic_ms` can change nothing while
  // `inputs` stays the same, so they are left out. Anywhere else, or when
  // the application runs every tick, it does nothing.
  void sleep_until(std::int64_t monotonic_ms);
  // The same with no end: only changed inputs or another event wake it.
  void sleep_until_woken();
  bool sleeping() const { return sleeping_; }
  // Inside its own tick (not a handler called from elsewhere).
  bool ticking() const { return in_tick_; }

  // Its rhythm on the clock's monotonic count while it runs: a tick is due
  // every interval after the last tick the host delivered (after the start
  // before the first), left-out ticks included, so a host that moved the
  // rhythm for a late tick is followed. When the last tick was due at or
  // before `monotonic_ms`, and the first at or after it; neither looks back
  // past that last delivered tick or the start. Nothing while it does not run.
  std::optional<std::int64_t> last_due(std::int64_t monotonic_ms) const;
  std::optional<std::int64_t> next_due(std::int64_t monotonic_ms) const;
  // Hosts deliver ticks due at one instant in the order their timers were
  // started (enabling or a new interval starts one again): whether this
  // timer's tick comes before `other`'s.
  bool ticks_before(const Timer& other) const { return start_order_ < other.start_order_; }

  // The application's calls after each event: any event wakes the timer,
  // a tick only when it changed the inputs.
  void wake();
  void wake_if_inputs_changed();

 private:
  void start();
  void stop();
  void host_tick();
  void go_to_sleep(std::int64_t monotonic_ms);

  Form& owner_;
  std::string name_;
  int interval_;
  bool enabled_ = false;
  bool running_ = false;
  TimerHost::Handle handle_ = 0;
  std::uint64_t start_order_ = 0;
  std::int64_t rhythm_from_ = 0;  // the last delivered tick's time, or the start's
  bool rhythm_ticked_ = false;    // whether rhythm_from_ is a tick
  bool in_tick_ = false;
  std::int64_t sleep_wanted_ = 0;  // 0: the tick asked for no sleep
  bool sleeping_ = false;
  std::uint64_t sleep_inputs_ = 0;  // the fingerprint when it fell asleep
  int dropping_ = 0;                // ticks to drop where the host cannot skip
};

}  // namespace toolkit
