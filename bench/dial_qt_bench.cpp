// The dial drawn by our raster code and by QPainter on a QImage, with the ratio printed.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <array>
#include <cstdio>
#include <map>
#include <string>

#include "display/dial_geometry.h"
#include "display/dial_renderer.h"

namespace {

using display::DialGeometry;
using display::DialTime;
using display::HandColors;
using display::HandPolygon;
using toolkit::SystemColors;

constexpr SystemColors kSystem{{255, 255, 255}, {240, 240, 240}, {160, 160, 160}};

// main() finds this result by its name and size, as in "BM_DialOurs/48"; after a rename here alone
// the ratio line would no longer be printed.
void BM_DialOurs(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  toolkit::Bitmap store(size, size);
  display::DialRenderer renderer;
  int second = 0;
  for (auto _ : state) {
    renderer.draw(store, HandColors{}, kSystem, DialTime{10, 10, second});
    second = (second + 1) % 60;
    benchmark::DoNotOptimize(store.bytes().data());
  }
}
BENCHMARK(BM_DialOurs)->Arg(48)->Arg(300);

QColor qcolor(toolkit::Rgb c) {
  return QColor(c.r, c.g, c.b);
}
QPoint qpoint(toolkit::Point p) {
  return QPoint(p.x, p.y);
}

// Fills the whole four-cornered hand with the window colour, then paints the tail, tip and
// clockwise corner over it in the second colour. That leaves the two halves in different colours,
// with the outline pen also drawn along the axis from tail to tip.
void qt_hand(QPainter& p, const HandPolygon& h, QColor outline, QColor window, QColor half) {
  p.setPen(QPen(outline, 1));
  p.setBrush(window);
  const std::array<QPoint, 4> whole{qpoint(h.tail), qpoint(h.ccw), qpoint(h.tip), qpoint(h.cw)};
  p.drawPolygon(whole.data(), 4);
  p.setBrush(half);
  const std::array<QPoint, 3> part{qpoint(h.tail), qpoint(h.tip), qpoint(h.cw)};
  p.drawPolygon(part.data(), 3);
}

// The same steps as our renderer, each a QPainter call; the geometry is
// shared so only the drawing is compared.
void BM_DialQPainter(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  QImage scratch(size, size, QImage::Format_RGB888);
  QImage store(size, size, QImage::Format_RGB888);
  // A new QImage has uninitialised pixels, and the copy below leaves out the last two rows and
  // columns, so they need a colour of their own here.
  store.fill(Qt::white);
  const DialGeometry g(size, size);
  const QColor black(0, 0, 0), white(255, 255, 255), blue(0, 0, 255);
  int second = 0;
  for (auto _ : state) {
    {
      // The inner block ends this painter before scratch is read as the source of the copy.
      QPainter p(&scratch);
      p.setRenderHint(QPainter::Antialiasing, false);
      p.fillRect(0, 0, size, size, white);
      const display::DialHands d = g.hands(10, 10, second);
      p.setPen(QPen(qcolor(kSystem.button_face), 1));
      p.setBrush(white);
      // QPainter strokes a 1 px outline one pixel beyond the given width and height, hence size -
      // 1: for 48 the rectangle is 47 wide and its outline covers pixels 0 to 47.
      p.drawRect(0, 0, size - 1, size - 1);
      p.setPen(QPen(white, 1));
      p.setBrush(black);
      for (int i = 0; i < 60; ++i) {
        const display::TickBox t = g.tick(i);
        // An empty box would get a negative width or height in the next step.
        if (t.x2 <= t.x1 || t.y2 <= t.y1) continue;
        // x2 and y2 lie just past the box, and the pen adds a pixel: x1 = 10 and x2 = 14 give
        // width 3, which paints pixels 10 to 13.
        const QRect box(t.x1, t.y1, t.x2 - t.x1 - 1, t.y2 - t.y1 - 1);
        if (t.hour_mark)
          p.drawRect(box);
        else
          p.drawEllipse(box);
      }
      // Hour hand, minute hand, then second hand: where they cross, the later one covers the
      // earlier.
      qt_hand(p, d.hour, black, qcolor(kSystem.window), blue);
      qt_hand(p, d.minute, black, qcolor(kSystem.window), qcolor(kSystem.button_shadow));
      p.setPen(QPen(black, 1));
      p.drawLine(qpoint(d.centre), qpoint(d.second_tip));
    }
    {
      QPainter p(&store);
      p.setCompositionMode(QPainter::CompositionMode_Source);
      // Copies all but the last two columns and rows: at size 48 a 46 x 46 area, so columns and
      // rows 46 and 47 stay white.
      p.drawImage(0, 0, scratch, 0, 0, size - 2, size - 2);
    }
    second = (second + 1) % 60;
    // constBits() reads the pixels without the detach that bits() may cause.
    benchmark::DoNotOptimize(store.constBits());
  }
}
BENCHMARK(BM_DialQPainter)->Arg(48)->Arg(300);

// Console output as usual, plus the CPU time per iteration of each run kept
// for the ratio (steadier than wall time on a shared machine).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // Aggregates such as mean and median are left out, and so are runs without iterations, which
    // would divide by zero. If a name is reported again, the later run replaces the earlier.
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        seconds_per_iteration[r.benchmark_name()] =
            r.cpu_accumulated_time / static_cast<double>(r.iterations);
  }
  std::map<std::string, double> seconds_per_iteration;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize() has taken out the flags it knows, so whatever remains is a mistyped or foreign
  // argument and ends the program with 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // These texts must match the Arg() sizes of both benchmarks, since they complete the names
  // looked up.
  for (const char* size : {"48", "300"}) {
    const auto ours = reporter.seconds_per_iteration.find(std::string("BM_DialOurs/") + size);
    const auto qt = reporter.seconds_per_iteration.find(std::string("BM_DialQPainter/") + size);
    // A command-line filter can leave out either benchmark; without both times there is no ratio
    // for that size.
    if (ours == reporter.seconds_per_iteration.end() || qt == reporter.seconds_per_iteration.end())
      continue;
    // The stored times are seconds, scaled by 1e6 to microseconds: 0.000005 s against 0.0000125 s
    // prints 5.00 us, 12.50 us and a ratio of 0.400. A missed target does not change the exit
    // code.
    std::printf(
        "dial %sx%s (CPU time): ours %.2f us, QPainter %.2f us, ours/QPainter = %.3f (target <= "
        "0.5)\n",
        size, size, ours->second * 1e6, qt->second * 1e6, ours->second / qt->second);
  }
  benchmark::Shutdown();
  return 0;
}
