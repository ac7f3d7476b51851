// Cost of one greeting choice and of one anniversary computation with a full event list.
#include <benchmark/benchmark.h>

#include <string>

#include "companion/anniversary.h"
#include "companion/greeting.h"
#include "memory_settings_store.h"
#include "simulated_time.h"

namespace {

void BM_ChooseGreeting(benchmark::State& state) {
  // 05:00 local, in the sleepy hours (both draws taken); the clock stands still.
  const fakes::SimulatedTime clock({2026, 12, 15, 5, 0, 0, 25});
  runtime::RandomSource random;
  for (auto _ : state) benchmark::DoNotOptimize(companion::choose_greeting(random, clock));
}
BENCHMARK(BM_ChooseGreeting);

void BM_NextAnniversary(benchmark::State& state) {
  // The settings key holding the six user rows.
  fakes::MemorySettingsStore store;
  const char* dates[] = {"1/1", "3/9", "5/20", "8/1", "11/22", "12/20"};
  for (int n = 1; n <= 6; ++n) {
    store.set("event" + std::to_string(n), std::string("誕生日"));
    store.set("date" + std::to_string(n), std::string(dates[n - 1]));
  }
  const runtime::LocalDateTime today{2026, 12, 15, 10, 10, 45, 0};
  for (auto _ : state) benchmark::DoNotOptimize(companion::next_anniversary(today, store, 7));
}
BENCHMARK(BM_NextAnniversary);

}  // namespace
