// Simulated clock arithmetic and ordered firing of due timer ticks.
#include "simulated_time.h"

namespace fakes {

using namespace std::chrono;

std::int64_t local_ms(const runtime::LocalDateTime& t) {
  const sys_days day = year_month_day{year{t.year}, month{static_cast<unsigned>(t.month)},
                                      std::chrono::day{static_cast<unsigned>(t.day)}};
  return day.time_since_epoch().count() * 86'400'000LL + t.hour * 3'600'000LL +
         t.minute * 60'000LL + t.second * 1000LL + t.millisecond;
}

SimulatedTime::SimulatedTime(const runtime::LocalDateTime& start, minutes utc_offset)
    : now_ms_(local_ms(start)), offset_(utc_offset) {}

runtime::LocalDateTime SimulatedTime::now() const {
  const sys_time<milliseconds> t{milliseconds{now_ms_}};
  const auto day = floor<days>(t);
  const year_month_day ymd{day};
  const hh_mm_ss hms{t - day};
  return {static_cast<int>(ymd.year()),
          static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())),
          static_cast<int>(hms.hours().count()),
          static_cast<int>(hms.minutes().count()),
          static_cast<int>(hms.seconds().count()),
          static_cast<int>(hms.subseconds().count())};
}

std::uint32_t SimulatedTime::utc_ms_since_midnight() const {
  const std::int64_t utc = now_ms_ - duration_cast<milliseconds>(offset_).count();
  const std::int64_t day = 86'400'000;
  return static_cast<std::uint32_t>(((utc % day) + day) % day);
}

SimulatedTime::Handle SimulatedTime::start(int interval_ms, std::function<void()> tick) {
  const Handle h = next_++;
  timers_[h] = Entry{interval_ms, monotonic_ms_ + interval_ms, std::move(tick)};
  return h;
}

void SimulatedTime::stop(Handle handle) {
  timers_.erase(handle);
}

bool SimulatedTime::skip(Handle handle, int ticks) {
  auto it = timers_.find(handle);
  if (it != timers_.end()) it->second.skip = ticks;
  return true;
}

// Timers run on the monotonic count, as the platform's do: setting the wall
// clock by hand neither fires nor holds back a tick.
void SimulatedTime::advance(std::int64_t ms) {
  const std::int64_t target = monotonic_ms_ + ms;
  for (;;) {
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it)
      if (it->second.due <= target && (next == timers_.end() || it->second.due < next->second.due))
        next = it;
    if (next == timers_.end()) break;
    if (next->second.skip > 0) {
      --next->second.skip;
      next->second.due += next->second.interval;
      ++left_out_;
      continue;
    }
    if (next->second.due > monotonic_ms_) move(next->second.due - monotonic_ms_);
    // A late timer fires once and then keeps its rhythm from now, as
    // message-queue timers do.
    next->second.due = monotonic_ms_ + next->second.interval;
    auto tick = next->second.tick;  // the tick may stop or restart its timer
    ++fired_;
    tick();
    if (after_tick) after_tick();
  }
  move(target - monotonic_ms_);
}

void SimulatedTime::move(std::int64_t ms) {
  if (!wall_held_) now_ms_ += ms;
  monotonic_ms_ += ms;
}

void SimulatedTime::set_local(const runtime::LocalDateTime& t) {
  now_ms_ = local_ms(t);
}

void SimulatedTime::stall(std::int64_t ms) {
  move(ms);
}

}  // namespace fakes
