// The linear congruential random source: exact sequences and the reseed property.
#include "runtime/random_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace runtime {
namespace {

struct Step {
  std::uint32_t state;
  std::uint32_t value;
};

TEST(RandomSource, FollowsKnownSequences) {
  struct Case {
    std::uint32_t seed, n;
    std::vector<Step> steps;
  };
  // Worked out independently: s' = s * 134775813 + 1 mod 2^32, value = (n * s') >> 32.
  const Case cases[] = {
      {0, 30, {{1, 0}, {134775814, 0}, {3698175007u, 25}}},
      {86399999, 30, {{3106359292u, 21}, {4274149357u, 29}, {1451879330u, 10}}},
      {12345, 1000, {{1655067934u, 385}, {1242767767u, 289}, {342459380u, 79}}},
      // Largest n and a state that wraps: the result stays below n.
      {0xFFFFFFFFu, 0xFFFFFFFFu, {{4160191484u, 4160191483u}, {866343917u, 866343916u}}},
  };
  for (const Case& c : cases) {
    RandomSource random;
    random.reseed(c.seed);
    EXPECT_EQ(random.state(), c.seed);
    for (const Step& step : c.steps) {
      EXPECT_EQ(random.draw(c.n), step.value) << "seed " << c.seed;
      EXPECT_EQ(random.state(), step.state) << "seed " << c.seed;
    }
  }
}

TEST(RandomSource, SameReseedMakesDrawOfTenEqualDrawOfThirtyOverThree) {
  // The greeting relies on this: reseeding from the same clock reading makes
  // the second draw repeat the first one's position.
  RandomSource first;
  RandomSource second;
  for (std::uint32_t seed = 0; seed < 86'400'000u; seed += 9973u) {
    first.reseed(seed);
    second.reseed(seed);
    const std::uint32_t r = first.draw(30);
    const std::uint32_t q = second.draw(10);
    ASSERT_LT(r, 30u);
    ASSERT_EQ(q, r / 3) << "seed " << seed;
  }
}

TEST(RandomSource, DrawsCoverTheRangeEvenly) {
  RandomSource random;
  random.reseed(4242);
  int counts[30] = {};
  for (int i = 0; i < 30000; ++i) ++counts[random.draw(30)];
  for (int v = 0; v < 30; ++v) {
    EXPECT_GT(counts[v], 850) << v;
    EXPECT_LT(counts[v], 1150) << v;
  }
}

}  // namespace
}  // namespace runtime
