// Raster rules of the canvas: excluded edges, empty boxes, line ends, fill rule, clipping.
#include "display/canvas.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <utility>

#include "pixel_check.h"

namespace display {
namespace {

using testing_support::pixels_are;
using testing_support::pixels_match_art;
using toolkit::Bitmap;
using toolkit::kWhite;
using toolkit::Point;
using toolkit::Rgb;

// Shapes are drawn on small bitmaps and the pixels read back, mostly as a comparison of the whole
// bitmap with a predicate on (x, y) or with rows of letters that art_colour turns into colours.
// Pen and brush differ so that an outline pixel can be told from an interior one. A canvas draws
// straight into the bitmap it was built on, so a loop that draws several cases must fill the
// bitmap with white before each one. The later tests use random lines and triangles, and
// coordinates far outside the bitmap, where clipping and integer range matter.
constexpr Rgb kPen{200, 0, 0};
constexpr Rgb kBrush{0, 150, 0};

// Any letter other than P and B counts as white, so a mistyped letter in a picture demands a white
// pixel instead of raising an error.
Rgb art_colour(char c) {
  switch (c) {
    case 'P':
      return kPen;
    case 'B':
      return kBrush;
    default:
      return kWhite;
  }
}

class CanvasTest : public ::testing::Test {
 protected:
  CanvasTest() : bitmap(12, 9), canvas(bitmap) {
    canvas.set_pen(kPen);
    canvas.set_brush(kBrush);
  }
  // Must stay declared before canvas: members are initialised in declaration order, and canvas is
  // built on this bitmap.
  Bitmap bitmap;
  Canvas canvas;
};

struct BoxCase {
  // Corners as passed to rectangle(), in either order.
  int x1, y1, x2, y2;
  // The covered box after normalising and clipping to the 12 x 9 bitmap.
  int left, top, right, bottom;
};

TEST_F(CanvasTest, RectangleOutlinesWithPenAndFillsWithBrushRightAndBottomExcluded) {
  const BoxCase cases[] = {
      {2, 1, 6, 5, 2, 1, 6, 5},      // ordinary
      {6, 5, 2, 1, 2, 1, 6, 5},      // corners given the other way round
      {3, 3, 4, 7, 3, 3, 4, 7},      // one column wide: all outline
      {-3, -2, 3, 4, -3, -2, 3, 4},  // clipped at the top-left
      {9, 6, 20, 20, 9, 6, 20, 20},  // clipped at the bottom-right
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2);
    bitmap.fill(kWhite);
    canvas.rectangle(c.x1, c.y1, c.x2, c.y2);
    EXPECT_TRUE(pixels_are(bitmap, [&](int x, int y) {
      if (x < c.left || x >= c.right || y < c.top || y >= c.bottom) return kWhite;
      // The sides keep their unclipped coordinates. For the box from (-3, -2) to (3, 4) the left
      // side is at x = -3, off the bitmap, so column 0 must show brush and only x = 2 and y = 3
      // are pen. Clipping cuts the figure; it must not add a rim along the bitmap's border.
      const bool edge = x == c.left || x == c.right - 1 || y == c.top || y == c.bottom - 1;
      return edge ? kPen : kBrush;
    }));
  }
}

TEST_F(CanvasTest, EmptyBoxesDrawNothing) {
  // Zero width, zero height, both zero, and zero width left of the bitmap. All the shapes share
  // one bitmap without clearing, because a stray pixel from any of them fails the single check at
  // the end.
  const std::array<std::array<int, 4>, 4> boxes{
      {{2, 1, 2, 5}, {2, 1, 6, 1}, {5, 5, 5, 5}, {-4, 3, -4, 8}}};
  for (const auto& b : boxes) {
    canvas.rectangle(b[0], b[1], b[2], b[3]);
    canvas.ellipse(b[0], b[1], b[2], b[3]);
    canvas.fill_rect(b[0], b[1], b[2], b[3]);
  }
  EXPECT_TRUE(pixels_are(bitmap, [](int, int) { return kWhite; }));
}

TEST_F(CanvasTest, FillRectUsesTheBrushOnly) {
  // Covers x 1 to 3 and y 2 to 4, nine pixels, with no pen rim although a pen is set.
  canvas.fill_rect(1, 2, 4, 5);
  EXPECT_TRUE(pixels_are(
      bitmap, [](int x, int y) { return x >= 1 && x < 4 && y >= 2 && y < 5 ? kBrush : kWhite; }));
}

TEST_F(CanvasTest, EllipseIsInscribedInTheBox) {
  // The box covers columns and rows 1 to 6. Its corner pixels, such as (1, 1), stay white because
  // their centres lie outside the circle; the first and last pixel of each drawn row are pen.
  canvas.ellipse(1, 1, 7, 7);
  EXPECT_TRUE(pixels_match_art(bitmap,
                               {
                                   "............",
                                   "..PPPP......",
                                   ".PBBBBP.....",
                                   ".PBBBBP.....",
                                   ".PBBBBP.....",
                                   ".PBBBBP.....",
                                   "..PPPP......",
                                   "............",
                                   "............",
                               },
                               art_colour));
}

TEST_F(CanvasTest, SmallEllipsesAreAllOutline) {
  // A figure two pixels wide or high has no pixel between its two sides, so no brush may show. The
  // second box is a single column, x = 5, over rows 1 to 3.
  canvas.ellipse(1, 1, 3, 3);
  canvas.ellipse(5, 1, 6, 4);
  EXPECT_TRUE(pixels_match_art(bitmap,
                               {
                                   "............",
                                   ".PP..P......",
                                   ".PP..P......",
                                   ".....P......",
                                   "............",
                                   "............",
                                   "............",
                                   "............",
                                   "............",
                               },
                               art_colour));
}

// The figure is as wide and as high as its box, also where no pixel centre of
// the end columns (flat boxes) or end rows (thin boxes) lies inside the ellipse.
TEST_F(CanvasTest, FlatAndThinEllipsesSpanTheirWholeBox) {
  // Eight wide and two high: the centre of an end pixel lies 7/8 of the half width and 1/2 of the
  // half height from the middle, and 49/64 + 16/64 exceeds 1. A test of pixel centres alone would
  // therefore lose columns 1 and 8.
  canvas.ellipse(1, 1, 9, 3);
  canvas.ellipse(10, 0, 12, 9);
  EXPECT_TRUE(pixels_match_art(bitmap,
                               {
                                   "..........PP",
                                   ".PPPPPPPP.PP",
                                   ".PPPPPPPP.PP",
                                   "..........PP",
                                   "..........PP",
                                   "..........PP",
                                   "..........PP",
                                   "..........PP",
                                   "..........PP",
                               },
                               art_colour));
}

TEST_F(CanvasTest, WideEllipseStaysInsideItsBoxAndIsSymmetric) {
  Bitmap big(40, 30);
  Canvas c(big);
  c.set_pen(kPen);
  c.set_brush(kBrush);
  c.ellipse(3, 4, 37, 25);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      if (x < 3 || x >= 37 || y < 4 || y >= 25) {
        ASSERT_EQ(big.pixel(x, y), kWhite) << x << "," << y;
      } else {
        // Right and bottom are excluded, so the mirror of x is left + right - 1 - x: column 3
        // pairs with 36, and row 4 with 24.
        ASSERT_EQ(big.pixel(x, y), big.pixel(3 + 37 - 1 - x, y)) << x << "," << y;
        ASSERT_EQ(big.pixel(x, y), big.pixel(x, 4 + 25 - 1 - y)) << x << "," << y;
      }
    }
  // It touches all four sides of the box.
  EXPECT_EQ(big.pixel(3, 14), kPen);
  EXPECT_EQ(big.pixel(36, 14), kPen);
  EXPECT_EQ(big.pixel(20, 4), kPen);
  EXPECT_EQ(big.pixel(20, 24), kPen);
  EXPECT_EQ(big.pixel(20, 14), kBrush);
}

