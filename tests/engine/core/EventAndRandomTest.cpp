/*
 * Checks two small core pieces: event raising while its handlers change the subscriptions, and the
 * seeded random source. The event test encodes the raised value and the handler in one number, so
 * 21 means value 2 seen by handler 1. The random tests reseed shared static state to replay a
 * sequence.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(Event, RaisesInSubscriptionOrderAndSurvivesChangesWhileRaising) {
  Event<int> e;
  std::vector<int> seen;
  Event<int>::Token second = 0;
  e += [&](int v) {
    seen.push_back(v * 10 + 1);
    e.Unsubscribe(second);        // a later handler removed mid-raise is skipped
    e += [&](int w) { seen.push_back(w * 10 + 3); };  // runs from the next raise on
  };
  second = e += [&](int v) { seen.push_back(v * 10 + 2); };
  e.Invoke(1);
  EXPECT_EQ(seen, (std::vector<int>{11}));
  seen.clear();
  // The handler added by the first raise now runs and gives 23; the one added during this raise
  // has to wait.
  e.Invoke(2);
  EXPECT_EQ(seen, (std::vector<int>{21, 23}));
  Event<> empty;
  EXPECT_FALSE(empty.HasSubscribers());
  empty.Invoke();  // no subscribers: nothing happens
}

TEST(Random, SameSeedSameSequenceAndRangesHonourTheirEnds) {
  Random::Seed(42);
  std::vector<int> a;
  for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 100));
  Random::Seed(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 100), a[i]);

  std::map<int, int> counts;
  for (int i = 0; i < 6000; ++i) counts[Random::Range(1, 4)]++;
  EXPECT_EQ(counts.size(), 3u) << "max is excluded";
  // Three equally likely values share 6000 draws, about 2000 each, so 1700 leaves room for chance.
  for (auto [value, n] : counts) EXPECT_GT(n, 1700) << value;
  EXPECT_EQ(Random::Range(5, 5), 5);

  float lo = 1, hi = 0;
  for (int i = 0; i < 100000; ++i) {
    const float f = Random::Range(0.0f, 1.0f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
  }
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
}
