// Choosing a greeting: first draw, early-morning time test, second draw.
#include "companion/greeting.h"

#include <string>

#include "runtime/date_format.h"

namespace companion {

namespace {

constexpr std::uint32_t kSleepyOdds = 10;
// Draws above this (six of ten) make the character sleepy.
constexpr std::uint32_t kAwakeAtMost = 3;

int hour_of(const runtime::LocalDateTime& t) {
  // "h" holds no am/pm element, so it gives the 24-hour clock.
  return std::stoi(runtime::format_date_time("h", t));
}

}  // namespace

bool sleepy_time(std::string_view am_pm, int hour, int hour_again) {
  return am_pm == "am" && hour >= 3 && hour_again <= 6;
}

std::string_view greeting_choice(std::uint32_t r, bool sleepy, std::uint32_t q) {
  if (sleepy && q > kAwakeAtMost) return kSleepyPhrase;
  return kGreetingPhrases.at(r);
}

std::string_view greeting_choice(std::uint32_t r, const runtime::LocalDateTime& time,
                                 std::uint32_t q) {
  const std::string am_pm = runtime::format_date_time("am/pm", time);
  return greeting_choice(r, sleepy_time(am_pm, hour_of(time), hour_of(time)), q);
}

std::string_view choose_greeting(runtime::RandomSource& random, const toolkit::Clock& clock) {
  random.reseed(clock.utc_ms_since_midnight());
  const std::uint32_t r = random.draw(kGreetingPhrases.size());
  // Three readings in this order, each of the clock as it is then: across
  // 07:00 the second hour can differ from the first.
  const std::string am_pm = runtime::format_date_time("am/pm", clock.now());
  const int hour = hour_of(clock.now());
  const int hour_again = hour_of(clock.now());
  if (!sleepy_time(am_pm, hour, hour_again)) return greeting_choice(r, false, 0);
  random.reseed(clock.utc_ms_since_midnight());
  return greeting_choice(r, true, random.draw(kSleepyOdds));
}

}  // namespace companion