TEST_F(CanvasTest, LineLeavesItsEndPointUndrawn) {
  struct LineCase {
    Point from, to;
    // Only the top rows; the loop pads the rest with blank ones.
    std::vector<std::string> art;
  };
  const LineCase cases[] = {
      {{1, 1}, {6, 1}, {"............", ".PPPPP......"}},
      {{6, 1}, {1, 1}, {"............", "..PPPPP....."}},
      {{2, 0}, {2, 3}, {"..P.........", "..P.........", "..P.........", "............"}},
      {{0, 0}, {3, 3}, {"P...........", ".P..........", "..P.........", "............"}},
      // Half-way minor coordinates go to the smaller one, both directions.
      {{0, 0}, {2, 1}, {"PP..........", "............"}},
      {{2, 1}, {0, 0}, {".P..........", "..P........."}},
      {{0, 1}, {2, 0}, {".P..........", "P..........."}},
      {{0, 0}, {1, 2}, {"P...........", "P...........", "............"}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
    bitmap.fill(kWhite);
    canvas.move_to(c.from);
    canvas.line_to(c.to);
    // The position moves to the end point even though that pixel stays undrawn, so a following
    // line_to would start by drawing it.
    EXPECT_EQ(canvas.position(), c.to);
    std::vector<std::string> art = c.art;
    art.resize(9, "............");
    EXPECT_TRUE(pixels_match_art(bitmap, art, art_colour));
  }
}

TEST_F(CanvasTest, ZeroLengthLineDrawsNothing) {
  // The start is also the excluded end, which leaves no pixel to draw.
  canvas.move_to({4, 4});
  canvas.line_to({4, 4});
  EXPECT_TRUE(pixels_are(bitmap, [](int, int) { return kWhite; }));
}

// The same pixels whichever way a line is drawn, apart from its two ends.
TEST(CanvasLines, CoverTheSamePixelsInBothDirections) {
  std::mt19937 rng(7);
  // Wider than the 40 x 40 bitmaps on every side, so that some lines are clipped at one or both
  // ends.
  std::uniform_int_distribution<int> coord(-5, 44);
  Bitmap forward(40, 40), backward(40, 40);
  Canvas f(forward), b(backward);
  for (int n = 0; n < 500; ++n) {
    const Point p{coord(rng), coord(rng)}, q{coord(rng), coord(rng)};
    forward.fill(kWhite);
    backward.fill(kWhite);
    f.move_to(p);
    f.line_to(q);
    b.move_to(q);
    b.line_to(p);
    // Forward lacks q and backward lacks p, so each missing end is painted by hand in black, the
    // colour a canvas uses until set_pen is called. The contains() test keeps the write inside the
    // bitmap.
    if (forward.contains(q.x, q.y) && p != q) forward.put(q.x, q.y, toolkit::kBlack);
    if (backward.contains(p.x, p.y) && p != q) backward.put(p.x, p.y, toolkit::kBlack);
    ASSERT_EQ(forward, backward) << p.x << "," << p.y << " - " << q.x << "," << q.y;
  }
}

TEST(CanvasLines, FarOutsideEndsAreClipped) {
  Bitmap b(10, 10);
  Canvas c(b);
  c.move_to({-100000, 5});
  c.line_to({100000, 5});
  // The ends are 4,000,000,000 apart, more than a 32-bit int holds, so their difference has to be
  // formed in a wider type.
  c.move_to({3, -2000000000});
  c.line_to({3, 2000000000});
  EXPECT_TRUE(
      pixels_are(b, [](int x, int y) { return y == 5 || x == 3 ? toolkit::kBlack : kWhite; }));
}

TEST_F(CanvasTest, PolygonIsFilledThenOutlinedAndClosed) {
  // Unlike a rectangle, the polygon includes its far corner points and covers 5 x 5 pixels. The
  // side from (2, 6) back to (2, 2) is not listed; pen along x = 2 shows that the figure was
  // closed.
  const std::array<Point, 4> square{{{2, 2}, {6, 2}, {6, 6}, {2, 6}}};
  canvas.polygon(square);
  EXPECT_TRUE(pixels_are(bitmap, [](int x, int y) {
    if (x < 2 || x > 6 || y < 2 || y > 6) return kWhite;
    return x == 2 || x == 6 || y == 2 || y == 6 ? kPen : kBrush;
  }));
}

TEST_F(CanvasTest, PolygonOfTwoPointsIsALineThereAndBack) {
  // The way out draws x 1 to 4 and the way back x 5 to 2, so together they cover both ends.
  const std::array<Point, 2> pts{{{1, 1}, {5, 1}}};
  canvas.polygon(pts);
  EXPECT_TRUE(
      pixels_are(bitmap, [](int x, int y) { return y == 1 && x >= 1 && x <= 5 ? kPen : kWhite; }));
}

TEST(CanvasPolygon, AlternateRuleLeavesTheStarsCentreEmpty) {
  Bitmap b(50, 50);
  Canvas c(b);
  c.set_pen(kPen);
  c.set_brush(kBrush);
  // A pentagram: every second point of a regular pentagon of radius 20.
  const std::array<Point, 5> star{{{25, 5}, {37, 41}, {6, 19}, {44, 19}, {13, 41}}};
  c.polygon(star);
  EXPECT_EQ(b.pixel(25, 25), kWhite);
  EXPECT_EQ(b.pixel(25, 12), kBrush);
  EXPECT_EQ(b.pixel(14, 20), kBrush);
  EXPECT_EQ(b.pixel(1, 1), kWhite);
}

// The brush never reaches outside the outline: every brush pixel has pen or
// brush on both sides along its row.
TEST(CanvasPolygon, FillStaysWithinTheOutline) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> coord(0, 29);
  Bitmap b(30, 30);
  Canvas c(b);
  c.set_pen(kPen);
  c.set_brush(kBrush);
  for (int n = 0; n < 300; ++n) {
    b.fill(kWhite);
    const std::array<Point, 3> tri{
        {{coord(rng), coord(rng)}, {coord(rng), coord(rng)}, {coord(rng), coord(rng)}}};
    c.polygon(tri);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x) {
        if (b.pixel(x, y) != kBrush) continue;
        // The range test comes first so that the neighbours are read only inside the bitmap. A
        // brush pixel in column 0 or 29 fails outright, since no outline could stand beyond it.
        ASSERT_TRUE(x > 0 && x < 29 && b.pixel(x - 1, y) != kWhite && b.pixel(x + 1, y) != kWhite)
            << "triangle " << n << " pixel " << x << "," << y;
      }
  }
}

