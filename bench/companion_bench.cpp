// Cost of one greeting choice and of one anniversary computation with a full event list.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "companion/anniversary.h"
#include "companion/greeting.h"
#include "runtime/error.h"

namespace {

// A clock standing at one instant of the sleepy hours (both draws taken).
struct EarlyClock : toolkit::Clock {
  runtime::LocalDateTime now() const override { return {2026, 12, 15, 5, 0, 0, 25}; }
  std::uint32_t utc_ms_since_midnight() const override { return 72'000'025; }
  std::int64_t monotonic_ms() const override { return 0; }
};

// A settings key holding the six user rows, read-only.
struct EventListStore : toolkit::SettingsStore {
  std::map<std::string, std::string, std::less<>> values;
  bool open_existing(std::string_view) override { return true; }
  bool open_read_only(std::string_view) override { return true; }
  bool open_or_create(std::string_view) override { return true; }
  void close() override {}
  std::int32_t read_integer(std::string_view name) override {
    throw runtime::Error(runtime::fill_message(runtime::kReadFailed, name));
  }
  std::string read_string(std::string_view name) override {
    auto it = values.find(name);
    return it == values.end() ? std::string() : it->second;
  }
  bool value_exists(std::string_view name) override { return values.contains(name); }
  void write_integer(std::string_view, std::int32_t) override {}
  void write_string(std::string_view, std::string_view) override {}
};

void BM_ChooseGreeting(benchmark::State& state) {
  EarlyClock clock;
  runtime::RandomSource random;
  for (auto _ : state) benchmark::DoNotOptimize(companion::choose_greeting(random, clock));
}
BENCHMARK(BM_ChooseGreeting);

void BM_NextAnniversary(benchmark::State& state) {
  EventListStore store;
  const char* dates[] = {"1/1", "3/9", "5/20", "8/1", "11/22", "12/20"};
  for (int n = 1; n <= 6; ++n) {
    store.values["event" + std::to_string(n)] = "誕生日";
    store.values["date" + std::to_string(n)] = dates[n - 1];
  }
  const runtime::LocalDateTime today{2026, 12, 15, 10, 10, 45, 0};
  for (auto _ : state) benchmark::DoNotOptimize(companion::next_anniversary(today, store, 7));
}
BENCHMARK(BM_NextAnniversary);

}  // namespace
