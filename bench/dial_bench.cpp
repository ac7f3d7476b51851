// Cost of one dial redraw (drawn, and skipped) and of one composition.
#include <benchmark/benchmark.h>

#include "display/compositor.h"
#include "display/dial_renderer.h"

namespace {

using display::DialRenderer;
using display::DialTime;
using display::HandColors;
using toolkit::Bitmap;
using toolkit::SystemColors;

constexpr SystemColors kSystem{{255, 255, 255}, {240, 240, 240}, {160, 160, 160}};

// A forced redraw of a store of the given size (48 is the window's).
void BM_DialRedraw(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  Bitmap store(size, size);
  DialRenderer renderer;
  int second = 0;
  for (auto _ : state) {
    // The time differs from the previous pass, so the hands move between drawings instead of
    // repeating one fixed picture.
    renderer.draw(store, HandColors{}, kSystem, DialTime{10, 10, second});
    // Wraps to keep the second in 0 to 59: after 59 comes (59 + 1) % 60 = 0.
    second = (second + 1) % 60;
    benchmark::DoNotOptimize(store.bytes().data());
  }
}
BENCHMARK(BM_DialRedraw)->Arg(48)->Arg(300);

void BM_DialRedrawSkipped(benchmark::State& state) {
  Bitmap store(48, 48);
  DialRenderer renderer;
  // Draws 10:10:45 once before timing starts, so the calls in the loop repeat a time, colours and
  // size the renderer has already drawn and take the skipping path.
  renderer.redraw(store, HandColors{}, kSystem, DialTime{10, 10, 45});
  for (auto _ : state) {
    bool drawn = renderer.redraw(store, HandColors{}, kSystem, DialTime{10, 10, 45});
    benchmark::DoNotOptimize(drawn);
  }
}
BENCHMARK(BM_DialRedrawSkipped);

void BM_Compose(benchmark::State& state) {
  const Bitmap base(display::kPictureWidth, display::kPictureHeight, toolkit::Rgb{200, 200, 200});
  Bitmap store(48, 48);
  DialRenderer renderer;
  // The dial is drawn once, outside the loop, so its cost stays out of the composition's time.
  renderer.draw(store, HandColors{}, kSystem, DialTime{10, 10, 45});
  Bitmap ura(display::kPictureWidth, display::kPictureHeight);
  for (auto _ : state) {
    // Neither input changes, so from the second pass on ura already holds the result of the same
    // composition.
    bool changed = display::compose(base, store, ura);
    benchmark::DoNotOptimize(changed);
  }
}
BENCHMARK(BM_Compose);

}  // namespace
