/*
 * Checks how the lab's option texts are parsed: number lists, tier levels, decks, policies and
 * campaign profiles. Each parser gets an error string to fill, and bad input must be refused with
 * a falsy result. Where a Text or Profile method exists, the parsed value is also turned back into
 * text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lab/BattleSetup.h"
#include "lab/Campaign.h"
#include "lab/NumberList.h"
#include "lab/Policy.h"

namespace {

TEST(LabOptionsTest, NumberListsRangesAndTheirErrors) {
  struct Case {
    const char* text;
    std::vector<int> want;  // empty: refused
  };
  // With limits 1 to 99, "0" falls below and "1-100" runs past the top; a reversed range or an
  // empty item refuses the whole list.
  const Case cases[] = {{"3", {3}}, {"1-3", {1, 2, 3}}, {"1,4,6-7", {1, 4, 6, 7}},
                        {"3-1", {}}, {"x", {}},          {"", {}},
                        {"1,,2", {}}, {"0", {}},         {"1-100", {}}};
  for (const Case& c : cases) {
    std::string error;
    const auto got = lab::ParseNumberList(c.text, 1, 99, error);
    if (c.want.empty()) {
      EXPECT_FALSE(got) << c.text;
      EXPECT_FALSE(error.empty()) << c.text;
    } else {
      ASSERT_TRUE(got) << c.text << ": " << error;
      EXPECT_EQ(*got, c.want) << c.text;
    }
  }
}

TEST(LabOptionsTest, LevelsAreOneForAllOrOnePerTier) {
  std::string error;
  EXPECT_EQ(lab::TierLevels::Parse("4", error)->level, (std::array<int, 3>{4, 4, 4}));
  EXPECT_EQ(lab::TierLevels::Parse("4/3/2", error)->level, (std::array<int, 3>{4, 3, 2}));
  EXPECT_EQ(lab::TierLevels::Parse("4/3/2", error)->Text(), "4/3/2");
  EXPECT_FALSE(lab::TierLevels::Parse("4/3", error));
  EXPECT_FALSE(lab::TierLevels::Parse("0", error));
}

TEST(LabOptionsTest, ADeckNamesWarriorsWithOptionalLevels) {
  std::string error;
  const auto deck = lab::DeckChoice::Parse("warrior_4_common@3,warrior_1_rare", error);
  ASSERT_TRUE(deck) << error;
  ASSERT_EQ(deck->warriors.size(), 2u);
  EXPECT_EQ(deck->warriors[0], (std::pair<std::string, int>{"warrior_4_common", 3}));
  // Level 0 means that the text gave no level for this warrior.
  EXPECT_EQ(deck->warriors[1].second, 0);
  // Commas part the warriors on input, but the text form joins them with +.
  EXPECT_EQ(deck->Text(), "warrior_4_common@3+warrior_1_rare");
  EXPECT_FALSE(lab::DeckChoice::Parse("warrior_9", error));
  EXPECT_NE(error.find("warrior_9"), std::string::npos);
  EXPECT_FALSE(lab::DeckChoice::Parse("warrior_1_common@x", error));
}

TEST(LabOptionsTest, PoliciesByNameWithTheirArguments) {
  std::string error;
  for (const char* good : {"greedy", "nomerge", "idle", "every:4", "every:0.5"}) {
    EXPECT_TRUE(lab::PolicyRegistry::Make(good, error)) << good << ": " << error;
  }
  for (const char* bad : {"grab", "every", "every:0", "every:x", "greedy:2"}) {
    // Cleared each time, so that a message left from the previous name cannot satisfy the check
    // below.
    error.clear();
    EXPECT_FALSE(lab::PolicyRegistry::Make(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(LabOptionsTest, CampaignProfiles) {
  lab::CampaignPlan plan;
  std::string error;
  ASSERT_TRUE(plan.ParseProfiles("4h,1h+night+gems,8h+best", error)) << error;
  ASSERT_EQ(plan.profiles.size(), 3u);
  EXPECT_EQ(plan.profiles[1].checkInHours, 1);
  EXPECT_TRUE(plan.profiles[1].nightGap && plan.profiles[1].spendGems && !plan.profiles[1].bestDeck);
  EXPECT_EQ(plan.profiles[2].Profile(), "8h+best");
  plan.campaigns = 2;
  const auto all = plan.Campaigns();
  // Three profiles times two campaigns. The list runs profile by profile, so entry 4 (2 * 2 + 0)
  // is the first campaign of the third profile and shares its seed with entry 0.
  ASSERT_EQ(all.size(), 6u);
  EXPECT_EQ(all[5].index, 5);
  EXPECT_EQ(all[4].seed, all[0].seed);  // the same seeds for every profile
  // The hour count needs its h, and an unknown extra after + is refused by name.
  EXPECT_FALSE(plan.ParseProfiles("4", error));
  EXPECT_FALSE(plan.ParseProfiles("4h+naps", error));
  EXPECT_NE(error.find("naps"), std::string::npos);
}

}  // namespace
