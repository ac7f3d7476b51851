// Fuzz target: the countdown step over any minutes text and any run of late and jumping ticks.
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>

#include "fuzz_input.h"
#include "runtime/error.h"
#include "runtime/integer_text.h"
#include "timekeeping/countdown.h"

namespace {

// The seconds a running countdown's text shows, or nothing when it is not
// such a text.
std::optional<std::int64_t> shown_seconds(std::string_view text) {
  constexpr std::string_view kBefore = "あと", kMinutes = "分", kSeconds = "秒です";
  if (!text.starts_with(kBefore) || !text.ends_with(kSeconds)) return std::nullopt;
  text = text.substr(kBefore.size(), text.size() - kBefore.size() - kSeconds.size());
  const auto split = text.find(kMinutes);
  if (split == std::string_view::npos) return std::nullopt;
  std::int64_t minutes = -1, seconds = -1;
  const auto m = text.substr(0, split), s = text.substr(split + kMinutes.size());
  std::from_chars(m.data(), m.data() + m.size(), minutes);
  std::from_chars(s.data(), s.data() + s.size(), seconds);
  if (minutes < 0 || seconds < 0 || seconds > 59) return std::nullopt;
  return minutes * 60 + seconds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput in(data, size);
  const std::string minutes_text = in.line();
  const int interval = in.in_range(1, 1000);
  const auto minutes = runtime::parse_integer_text(minutes_text);

  timekeeping::CountdownState state;
  std::int64_t monotonic = in.u32();
  const std::int64_t start = monotonic;
  std::int64_t last_shown = INT64_MAX;
  for (int tick = 0; tick < 4000 && !in.empty(); ++tick) {
    // The wall clock may read anything (set by hand); only its millisecond
    // at the first tick places the second boundaries.
    runtime::LocalDateTime now;
    now.hour = in.in_range(0, 23);
    now.minute = in.in_range(0, 59);
    now.second = in.in_range(0, 59);
    now.millisecond = in.in_range(0, 999);
    timekeeping::CountdownTick result;
    try {
      result = timekeeping::countdown_step(state, minutes_text, now, monotonic, interval);
    } catch (const runtime::Error&) {
      if (minutes) std::abort();
      return 0;
    }
    if (!minutes) std::abort();
    const std::int64_t total_ms = std::int64_t{*minutes} * 60'000;
    const std::int64_t elapsed = monotonic - start;
    if (result.ended) {
      if (result.text != timekeeping::kCountdownEndText) std::abort();
      // Never more than a second early.
      if (*minutes > 0 && elapsed < total_ms - 1000 + interval) std::abort();
      return 0;
    }
    // Never late: a whole period past the full time is an end.
    if (elapsed >= total_ms + interval) std::abort();
    // Shows a positive count that never goes up and starts at the full time.
    const auto shown = shown_seconds(result.text);
    if (!shown || *shown <= 0 || *shown > std::int64_t{*minutes} * 60) std::abort();
    if (*shown > last_shown) std::abort();
    if (result.text != timekeeping::countdown_text(*shown)) std::abort();
    last_shown = *shown;
    // The next tick: usually on time, sometimes late by up to a minute.
    const std::uint8_t step = in.byte();
    monotonic += step < 200 ? interval : std::int64_t{step - 199} * 1100;
  }
  return 0;
}
