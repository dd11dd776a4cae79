/*
 * Pins the exact arithmetic of the weighted draw, not just its rough frequencies. The draw takes a
 * random r from 0 to the weight total minus one, subtracts the weights in list order and returns
 * the first key that brings r to zero or below. Because the generator can be seeded, the tests
 * read r first, seed again and let the draw use that same r. They cover every r of some small
 * tables, lists with one entry or none, and the logged steps for enum keys.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/GameManager/GameManagerController.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"

namespace GameManagerTests {
namespace {

using GameManager::GameManagerController;
using Chances = std::vector<std::pair<std::string, int>>;

// Which key each starting r in 0 .. total - 1 leads to. The generator is
// replayed: a seed gives r, the same seed again gives the draw made with that r.
std::map<int, std::string> OutcomeOfEveryR(const Chances& chances) {
  int total = 0;
  for (const auto& c : chances) total += c.second;
  std::map<int, std::string> outcome;
  // Seeds are tried until each r has turned up. The cap of 5000 ends the search if some r never
  // appears, and the caller's size check then fails.
  for (std::uint64_t seed = 1; seed < 5000 && static_cast<int>(outcome.size()) < total; ++seed) {
    engine::Random::Seed(seed);
    const int r = engine::Random::Range(0, total);
    engine::Random::Seed(seed);
    outcome[r] = GameManagerController::GetRandomBasedOnChance(chances);
  }
  return outcome;
}

// With weights 5 and 5, r = 5 leaves 0 after the first subtraction and still picks "a", so "a"
// owns r = 0 to 5 and "b" just 6 to 9. With three weights of 1, the largest r is 2, which stops at
// "b"; "c" is unreachable.
TEST(WeightedDraw, FirstEntryGetsOneOutcomeMoreAndTheLastOneLess) {
  struct Case {
    Chances chances;
    std::vector<std::string> expectedByR;
  };
  const std::vector<Case> cases = {
      {{{"a", 5}, {"b", 5}}, {"a", "a", "a", "a", "a", "a", "b", "b", "b", "b"}},
      {{{"a", 3}, {"b", 4}, {"c", 3}}, {"a", "a", "a", "a", "b", "b", "b", "b", "c", "c"}},
      {{{"a", 1}, {"b", 1}, {"c", 1}}, {"a", "a", "b"}},
      {{{"a", 0}, {"b", 4}}, {"a", "b", "b", "b"}},  // r = 0 lands on the first entry even at weight 0
  };
  for (const Case& c : cases) {
    const std::map<int, std::string> outcome = OutcomeOfEveryR(c.chances);
    // Must hold before the loop below, which uses r as an index into expectedByR.
    ASSERT_EQ(outcome.size(), c.expectedByR.size());
    for (const auto& [r, key] : outcome) EXPECT_EQ(key, c.expectedByR[static_cast<size_t>(r)]) << "r = " << r;
  }
}

TEST(WeightedDraw, SingleAndEmptyLists) {
  EXPECT_EQ(GameManagerController::GetRandomBasedOnChance(Chances{{"only", 0}}), "only");
  EXPECT_EQ(GameManagerController::GetRandomBasedOnChance(Chances{{"only", 9}}), "only");
  try {
    GameManagerController::GetRandomBasedOnChance(Chances{});
    ADD_FAILURE() << "no error for an empty list";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "No valid chance found.");
  }
}

TEST(WeightedDraw, WorksForEnumKeysAndLogsEachStep) {
  using GameManager::ChestType;
  const std::vector<std::pair<ChestType, int>> chances{{ChestType::Common, 2}, {ChestType::Rare, 3}, {ChestType::Epic, 5}};
  std::uint64_t seed = 1;
  int r = 0;
  for (;; ++seed) {  // a seed whose r is 6 lands on Epic after two steps
    engine::Random::Seed(seed);
    r = engine::Random::Range(0, 10);
    if (r == 6) break;
  }
  // The search used up the draw for this seed, so seeding again makes the call below start from r
  // = 6: 6 - 2 = 4, 4 - 3 = 1, 1 - 5 = -4, which ends on Epic.
  engine::Random::Seed(seed);
  engine::Debug::Capture log;
  EXPECT_EQ(GameManagerController::GetRandomBasedOnChance(chances), ChestType::Epic);
  std::vector<std::string> lines;
  for (const auto& l : log.lines()) lines.push_back(l.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"chest type allChances 10", "chest type randomChance 4",
                                             "chest type randomChance 1", "chest type randomChance -4"}));
}

}  // namespace
}  // namespace GameManagerTests
