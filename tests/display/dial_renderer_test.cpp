// The dial drawing steps on the store, and when a redraw may be skipped.
#include "display/dial_renderer.h"

#include <gtest/gtest.h>

#include "pixel_check.h"

namespace display {
namespace {

using toolkit::Bitmap;
using toolkit::kBlack;
using toolkit::kWhite;
using toolkit::Point;
using toolkit::Rgb;
using toolkit::SystemColors;

constexpr SystemColors kSystem{{255, 255, 255}, {240, 240, 240}, {160, 160, 160}};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kRed{255, 0, 0};

class DialRendererTest : public ::testing::Test {
 protected:
  Bitmap store{48, 48};
  DialRenderer renderer;
  HandColors black;  // no stored settings: all three 0
};

TEST_F(DialRendererTest, HandsStandAsListedAt101045) {
  renderer.draw(store, black, kSystem, {10, 10, 45});
  // Outline corners of both hands and the second hand are black.
  for (Point p :
       {Point{27, 26}, Point{24, 25}, Point{14, 18}, Point{24, 23}, Point{20, 26}, Point{40, 15}})
    EXPECT_EQ(store.pixel(p.x, p.y), kBlack) << p.x << "," << p.y;
  // The second hand runs from the centre to (4, 24), its end point undrawn.
  for (int x = 5; x <= 24; ++x) EXPECT_EQ(store.pixel(x, 24), kBlack) << x;
  EXPECT_EQ(store.pixel(4, 24), kWhite);
  // The frame's top and left lines are in the button-face colour.
  EXPECT_EQ(store.pixel(0, 0), kSystem.button_face);
  EXPECT_EQ(store.pixel(45, 0), kSystem.button_face);
  EXPECT_EQ(store.pixel(0, 45), kSystem.button_face);
  EXPECT_EQ(store.pixel(1, 1), kWhite);
}

TEST_F(DialRendererTest, ClockwiseHalvesAreBlueAndShadow) {
  // At 3:00 the hour hand points right; its clockwise half lies below the centre line.
  Bitmap big(300, 300);
  renderer.draw(big, black, kSystem, {3, 0, 0});
  // Hour hand 3:00 on 300x300: tip (225, 150), sides (150, 138) and (150, 162).
  EXPECT_EQ(big.pixel(170, 155), kBlue);
  EXPECT_EQ(big.pixel(170, 145), kSystem.window);
  EXPECT_EQ(big.pixel(170, 150), kBlack);  // the tail-to-tip line of the second polygon
  // Minute hand at 0: points up; its clockwise half is right of the centre line.
  EXPECT_EQ(big.pixel(153, 100), kSystem.button_shadow);
  EXPECT_EQ(big.pixel(147, 100), kSystem.window);
}

TEST_F(DialRendererTest, HandColoursComeFromTheirOwnValues) {
  const HandColors colours{toolkit::rgb_value(0, 255, 0), toolkit::rgb_value(255, 0, 255),
                           toolkit::rgb_value(255, 0, 0)};
  renderer.draw(store, colours, kSystem, {10, 10, 45});
  EXPECT_EQ(store.pixel(14, 18), (Rgb{0, 255, 0}));    // hour tip
  EXPECT_EQ(store.pixel(40, 15), (Rgb{255, 0, 255}));  // minute tip
  EXPECT_EQ(store.pixel(10, 24), kRed);                // second hand
}

// A value naming a system colour (top bit or top byte set, the index in the
// low byte) takes that colour's current value, as it is written back.
TEST_F(DialRendererTest, HandColoursNamingSystemColoursTakeTheirCurrentValues) {
  constexpr SystemColors kScheme{{7, 8, 9}, {1, 2, 3}, {40, 50, 60}, {90, 91, 92}};
  const HandColors colours{0xFF000010, 0x8000000F, 0x80000014};
  renderer.draw(store, colours, kScheme, {10, 10, 45});
  EXPECT_EQ(store.pixel(14, 18), kScheme.button_shadow);     // hour tip
  EXPECT_EQ(store.pixel(40, 15), kScheme.button_face);       // minute tip
  EXPECT_EQ(store.pixel(10, 24), kScheme.button_highlight);  // second hand
}

TEST_F(DialRendererTest, WhiteOutlineVanishesOnWhite) {
  const HandColors white_hour{toolkit::rgb_value(255, 255, 255), 0, 0};
  renderer.draw(store, white_hour, kSystem, {10, 10, 45});
  EXPECT_EQ(store.pixel(14, 18), kWhite);
}

TEST_F(DialRendererTest, OnlyTheTopLeftBlockOfTheStoreIsWritten) {
  store.fill(kRed);
  renderer.draw(store, black, kSystem, {10, 10, 45});
  for (int i = 0; i < 48; ++i) {
    for (int edge : {46, 47}) {
      EXPECT_EQ(store.pixel(edge, i), kRed);
      EXPECT_EQ(store.pixel(i, edge), kRed);
    }
  }
  EXPECT_EQ(store.pixel(45, 45), kWhite);
  EXPECT_EQ(store.pixel(45, 1), kWhite);
}

TEST_F(DialRendererTest, TicksAreInvisibleUpTo100AndDrawnAt300) {
  Bitmap mid(100, 100);
  renderer.draw(mid, black, kSystem, {0, 0, 30});
  // Two-pixel boxes are all white outline: no black outside the hands.
  EXPECT_EQ(mid.pixel(50, 5), kWhite);
  EXPECT_EQ(mid.pixel(95, 50), kWhite);

  Bitmap big(300, 300);
  renderer.draw(big, black, kSystem, {0, 0, 30});
  // Tick 15 (an hour mark) centred on (285, 150): an 8 x 8 box, white rim, black inside.
  EXPECT_EQ(big.pixel(285, 150), kBlack);
  EXPECT_EQ(big.pixel(282, 147), kBlack);
  EXPECT_EQ(big.pixel(281, 150), kWhite);
  EXPECT_EQ(big.pixel(280, 150), kWhite);
  // Tick 16, an ellipse of half size 3.
  const Point c16 = DialGeometry(300, 300).ray(16, 0.9);
  EXPECT_EQ(big.pixel(c16.x, c16.y), kBlack);
}

TEST_F(DialRendererTest, TinyAndOddStoresDrawWithoutFault) {
  for (auto [w, h] : {std::pair{0, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 2}, {60, 40}, {47, 49}}) {
    Bitmap b(w, h, kRed);
    renderer.draw(b, black, kSystem, {21, 45, 30});
    if (w > 2 && h > 2) {
      EXPECT_EQ(b.pixel(0, 0), kSystem.button_face) << w << "x" << h;
    } else {
      EXPECT_EQ(b, Bitmap(w, h, kRed)) << w << "x" << h;
    }
  }
}

TEST_F(DialRendererTest, RedrawSkipsOnlyWhenNothingWouldChange) {
  const DialTime t{10, 10, 45};
  EXPECT_TRUE(renderer.redraw(store, black, kSystem, t));
  EXPECT_FALSE(renderer.redraw(store, black, kSystem, t));

  const Bitmap drawn = store;
  EXPECT_TRUE(renderer.redraw(store, black, kSystem, {10, 10, 46}));
  EXPECT_TRUE(renderer.redraw(store, black, kSystem, t));
  EXPECT_EQ(store, drawn);

  HandColors red_second = black;
  red_second.second = toolkit::rgb_value(255, 0, 0);
  EXPECT_TRUE(renderer.redraw(store, red_second, kSystem, t));
  EXPECT_TRUE(renderer.redraw(store, black, kSystem, t));

  SystemColors other = kSystem;
  other.button_shadow = {128, 128, 128};
  EXPECT_TRUE(renderer.redraw(store, black, other, t));
  EXPECT_TRUE(renderer.redraw(store, black, kSystem, t));

  // A fresh store, or one wiped since, is drawn again.
  Bitmap fresh(48, 48);
  EXPECT_TRUE(renderer.redraw(fresh, black, kSystem, t));
  EXPECT_EQ(fresh, drawn);
  store.fill(kWhite);
  EXPECT_TRUE(renderer.redraw(store, black, kSystem, t));
  EXPECT_EQ(store, drawn);
  store.reset(48, 48);
  EXPECT_TRUE(renderer.redraw(store, black, kSystem, t));
  EXPECT_EQ(store, drawn);

  // Another size: drawn at that size.
  Bitmap wide(60, 48);
  EXPECT_TRUE(renderer.redraw(wide, black, kSystem, t));
  EXPECT_FALSE(renderer.redraw(wide, black, kSystem, t));
}

TEST_F(DialRendererTest, MidnightAndNoonGiveTheSameDial) {
  Bitmap noon(48, 48);
  renderer.draw(store, black, kSystem, {0, 0, 0});
  renderer.draw(noon, black, kSystem, {12, 0, 0});
  EXPECT_EQ(store, noon);
}

}  // namespace
}  // namespace display
