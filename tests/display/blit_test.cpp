// Block copy and combine: clipping against both bitmaps, and the AND rule two ways.
#include "display/blit.h"

#include <gtest/gtest.h>

#include <random>

#include "pixel_check.h"

namespace display {
namespace {

using testing_support::noise;
using testing_support::pixels_are;
using toolkit::Bitmap;
using toolkit::Rgb;

// Checks bit_blt pixel by pixel: its byte operations, its clipping and its handling of overlap.
// AND is tested both directly and as SRCERASE followed by SRCINVERT, which must give the same
// picture. Placement is checked against a slow reference that tests each coordinate, and overlap
// against a run that reads from separate copies.
TEST(BitBlt, AndCombinesEachByte) {
  struct Case {
    Rgb dial, picture, result;
  };
  // White keeps the picture, black clears it, and other values combine by bits: 160 is 10100000
  // and 200 is 11001000, which share only 10000000, or 128.
  const Case cases[] = {
      {{0, 0, 255}, {200, 200, 200}, {0, 0, 200}},
      {{255, 255, 255}, {200, 100, 50}, {200, 100, 50}},
      {{0, 0, 0}, {200, 100, 50}, {0, 0, 0}},
      {{160, 160, 160}, {200, 200, 200}, {128, 128, 128}},
  };
  for (const Case& c : cases) {
    Bitmap src(1, 1, c.dial), and_dst(1, 1, c.picture), pair_dst(1, 1, c.picture);
    bit_blt(and_dst, 0, 0, 1, 1, src, 0, 0, RasterOp::SRCAND);
    // Erase leaves s & ~d, and inverting with s then gives s & d. For 160 and 200 that is 32, then
    // 160 ^ 32 = 128. The order matters, since the second step needs the first one's result.
    bit_blt(pair_dst, 0, 0, 1, 1, src, 0, 0, RasterOp::SRCERASE);
    bit_blt(pair_dst, 0, 0, 1, 1, src, 0, 0, RasterOp::SRCINVERT);
    EXPECT_EQ(and_dst.pixel(0, 0), c.result);
    EXPECT_EQ(pair_dst.pixel(0, 0), c.result);
  }
}

// A reference with checked access for every operation and placement,
// including blocks hanging off any edge of either bitmap.
TEST(BitBlt, MatchesACheckedReferenceWhereverTheBlockLies) {
  const Bitmap src = noise(9, 7, 1);
  const Bitmap start = noise(11, 8, 2);
  const RasterOp ops[] = {RasterOp::SRCCOPY, RasterOp::SRCAND, RasterOp::SRCERASE,
                          RasterOp::SRCINVERT};
  for (RasterOp op : ops)
    for (int dx = -12; dx <= 12; dx += 3)
      for (int sy = -8; sy <= 8; sy += 4)
        for (int size = 0; size <= 12; size += 4) {
          // dx and sy vary while dy and sx stay fixed, so clipping by the destination and by the
          // source are both met, alone and together.
          const int dy = 2, sx = 1;
          Bitmap got = start;
          // The height is size - 1, so size 0 also passes a height of -1, which must draw nothing.
          bit_blt(got, dx, dy, size, size - 1, src, sx, sy, op);
          Bitmap want = start;
          for (int j = 0; j < size - 1; ++j)
            for (int i = 0; i < size; ++i) {
              // A pixel outside either bitmap is skipped without shifting the others, so clipping
              // one side must move the start on the other side as well.
              if (!src.contains(sx + i, sy + j) || !want.contains(dx + i, dy + j)) continue;
              const Rgb s = src.pixel(sx + i, sy + j), d = want.pixel(dx + i, dy + j);
              auto f = [op](std::uint8_t sv, std::uint8_t dv) -> std::uint8_t {
                switch (op) {
                  case RasterOp::SRCCOPY:
                    return sv;
                  case RasterOp::SRCAND:
                    return sv & dv;
                  case RasterOp::SRCERASE:
                    // ~dv is a negative int after promotion; the AND with sv brings it back into 0
                    // to 255.
                    return sv & ~dv;
                  case RasterOp::SRCINVERT:
                    return sv ^ dv;
                }
                return 0;
              };
              want.set_pixel(dx + i, dy + j, {f(s.r, d.r), f(s.g, d.g), f(s.b, d.b)});
            }
          ASSERT_EQ(got, want) << "op " << static_cast<int>(op) << " dx " << dx << " sy " << sy
                               << " size " << size;
        }
}

TEST(BitBlt, EraseThenInvertEqualsAnd) {
  const Bitmap src = noise(47, 47, 3);
  Bitmap by_and = noise(99, 125, 4);
  Bitmap by_pair = by_and;
  bit_blt(by_and, 25, 71, 47, 47, src, 0, 0, RasterOp::SRCAND);
  bit_blt(by_pair, 25, 71, 47, 47, src, 0, 0, RasterOp::SRCERASE);
  bit_blt(by_pair, 25, 71, 47, 47, src, 0, 0, RasterOp::SRCINVERT);
  EXPECT_EQ(by_and, by_pair);
}

TEST(BitBlt, OverlappingBlocksOfOneBitmapActAsIfCopiedFirst) {
  const Bitmap start = noise(10, 10, 5);
  for (RasterOp op : {RasterOp::SRCCOPY, RasterOp::SRCAND, RasterOp::SRCINVERT})
    for (int d : {-2, 2}) {
      Bitmap got = start;
      bit_blt(got, 2 + d, 3, 6, 5, got, 2, 3, op);  // along the rows
      bit_blt(got, 1, 2 + d, 7, 6, got, 1, 2, op);  // across the rows
      Bitmap want = start;
      const Bitmap copy1 = want;
      bit_blt(want, 2 + d, 3, 6, 5, copy1, 2, 3, op);
      // Taken after the first copy, because the second call on got also reads the changed bitmap.
      const Bitmap copy2 = want;
      bit_blt(want, 1, 2 + d, 7, 6, copy2, 1, 2, op);
      EXPECT_EQ(got, want) << static_cast<int>(op) << " " << d;
    }
}

// An empty source must leave the target white, and an empty target must accept the call without a
// pixel being touched.
TEST(BitBlt, EmptyBitmapsAreHarmless) {
  Bitmap empty;
  Bitmap b(4, 4);
  bit_blt(b, 0, 0, 4, 4, empty, 0, 0, RasterOp::SRCCOPY);
  bit_blt(empty, 0, 0, 4, 4, b, 0, 0, RasterOp::SRCAND);
  EXPECT_TRUE(pixels_are(b, [](int, int) { return toolkit::kWhite; }));
}

}  // namespace
}  // namespace display
