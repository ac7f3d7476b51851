// Cost of building clock texts with the date and time pattern formatter.
#include <benchmark/benchmark.h>

#include "runtime/date_format.h"

namespace {

void BM_DateTimeText(benchmark::State& state) {
  runtime::LocalDateTime t{2025, 6, 19, 15, 5, 0, 0};
  for (auto _ : state) {
    benchmark::DoNotOptimize(runtime::format_date_time(runtime::kDateTimeTextPattern, t));
    t.minute = (t.minute + 1) % 60;
  }
}
BENCHMARK(BM_DateTimeText);

// The three short patterns a greeting and the alarm check read.
void BM_ShortPatterns(benchmark::State& state) {
  const runtime::LocalDateTime t{2025, 6, 19, 4, 30, 12, 0};
  for (auto _ : state) {
    benchmark::DoNotOptimize(runtime::format_date_time("am/pm", t));
    benchmark::DoNotOptimize(runtime::format_date_time("h", t));
    benchmark::DoNotOptimize(runtime::format_date_time("n", t));
  }
}
BENCHMARK(BM_ShortPatterns);

}  // namespace
