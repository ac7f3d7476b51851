// The composite: base picture everywhere, the dial block ANDed in at (25, 71).
#include "display/compositor.h"

#include <gtest/gtest.h>

#include <random>

#include "display/blit.h"
#include "display/dial_renderer.h"
#include "pixel_check.h"

namespace display {
namespace {

using testing_support::noise;
using testing_support::pixels_are;
using toolkit::Bitmap;
using toolkit::kWhite;
using toolkit::Rgb;

// A base picture and a dial store are composed into a third bitmap, and the result is compared
// with a per-channel AND worked out here. Pixel (x, y) of the dial block takes store pixel (x -
// 24, y - 70), so the store's first row and column stay hidden. The destination starts as noise,
// which makes any pixel that compose() fails to write stand out. Its return value tells whether
// the destination changed and in which area, so in tests that call it repeatedly each result
// depends on the calls before it.
Rgb and_of(Rgb a, Rgb b) {
  return {static_cast<std::uint8_t>(a.r & b.r), static_cast<std::uint8_t>(a.g & b.g),
          static_cast<std::uint8_t>(a.b & b.b)};
}

// Both ends are included: 47 columns and 47 rows, matching columns and rows 1 to 47 of a 48 x 48
// store.
bool in_dial_block(int x, int y) {
  return x >= 25 && x <= 71 && y >= 71 && y <= 117;
}

class CompositorTest : public ::testing::Test {
 protected:
  CompositorTest() {
    DialRenderer renderer;
    renderer.draw(store, {}, {{255, 255, 255}, {240, 240, 240}, {160, 160, 160}}, {10, 10, 45});
  }
  Bitmap base = noise(99, 125, 1);
  Bitmap store{48, 48};
  Bitmap ura = noise(99, 125, 2);  // stale pixels from an earlier composite
};

TEST_F(CompositorTest, BaseEverywhereAndTheDialAndedIntoItsBlock) {
  compose(base, store, ura);
  EXPECT_TRUE(pixels_are(ura, [&](int x, int y) {
    return in_dial_block(x, y) ? and_of(base.pixel(x, y), store.pixel(x - 24, y - 70))
                               : base.pixel(x, y);
  }));
  // The dial's centre lands on the face's centre dot.
  EXPECT_EQ(ura.pixel(48, 94), and_of(base.pixel(48, 94), store.pixel(24, 24)));
}

TEST_F(CompositorTest, SameAsCopyThenEraseAndInvertPair) {
  compose(base, store, ura);
  Bitmap by_pair = noise(99, 125, 3);
  bit_blt(by_pair, 0, 0, 99, 125, base, 0, 0, RasterOp::SRCCOPY);
  // SRCERASE leaves store AND NOT destination, and SRCINVERT then XORs the store in, which yields
  // store AND destination. For a store bit of 1, a destination bit of 1 goes to 0 and back to 1,
  // while 0 goes to 1 and back to 0.
  bit_blt(by_pair, 25, 71, 47, 47, store, 1, 1, RasterOp::SRCERASE);
  bit_blt(by_pair, 25, 71, 47, 47, store, 1, 1, RasterOp::SRCINVERT);
  EXPECT_EQ(ura, by_pair);
}

TEST_F(CompositorTest, WhiteStoreLeavesTheBaseUnchanged) {
  // A new bitmap is white, and ANDing with 255 keeps every channel.
  compose(base, Bitmap(48, 48), ura);
  EXPECT_EQ(ura, base);
}

TEST_F(CompositorTest, EmptyBaseGivesWhiteWithTheHandsOnly) {
  compose(Bitmap(), store, ura);
  EXPECT_TRUE(pixels_are(ura, [&](int x, int y) {
    return in_dial_block(x, y) ? store.pixel(x - 24, y - 70) : kWhite;
  }));
}

TEST_F(CompositorTest, SmallerBaseLeavesWhiteBeyondIt) {
  const Bitmap small = noise(50, 60, 4);
  compose(small, Bitmap(48, 48), ura);
  EXPECT_TRUE(
      pixels_are(ura, [&](int x, int y) { return x < 50 && y < 60 ? small.pixel(x, y) : kWhite; }));
}

TEST_F(CompositorTest, UraKeepsItsSizeWhateverTheInputs) {
  Bitmap wide = noise(150, 150, 5);
  Bitmap huge_store = noise(200, 200, 6);
  compose(wide, huge_store, ura);
  EXPECT_EQ(ura.width(), 99);
  EXPECT_EQ(ura.height(), 125);
  // The larger store is not cut to 47 x 47: the block runs on to the destination's last pixel,
  // read from store (98 - 24, 124 - 70).
  EXPECT_EQ(ura.pixel(98, 124), and_of(wide.pixel(98, 124), huge_store.pixel(74, 54)));
  Bitmap tiny_ura(10, 10);
  // Too small to reach the block at (25, 71), so only base pixels arrive.
  EXPECT_TRUE(compose(wide, store, tiny_ura));
  EXPECT_EQ(tiny_ura.width(), 10);
  Bitmap empty_ura;
  EXPECT_FALSE(compose(wide, store, empty_ura));
}

TEST_F(CompositorTest, ReportsWhetherAnyPixelChanged) {
  EXPECT_TRUE(compose(base, store, ura));
  EXPECT_FALSE(compose(base, store, ura));

  // One changed byte of the store, inside the block: only the block needs
  // showing again, and only its rows that changed.
  store.set_pixel(30, 30, {1, 2, 3});
  const Change one = compose(base, store, ura);
  EXPECT_TRUE(one);
  // Store row 30 lands on row 30 + 70 = 100. The area spans the block's full width, not just the
  // changed pixel.
  EXPECT_EQ(one.area, (toolkit::Rect{25, 100, 47, 1}));
  EXPECT_FALSE(compose(base, store, ura));

  // Outside the block: the store's first row never shows.
  store.set_pixel(10, 0, {1, 2, 3});
  EXPECT_FALSE(compose(base, store, ura));

  base.set_pixel(0, 0, {9, 9, 9});
  EXPECT_EQ(compose(base, store, ura).area, (toolkit::Rect{0, 0, 99, 1}));
  // Here the destination itself is altered, so the result must depend on what ura holds and not
  // only on whether the inputs changed.
  ura.set_pixel(98, 124, {9, 9, 9});
  EXPECT_EQ(compose(base, store, ura).area, (toolkit::Rect{0, 124, 99, 1}));
  EXPECT_TRUE(compose(Bitmap(), store, ura));
  EXPECT_FALSE(compose(Bitmap(), store, ura));
}

}  // namespace
}  // namespace display
