// Dial arithmetic: hand points of listed moments, ticks, and exactness of the tables.
#include "display/dial_geometry.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace toolkit {

// Integer points of hands and ticks are checked against listed values and against results from
// pure integer arithmetic. A DialGeometry is built for a width and height; its indexes 0 to 59 run
// clockwise from the top, and a point is the centre plus a fraction of the half size, cut to whole
// pixels. Where that cut happens decides many of the expected values, so several tests pin results
// that differ by one pixel. PrintTo has to live in Point's own namespace, where GoogleTest finds
// it by argument-dependent lookup to print failures.
void PrintTo(Point p, std::ostream* os) {
  *os << "(" << p.x << ", " << p.y << ")";
}

}  // namespace toolkit

namespace display {
namespace {

using toolkit::Point;

struct MomentCase {
  int hour, minute, second;
  // Five steps an hour plus one for every full 12 minutes: 6:30 gives 30 + 2 = 32, and 21:45 gives
  // 9 x 5 + 3 = 48.
  int hour_index;
  std::optional<HandPolygon> hour_hand;  // tail, ccw side, tip, cw side
  Point hour_tip;
  // Empty where only the tip is listed; the tail and side points then go unchecked.
  std::optional<HandPolygon> minute_hand;
  Point minute_tip;
  Point second_tip;
};

const HandPolygon kHourAtZero{{24, 28}, {23, 24}, {24, 12}, {25, 24}};
const HandPolygon kMinuteAtZero{{24, 28}, {23, 24}, {24, 5}, {25, 24}};

const MomentCase kMoments[] = {
    {0, 0, 0, 0, kHourAtZero, {24, 12}, kMinuteAtZero, {24, 5}, {24, 4}},
    {12, 0, 0, 0, kHourAtZero, {24, 12}, kMinuteAtZero, {24, 5}, {24, 4}},
    {3,
     0,
     0,
     15,
     HandPolygon{{20, 24}, {24, 23}, {36, 24}, {24, 25}},
     {36, 24},
     kMinuteAtZero,
     {24, 5},
     {24, 4}},
    {10,
     10,
     45,
     50,
     HandPolygon{{27, 26}, {24, 25}, {14, 18}, {24, 23}},
     {14, 18},
     HandPolygon{{20, 26}, {24, 23}, {40, 15}, {24, 25}},
     {40, 15},
     {4, 24}},
    {6, 30, 15, 32, std::nullopt, {22, 35}, std::nullopt, {24, 43}, {43, 24}},
    {21, 45, 30, 48, std::nullopt, {13, 21}, std::nullopt, {5, 24}, {24, 43}},
    {16, 59, 59, 24, std::nullopt, {31, 33}, std::nullopt, {22, 5}, {21, 4}},
};

TEST(DialGeometry, HandPointsOfListedMomentsOn48x48) {
  const DialGeometry g(48, 48);
  for (const MomentCase& c : kMoments) {
    SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute << ":" << c.second);
    const DialHands d = g.hands(c.hour, c.minute, c.second);
    EXPECT_EQ(d.hour_index, c.hour_index);
    EXPECT_EQ(d.hour.tip, c.hour_tip);
    EXPECT_EQ(d.minute.tip, c.minute_tip);
    EXPECT_EQ(d.second_tip, c.second_tip);
    EXPECT_EQ(d.centre, (Point{24, 24}));
    if (c.hour_hand) {
      EXPECT_EQ(d.hour.tail, c.hour_hand->tail);
      EXPECT_EQ(d.hour.ccw, c.hour_hand->ccw);
      EXPECT_EQ(d.hour.cw, c.hour_hand->cw);
    }
    if (c.minute_hand) {
      EXPECT_EQ(d.minute.tail, c.minute_hand->tail);
      EXPECT_EQ(d.minute.ccw, c.minute_hand->ccw);
      EXPECT_EQ(d.minute.cw, c.minute_hand->cw);
    }
  }
}

TEST(DialGeometry, HourHandStepsEveryTwelveMinutes) {
  const DialGeometry g(48, 48);
  EXPECT_EQ(g.hands(4, 11, 0).hour_index, 20);
  EXPECT_EQ(g.hands(4, 12, 0).hour_index, 21);
  // 11 x 5 + 59 / 12 = 59, the highest index, so the last minutes before twelve do not run over to
  // 60.
  EXPECT_EQ(g.hands(23, 59, 0).hour_index, 59);
}

TEST(DialGeometry, SecondTipRoundsAwayFromCentreWhereRayPointDoesNot) {
  const DialGeometry g(48, 48);
  // The exact value is 24 - 0.8 x 24 = 4.8. Cutting the finished coordinate gives 4, whereas ray()
  // cuts the offset 19.2 to 19 first and gives 5.
  EXPECT_EQ(g.second_tip(0), (Point{24, 4}));
  EXPECT_EQ(g.ray(0, 0.8), (Point{24, 5}));
  EXPECT_EQ(g.second_tip(45), (Point{4, 24}));
  EXPECT_EQ(g.ray(45, 0.8), (Point{5, 24}));
  // Offsets to the right and down truncate the same either way.
  EXPECT_EQ(g.second_tip(15), g.ray(15, 0.8));
  EXPECT_EQ(g.second_tip(30), g.ray(30, 0.8));
}

TEST(DialGeometry, IndexesWrapModulo60) {
  const DialGeometry g(48, 48);
  // The % operator keeps the sign in C++, so -15 % 60 is still -15; a negative index needs 60
  // added before it can select a table entry.
  EXPECT_EQ(g.ray(-15, 0.5), g.ray(45, 0.5));
  EXPECT_EQ(g.ray(75, 0.5), g.ray(15, 0.5));
  EXPECT_EQ(g.second_tip(60), g.second_tip(0));
}

TEST(DialGeometry, TickCentresAndSizes) {
  EXPECT_EQ(DialGeometry(48, 48).ray(0, 0.9), (Point{24, 3}));
  // 0.9 x 24 = 21.6; at 42 degrees the offsets are about 14.45 and 16.05, cut to 14 right and 16
  // up.
  EXPECT_EQ(DialGeometry(48, 48).ray(7, 0.9), (Point{38, 8}));

  struct SizeCase {
    int width;
    int hour_half, minute_half;
  };
  for (const SizeCase& c : {SizeCase{48, 0, 0}, SizeCase{100, 1, 1}, SizeCase{300, 4, 3}}) {
    SCOPED_TRACE(c.width);
    const DialGeometry g(c.width, c.width);
    for (int i = 0; i < 60; ++i) {
      const TickBox t = g.tick(i);
      const Point centre = g.ray(i, 0.9);
      const int half = i % 5 == 0 ? c.hour_half : c.minute_half;
      EXPECT_EQ(t.hour_mark, i % 5 == 0);
      // The mark flag is copied from t because the line above has already checked it; this
      // comparison is about the four coordinates. A half size of 0 gives an empty box.
      EXPECT_EQ(t, (TickBox{centre.x - half, centre.y - half, centre.x + half, centre.y + half,
                            t.hour_mark}))
          << "tick " << i;
    }
  }
}

TEST(DialGeometry, TickBoxesBecomeNonEmptyAtTheStatedCentres) {
  // Hour ticks from cx = 34 on, minute ticks from cx = 50 on.
  auto width = [](const TickBox& t) { return t.x2 - t.x1; };
  // Width 66 gives cx = 33, one short of the threshold, and 68 gives 34.
  EXPECT_EQ(width(DialGeometry(66, 66).tick(0)), 0);
  EXPECT_GT(width(DialGeometry(68, 68).tick(0)), 0);
  EXPECT_EQ(width(DialGeometry(98, 98).tick(1)), 0);
  EXPECT_GT(width(DialGeometry(100, 100).tick(1)), 0);
}

TEST(DialGeometry, TablesHoldExactZerosAndHalves) {
  const DialGeometry g(48, 48);
  // Exact comparison is intended. std::sin of a double near pi returns a tiny non-zero value, so
  // entries filled straight from it would fail at index 30. The entries are already scaled by the
  // half size: sin 30 degrees x 24 = 12.
  EXPECT_EQ(g.sine(0), 0.0);
  EXPECT_EQ(g.sine(30), 0.0);
  EXPECT_EQ(g.cosine(15), 0.0);
  EXPECT_EQ(g.cosine(45), 0.0);
  EXPECT_EQ(g.sine(5), 12.0);
  EXPECT_EQ(g.cosine(10), 12.0);
  EXPECT_EQ(g.sine(25), 12.0);
  EXPECT_EQ(g.cosine(20), -12.0);
}

// Whole values in exact arithmetic must not truncate one lower for any size
// up to 2000 pixels: sin 30 degrees x cx x f is cx x f / 2.
TEST(DialGeometry, WholeProductsStayWholeUpTo2000Pixels) {
  for (int w = 2; w <= 2000; ++w) {
    const DialGeometry g(w, w);
    const int c = w / 2;
    ASSERT_EQ(g.ray(5, 0.5).x, c + c / 4) << w;
    ASSERT_EQ(g.ray(10, 0.5).y, c - c / 4) << w;
    // With c = 10 the exact offset is 0.2 x 5 = 1, so x must be 11. A product that came out a hair
    // below 1 would be cut to 0 and give 10.
    ASSERT_EQ(g.ray(25, 0.2).x, c + c / 10) << w;
    ASSERT_EQ(g.ray(55, 0.8).x, c - (4 * c) / 10) << w;
    ASSERT_EQ(g.ray(50, 0.06).y, c - (3 * c) / 100) << w;
    ASSERT_EQ(g.ray(15, 0.9).y, c) << w;
    ASSERT_EQ(g.ray(30, 0.18).x, c) << w;
    ASSERT_EQ(g.second_tip(25).x, c + (4 * c) / 10) << w;
    // The cut comes after the subtraction here, unlike ray(55, 0.8) above. For c = 24, 0.6 x 24 =
    // 14.4 gives 14, while ray() gives 24 - 9 = 15.
    ASSERT_EQ(g.second_tip(55).x, (6 * c) / 10) << w;
  }
}

TEST(DialGeometry, NonSquareStoreScalesEachAxis) {
  const DialGeometry g(60, 40);
  EXPECT_EQ(g.cx(), 30);
  EXPECT_EQ(g.cy(), 20);
  // Horizontal offsets scale with cx (0.5 x 30 = 15) and vertical ones with cy (0.5 x 20 = 10), so
  // swapping the axes would show.
  EXPECT_EQ(g.ray(15, 0.5), (Point{45, 20}));
  EXPECT_EQ(g.ray(0, 0.5), (Point{30, 10}));
}

}  // namespace
}  // namespace display