TEST_F(CanvasTest, WidePensThickenLinesAndOutlines) {
  canvas.set_pen(kPen, 3);
  // A one-pixel line would cover x 2 to 7 on row 4. Width 3 adds one pixel on each side, also at
  // the ends, giving x 1 to 8 and y 3 to 5.
  canvas.move_to({2, 4});
  canvas.line_to({8, 4});
  EXPECT_TRUE(pixels_are(
      bitmap, [](int x, int y) { return x >= 1 && x <= 8 && y >= 3 && y <= 5 ? kPen : kWhite; }));

  bitmap.fill(kWhite);
  // A rectangle's wide outline grows inwards only: the box still covers x 1 to 8 and y 1 to 7,
  // with brush left at x 3 to 6 and y 3 to 5.
  canvas.set_pen(kPen, 2);
  canvas.rectangle(1, 1, 9, 8);
  EXPECT_TRUE(pixels_are(bitmap, [](int x, int y) {
    if (x < 1 || x >= 9 || y < 1 || y >= 8) return kWhite;
    return x >= 3 && x < 7 && y >= 3 && y < 6 ? kBrush : kPen;
  }));
}

TEST(CanvasClipping, ShapesFarOutsideTouchNothing) {
  Bitmap b(8, 8);
  Canvas c(b);
  c.set_pen(kPen);
  c.set_brush(toolkit::kBlack);
  c.rectangle(-1000000, -1000000, -10, -10);
  c.ellipse(20, 20, 1000000, 1000000);
  const std::array<Point, 3> far{{{-5000, -5000}, {-4000, -5000}, {-4500, -4000}}};
  c.polygon(far);
  EXPECT_TRUE(pixels_are(b, [](int, int) { return kWhite; }));
  // A huge box covering the bitmap draws only its inside.
  c.rectangle(-1000000, -1000000, 1000000, 1000000);
  EXPECT_TRUE(pixels_are(b, [](int, int) { return toolkit::kBlack; }));
}

