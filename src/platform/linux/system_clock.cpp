// Local and UTC clock readings for the running program.
#include "platform/linux/system_clock.h"

#include <time.h>

#include <chrono>

namespace platform_linux {

// Three independent readings with no state kept between calls: calendar fields in local time,
// milliseconds into the UTC day, and milliseconds elapsed since boot.
runtime::LocalDateTime SystemClock::now() const {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  localtime_r(&ts.tv_sec, &local);
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return {local.tm_year + 1900,
          local.tm_mon + 1,
          local.tm_mday,
          local.tm_hour,
          local.tm_min,
          local.tm_sec,
          static_cast<int>(ts.tv_nsec / 1'000'000)};
}

std::uint32_t SystemClock::utc_ms_since_midnight() const {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  // The remainder drops whole days: 90,000,000 ms gives 3,600,000, or 01:00 UTC.
  return static_cast<std::uint32_t>(ms % 86'400'000);
}

std::int64_t SystemClock::monotonic_ms() const {
  timespec ts{};
  clock_gettime(CLOCK_BOOTTIME, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

}  // namespace platform_linux
