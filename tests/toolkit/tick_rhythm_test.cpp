// The timer rhythm both hosts arm their wake-ups by: due times, left-out ticks, late ticks.
#include "toolkit/tick_rhythm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using toolkit::TickRhythm;

// One call on the rhythm: arm at `at` (expecting the due time), fire at `at`,
// or leave out `at` ticks.
struct Step {
  enum { Arm, Fire, Skip } what;
  std::int64_t at;
  // Only Arm steps read this; Fire and Skip leave it at zero.
  std::int64_t due = 0;
};

struct RhythmCase {
  // Becomes the test's name suffix, so it must be unique and made of letters, digits or
  // underscores.
  std::string name;
  std::vector<Step> steps;  // on a rhythm of 100 started at 1000
};

class Rhythm : public ::testing::TestWithParam<RhythmCase> {};

// One rhythm lives through all steps of a case, so each expected due time depends on the steps
// before it. Fire and Skip assert nothing themselves; the next Arm shows their effect.
TEST_P(Rhythm, ArmsEachTickWhenTheRhythmSays) {
  TickRhythm rhythm(1000, 100);
  int n = 0;
  for (const Step& step : GetParam().steps) {
    ++n;
    switch (step.what) {
      case Step::Arm:
        EXPECT_EQ(rhythm.arm(step.at), step.due) << "step " << n;
        EXPECT_EQ(rhythm.due(), step.due) << "step " << n;
        break;
      case Step::Fire:
        rhythm.fire(step.at);
        break;
      case Step::Skip:
        rhythm.skip(static_cast<int>(step.at));
        break;
    }
  }
}

constexpr auto A = Step::Arm;
constexpr auto F = Step::Fire;
constexpr auto S = Step::Skip;

// Due times lie on a grid counted from the last tick's due time, or from the start. With three
// ticks left out, arming at 1000 gives 1000 + (3 + 1) * 100 = 1400. A tick due at 1100 but fired
// at 1190 still leads to 1200; fired at 1250, over 100 late, it moves the grid, giving 1350. The
// result must be later than the arming time: at 1300 exactly, the next is 1400.
INSTANTIATE_TEST_SUITE_P(
    Ticks, Rhythm,
    ::testing::Values(
        RhythmCase{"OnTimeTicksKeepTheRhythm",
                   {{A, 1000, 1100}, {F, 1100}, {A, 1101, 1200}, {F, 1203}, {A, 1210, 1300}}},
        RhythmCase{"ALittleLateTickKeepsTheRhythm", {{A, 1000, 1100}, {F, 1190}, {A, 1195, 1200}}},
        RhythmCase{"ATickMoreThanAnIntervalLateStartsItAnew",
                   {{A, 1000, 1100}, {F, 1250}, {A, 1251, 1350}, {F, 1350}, {A, 1350, 1450}}},
        RhythmCase{"AnEarlyTickCountsAsDue", {{A, 1000, 1100}, {F, 1095}, {A, 1096, 1200}}},
        RhythmCase{"LeftOutTicksAreNotArmedAndTheRhythmStays",
                   {{A, 1000, 1100}, {S, 3}, {A, 1000, 1400}, {F, 1400}, {A, 1400, 1500}}},
        RhythmCase{"SkippingFromInsideATickCountsFromIt",
                   {{A, 1000, 1100}, {F, 1100}, {S, 2}, {A, 1105, 1400}}},
        RhythmCase{"ALaterCountReplacesTheFirst",
                   {{A, 1000, 1100}, {S, 5}, {A, 1000, 1600}, {S, 1}, {A, 1010, 1200}}},
        RhythmCase{"WakingTakesTheNextTickOfTheRhythmNotOneFromNow",
                   {{S, 9}, {A, 1000, 2000}, {S, 0}, {A, 1250, 1300}}},
        RhythmCase{"TicksPassedWhileATickRanStayOut",
                   {{A, 1000, 1100}, {F, 1100}, {A, 1330, 1400}}},
        RhythmCase{"ALeftOutTickThatPassedIsNotCaughtUp",
                   {{S, 2}, {A, 1000, 1300}, {S, 0}, {A, 1300, 1400}}}),
    [](const auto& info) { return info.param.name; });

TEST(RhythmEdges, AZeroIntervalTicksAtTheSmallestStepInsteadOfDividingByZero) {
  TickRhythm rhythm(0, 0);
  // The interval counts as 1 here, so the first due time is 0 + 1.
  EXPECT_EQ(rhythm.arm(0), 1);
  // A negative count is held as zero.
  rhythm.skip(-3);
  EXPECT_EQ(rhythm.skipping(), 0);
}

}  // namespace