// Boxes near the int range need products beyond 64 bits to place the ends.
TEST(CanvasClipping, HugeEllipsesKeepExactEnds) {
  // A box four rows high and w wide: row 0 reaches |2(x - x1) + 1 - w| <= U with
  // U the largest integer where (4U)^2 <= 7 w^2.
  for (const std::int64_t w :
       {std::int64_t{100001}, std::int64_t{1} << 24, std::int64_t{2147483000}}) {
    // Row 0 has its centre 3/4 of the half height from the middle, which leaves 1 - 9/16 = 7/16
    // for the square of the horizontal part; hence the 7 and the 16. The double gives only an
    // estimate, and the two loops then move it to the exact integer.
    std::int64_t u = static_cast<std::int64_t>(static_cast<double>(w) * std::sqrt(7.0) / 4);
    while (16 * static_cast<long double>(u + 1) * (u + 1) <= 7 * static_cast<long double>(w) * w)
      ++u;
    while (16 * static_cast<long double>(u) * u > 7 * static_cast<long double>(w) * w) --u;
    // Columns left of the first drawn one, counted from x1. For w = 100001, u is 66144 and left is
    // 33857 / 2 = 16928.
    const std::int64_t left = (w - 1 - u + 1) / 2;  // ceil, both non-negative
    // Shifts the box so that its first drawn pixel in row 0 falls on x = 4, in view of the 8-pixel
    // bitmap. An error of one pixel in that end then changes column 3 or 4.
    const int x1 = static_cast<int>(4 - left);
    Bitmap b(8, 1);
    Canvas c(b);
    c.set_pen(kPen);
    // Same colour as the pen, so only the extent of the row is tested.
    c.set_brush(kPen);
    c.ellipse(x1, 0, static_cast<int>(x1 + w), 4);
    EXPECT_TRUE(pixels_are(b, [](int x, int) { return x < 4 ? kWhite : kPen; })) << "w = " << w;
  }
}

}  // namespace
}  // namespace display
