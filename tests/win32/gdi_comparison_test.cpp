// Our raster against GDI (Wine's gdi32 under test): the same figures drawn both ways.
// clang-format off
#include "display/blit.h"
// Our operations by name, before the system's macros of the same names.
namespace {
// These names are bound before windows.h comes in because it defines SRCCOPY and the others as
// macros; after it, display::RasterOp::SRCCOPY would expand to a number and not compile. This
// include order must stay.
constexpr display::RasterOp kOurCopy = display::RasterOp::SRCCOPY;
constexpr display::RasterOp kOurAnd = display::RasterOp::SRCAND;
constexpr display::RasterOp kOurErase = display::RasterOp::SRCERASE;
constexpr display::RasterOp kOurInvert = display::RasterOp::SRCINVERT;
}  // namespace
#include <windows.h>
// clang-format on

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "display/canvas.h"

namespace {

using toolkit::Bitmap;
using toolkit::Point;
using toolkit::Rgb;

constexpr int kSize = 64;
constexpr Rgb kPen{200, 0, 0};
constexpr Rgb kBrush{0, 150, 0};

COLORREF ref(Rgb c) {
  return RGB(c.r, c.g, c.b);
}

// A 24-bit top-down DIB section on a memory DC, white.
class GdiSurface {
 public:
  // The negative height puts the top row first in memory, so pixels() can index rows by y. The
  // comparison also covers pixels no figure touches, so the white set here has to equal what a new
  // Bitmap starts with.
  GdiSurface() {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, kSize, -kSize, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    dc_ = CreateCompatibleDC(nullptr);
    dib_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    old_ = SelectObject(dc_, dib_);
    PatBlt(dc_, 0, 0, kSize, kSize, WHITENESS);
  }
  ~GdiSurface() {
    // GDI does not delete a bitmap still selected into a DC, so the DC's first bitmap goes back
    // before the DIB is deleted.
    SelectObject(dc_, old_);
    DeleteObject(dib_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  Bitmap pixels() const {
    // GDI may batch drawing calls; the flush makes them reach the memory read directly below.
    GdiFlush();
    Bitmap out(kSize, kSize);
    const auto* row0 = static_cast<const std::uint8_t*>(bits_);
    // DIB rows are padded to a multiple of 4 bytes. At 64 pixels, 192 bytes need no padding; at
    // 65, 195 would become 196.
    const int stride = (kSize * 3 + 3) & ~3;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const std::uint8_t* p = row0 + y * stride + x * 3;
        // A 24-bit DIB stores blue, green, red, hence the reversed indexes.
        out.put(x, y, {p[2], p[1], p[0]});
      }
    return out;
  }

 private:
  HDC dc_;
  HBITMAP dib_;
  // Points into memory that belongs to dib_ and goes with it.
  void* bits_ = nullptr;
  HGDIOBJ old_;
};

// Draws with a solid pen of the width and the brush selected.
void with_tools(HDC dc, int pen_width, const std::function<void()>& draw) {
  HPEN pen = CreatePen(PS_SOLID, pen_width, ref(kPen));
  HBRUSH brush = CreateSolidBrush(ref(kBrush));
  HGDIOBJ old_pen = SelectObject(dc, pen);
  HGDIOBJ old_brush = SelectObject(dc, brush);
  // Alternate fill leaves areas enclosed an even number of times empty, such as the star's middle.
  SetPolyFillMode(dc, ALTERNATE);
  draw();
  // The old tools go back first, since a pen or brush must not be deleted while selected.
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  DeleteObject(pen);
  DeleteObject(brush);
}

// One drawing in two forms. Neither function picks its tools: the caller sets the same pen and
// brush on both sides before calling them.
struct Figure {
  std::string name;
  int pen_width;
  // Whether our raster promises GDI's very pixels here. It does not for
  // pens wider than 1 (not geometric pens), for ellipse outlines (GDI's
  // stepping is not documented) nor for one-pixel boxes (no documented rule;
  // Wine's pixel there is not our pen's).
  bool exact;
  std::function<void(HDC)> gdi;
  std::function<void(display::Canvas&)> ours;
};

// Builds each shape at pen widths 1 to 3. The functions capture their coordinates by value because
// they run after this function's local tables are gone.
std::vector<Figure> figures() {
  std::vector<Figure> all;
  const std::vector<std::array<int, 4>> boxes = {
      {2, 2, 12, 9}, {5, 5, 6, 6}, {3, 4, 40, 30}, {10, 2, 58, 61}, {20, 20, 27, 47}};
  for (int w = 1; w <= 3; ++w)
    for (const auto& b : boxes) {
      const std::string box = std::to_string(b[0]) + "," + std::to_string(b[1]) + "," +
                              std::to_string(b[2]) + "," + std::to_string(b[3]);
      // Right and bottom edges are exclusive, so 5,5,6,6 spans a single pixel and is reported but
      // not required to match.
      const bool tiny = b[2] - b[0] < 2 || b[3] - b[1] < 2;
      all.push_back({"Rectangle " + box, w, w == 1 && !tiny,
                     [b](HDC dc) { Rectangle(dc, b[0], b[1], b[2], b[3]); },
                     [b](display::Canvas& c) { c.rectangle(b[0], b[1], b[2], b[3]); }});
      all.push_back({"Ellipse " + box, w, false,
                     [b](HDC dc) { Ellipse(dc, b[0], b[1], b[2], b[3]); },
                     [b](display::Canvas& c) { c.ellipse(b[0], b[1], b[2], b[3]); }});
    }
  const std::vector<std::vector<Point>> polygons = {
      {{5, 5}, {50, 10}, {30, 55}},
      {{10, 10}, {54, 10}, {10, 54}, {54, 54}},          // a bow tie: alternate fill
      {{32, 2}, {40, 60}, {2, 22}, {62, 22}, {24, 60}},  // a star with a hollow middle
  };
  for (int w = 1; w <= 3; ++w)
    for (std::size_t i = 0; i < polygons.size(); ++i) {
      const auto& p = polygons[i];
      all.push_back({"Polygon " + std::to_string(i), w, w == 1,
                     [p](HDC dc) {
                       std::vector<POINT> pts;
                       for (const Point& q : p) pts.push_back({q.x, q.y});
                       Polygon(dc, pts.data(), static_cast<int>(pts.size()));
                     },
                     [p](display::Canvas& c) { c.polygon(p); }});
    }
  // Shallow, steep and axis-parallel lines, some in both directions: LineTo leaves out the end
  // point, so reversing a line changes its pixels.
  const std::vector<std::array<int, 4>> lines = {
      {3, 3, 60, 3},   {3, 3, 3, 60},   {3, 3, 60, 60},  {60, 3, 3, 60},   {5, 10, 58, 31},
      {58, 31, 5, 10}, {10, 5, 31, 58}, {31, 58, 10, 5}, {32, 32, 33, 60}, {0, 0, 63, 2}};
  for (int w = 1; w <= 3; ++w)
    for (const auto& l : lines) {
      const std::string name = "LineTo " + std::to_string(l[0]) + "," + std::to_string(l[1]) +
                               "->" + std::to_string(l[2]) + "," + std::to_string(l[3]);
      all.push_back({name, w, w == 1,
                     [l](HDC dc) {
                       MoveToEx(dc, l[0], l[1], nullptr);
                       LineTo(dc, l[2], l[3]);
                     },
                     [l](display::Canvas& c) {
                       c.move_to({l[0], l[1]});
                       c.line_to({l[2], l[3]});
                     }});
    }
  return all;
}

// Counts unequal pixels over the whole surface. It scans row by row, so first gets the topmost,
// then leftmost, difference; it is left unchanged when there is none.
int differing(const Bitmap& a, const Bitmap& b, std::string& first) {
  int n = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (a.at(x, y) != b.at(x, y)) {
        if (n++ == 0) first = std::to_string(x) + "," + std::to_string(y);
      }
  return n;
}

// Prints the differing pixels of every figure; fails where a figure differs
// whose pixels our raster promises to be GDI's.
TEST(GdiComparison, FiguresMatchGdiPixelForPixel) {
  for (const Figure& f : figures()) {
    // New surfaces for each figure keep one figure's ink out of the next comparison.
    GdiSurface gdi;
    with_tools(gdi.dc(), f.pen_width, [&] { f.gdi(gdi.dc()); });
    Bitmap ours(kSize, kSize);
    display::Canvas canvas(ours);
    canvas.set_pen(kPen, f.pen_width);
    canvas.set_brush(kBrush);
    f.ours(canvas);
    std::string first;
    const int n = differing(gdi.pixels(), ours, first);
    std::printf("%-28s pen %d: %4d differing pixels%s\n", f.name.c_str(), f.pen_width, n,
                n ? (" (first at " + first + ")").c_str() : "");
    if (f.exact) {
      EXPECT_EQ(n, 0) << f.name << " pen " << f.pen_width;
    }
  }
}

TEST(GdiComparison, BitBltRasterOperationsMatch) {
  const std::pair<display::RasterOp, DWORD> ops[] = {
      {kOurCopy, SRCCOPY}, {kOurAnd, SRCAND}, {kOurErase, SRCERASE}, {kOurInvert, SRCINVERT}};
  for (const auto& [ours_op, gdi_op] : ops) {
    GdiSurface src, dst;
    Bitmap src_bits(kSize, kSize), dst_bits(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Channels vary with x and y so that a shifted or swapped copy shows up. The values fit a
        // byte: at 63,63 the source is 252,252,0 and the target 66,196,129.
        const Rgb s{static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4),
                    static_cast<std::uint8_t>(x ^ y)};
        const Rgb d{static_cast<std::uint8_t>(255 - y * 3), static_cast<std::uint8_t>(x * 3 + 7),
                    static_cast<std::uint8_t>((x * y) & 255)};
        src_bits.put(x, y, s);
        dst_bits.put(x, y, d);
        SetPixel(src.dc(), x, y, ref(s));
        SetPixel(dst.dc(), x, y, ref(d));
      }
    // Source and target offsets differ, and both rectangles lie inside the surface: columns 11 to
    // 50 land on 5 to 44, rows 3 to 32 on 7 to 36. Pixels outside the target rectangle are
    // compared too, so a blit that spills over fails.
    BitBlt(dst.dc(), 5, 7, 40, 30, src.dc(), 11, 3, gdi_op);
    display::bit_blt(dst_bits, 5, 7, 40, 30, src_bits, 11, 3, ours_op);
    std::string first;
    EXPECT_EQ(differing(dst.pixels(), dst_bits, first), 0)
        << static_cast<int>(ours_op) << " " << first;
  }
}

}  // namespace
