#include <gtest/gtest.h>

#include <vector>

#include "Scripts/Utilities/WeightedPick.h"
#include "engine/core/Random.h"

namespace {

using Utilities::WeightedPick;

// Every roll tried one by one: the reference the quick count must agree with.
std::vector<double> CountEveryRoll(const std::vector<int>& weights) {
  std::vector<double> chances(weights.size(), 0.0);
  const long long rolls = std::max<long long>(WeightedPick::Total(weights), 1);
  for (long long r = 0; r < rolls; ++r) {
    const long index = WeightedPick::IndexForRoll(weights, r);
    if (index >= 0) chances[static_cast<size_t>(index)] += 1.0 / static_cast<double>(rolls);
  }
  return chances;
}

TEST(WeightedPick, ChancesFollowThePickRule) {
  struct Case {
    std::vector<int> weights;
    std::vector<double> chances;
  };
  const std::vector<Case> cases = {
      {{5, 5}, {0.6, 0.4}},             // the first entry wins one roll more, the last one less
      {{3, 4, 3}, {0.4, 0.4, 0.2}},     // a middle entry wins exactly its weight
      {{1, 1, 1}, {2.0 / 3, 1.0 / 3, 0}},
      {{0, 4}, {0.25, 0.75}},           // roll 0 lands on the first entry even at weight 0
      {{80, 18, 2}, {0.81, 0.18, 0.01}},
      {{7}, {1.0}},
      {{0, 0}, {1.0, 0}},               // nothing to roll: the draw rolls 0
      {{}, {}},
  };
  for (const Case& c : cases) {
    const std::vector<double> chances = WeightedPick::Chances(c.weights);
    ASSERT_EQ(chances.size(), c.chances.size());
    for (size_t i = 0; i < chances.size(); ++i) EXPECT_NEAR(chances[i], c.chances[i], 1e-12) << "entry " << i;
  }
}

TEST(WeightedPick, QuickCountAgreesWithTryingEveryRoll) {
  engine::Random::Seed(5);
  for (int round = 0; round < 200; ++round) {
    std::vector<int> weights(static_cast<size_t>(engine::Random::Range(1, 7)));
    // Some zero and some negative weights too (data the checker would refuse).
    for (int& w : weights) w = engine::Random::Range(-2, 40);
    const std::vector<double> quick = WeightedPick::Chances(weights);
    const std::vector<double> slow = CountEveryRoll(weights);
    for (size_t i = 0; i < weights.size(); ++i) EXPECT_NEAR(quick[i], slow[i], 1e-12) << "round " << round;
  }
}

TEST(WeightedPick, RollsWalkTheEntriesInOrder) {
  std::vector<long long> steps;
  EXPECT_EQ(WeightedPick::IndexForRoll({2, 3, 5}, 6, [&steps](long long r) { steps.push_back(r); }), 2);
  EXPECT_EQ(steps, (std::vector<long long>{4, 1, -4}));
  EXPECT_EQ(WeightedPick::IndexForRoll({}, 0), -1);
  EXPECT_EQ(WeightedPick::IndexForRoll({1, 1}, 5), -1);  // past the total: no entry
}

}  // namespace
