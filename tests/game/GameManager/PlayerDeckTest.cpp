/*
 * Checks how the player's deck moves between memory and stored settings. A first load copies the
 * starting deck and stores it, a later load reads the stored lists instead, and a save writes each
 * tier under its own key. The PlayerDeckLoaded entry decides between the two kinds of load, so the
 * tests either leave it out or set it before calling LoadPlayerDeck. Fullness is judged apart from
 * this, from the number of cards alone.
 */
#include <gtest/gtest.h>

#include "GameManagerTestFixture.h"
#include "Scripts/Utilities/StoredSettingsForms.h"
#include "engine/core/Debug.h"

namespace GameManagerTests {
namespace {

using Utilities::StoredSettingsForms;
using Ids = std::vector<std::string>;

class PlayerDeckTest : public GameManagerFixture {};

TEST_F(PlayerDeckTest, FirstLoadStoresTheStartingDeck) {
  // The missing key is what makes this a first load. Were it already set to true, LoadPlayerDeck
  // would read the stored lists and not the starting deck.
  ASSERT_FALSE(engine::StoredSettings::instance().HasKey("PlayerDeckLoaded"));
  gm->LoadPlayerDeck();

  EXPECT_EQ(gm->PlayerDeck[WarriorTier::Common], (Ids{"warrior_1_common", "warrior_2_common", "warrior_3_common"}));
  EXPECT_EQ(gm->PlayerDeck[WarriorTier::Rare], (Ids{"warrior_1_rare", "warrior_2_rare", "warrior_3_rare"}));
  EXPECT_EQ(gm->PlayerDeck[WarriorTier::Epic], (Ids{"warrior_1_epic", "warrior_2_epic"}));
  EXPECT_TRUE(gm->IsDeckFull());

  EXPECT_TRUE(StoredSettingsForms::GetBool("PlayerDeckLoaded"));
  EXPECT_EQ(StoredSettingsForms::GetStringArray("PlayerDeck_Common"), gm->PlayerDeck[WarriorTier::Common]);
  EXPECT_EQ(StoredSettingsForms::GetStringArray("PlayerDeck_Rare"), gm->PlayerDeck[WarriorTier::Rare]);
  EXPECT_EQ(StoredSettingsForms::GetStringArray("PlayerDeck_Epic"), gm->PlayerDeck[WarriorTier::Epic]);

  // The deck in memory is a copy: changing it leaves the starting deck alone.
  gm->PlayerDeck[WarriorTier::Common][0] = "warrior_5_common";
  EXPECT_EQ(gm->startingDeck().at(WarriorTier::Common)[0], "warrior_1_common");
}

TEST_F(PlayerDeckTest, LaterLoadTakesTheStoredListsAndEmptiesAMissingTier) {
  StoredSettingsForms::SetBool("PlayerDeckLoaded", true);
  StoredSettingsForms::SetStringArray("PlayerDeck_Common", Ids{"warrior_5_common", "warrior_4_common", "warrior_1_common"});
  StoredSettingsForms::SetStringArray("PlayerDeck_Epic", Ids{"warrior_3_epic", "warrior_1_epic"});
  // A leftover in memory shows that a load replaces each tier. Rare has no stored list, so it must
  // end up empty and not keep this entry.
  gm->PlayerDeck[WarriorTier::Rare] = {"stale"};

  gm->LoadPlayerDeck();
  EXPECT_EQ(gm->PlayerDeck[WarriorTier::Common], (Ids{"warrior_5_common", "warrior_4_common", "warrior_1_common"}));
  EXPECT_EQ(gm->PlayerDeck[WarriorTier::Rare], Ids{});
  EXPECT_EQ(gm->PlayerDeck[WarriorTier::Epic], (Ids{"warrior_3_epic", "warrior_1_epic"}));
  EXPECT_FALSE(gm->IsDeckFull());
}

TEST_F(PlayerDeckTest, FullnessComparesTotalsOnly) {
  struct Case {
    size_t common, rare, epic;
    bool full;
  };
  // The size to meet is that of the starting deck, 3 + 3 + 2 = 8, however the tiers share it: 4 +
  // 3 + 1 and 8 + 0 + 0 are full. The match is exact, so 4 + 3 + 2 = 9 is not full either.
  for (const Case& c : {Case{3, 3, 2, true}, Case{4, 3, 1, true}, Case{8, 0, 0, true}, Case{4, 3, 2, false},
                        Case{3, 3, 1, false}, Case{0, 0, 0, false}}) {
    gm->PlayerDeck[WarriorTier::Common] = Ids(c.common, "warrior_1_common");
    gm->PlayerDeck[WarriorTier::Rare] = Ids(c.rare, "warrior_1_rare");
    gm->PlayerDeck[WarriorTier::Epic] = Ids(c.epic, "warrior_1_epic");
    EXPECT_EQ(gm->IsDeckFull(), c.full) << c.common << "/" << c.rare << "/" << c.epic;
  }

  // A longer stored list comes back unchanged.
  StoredSettingsForms::SetBool("PlayerDeckLoaded", true);
  StoredSettingsForms::SetStringArray("PlayerDeck_Common", Ids(4, "warrior_2_common"));
  StoredSettingsForms::SetStringArray("PlayerDeck_Rare", Ids(3, "warrior_2_rare"));
  StoredSettingsForms::SetStringArray("PlayerDeck_Epic", Ids(1, "warrior_2_epic"));
  gm->LoadPlayerDeck();
  EXPECT_EQ(gm->PlayerDeck[WarriorTier::Common].size(), 4u);
  EXPECT_TRUE(gm->IsDeckFull());
}

TEST_F(PlayerDeckTest, SaveWritesEveryTierAndSkipsOnlyABadOne) {
  // Stores the starting lists first, so that the refused save below has an earlier Common list to
  // leave in place.
  gm->LoadPlayerDeck();
  gm->PlayerDeck[WarriorTier::Rare] = {"warrior_5_rare"};
  // One character over the limit of 255, which makes the whole Common list unacceptable.
  gm->PlayerDeck[WarriorTier::Common] = {std::string(256, 'x')};
  engine::Debug::Capture log;
  gm->SavePlayerDeck();

  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Strings cannot be longer than 255 characters when setting PlayerDeck_Common"));
  EXPECT_EQ(StoredSettingsForms::GetStringArray("PlayerDeck_Common"),
            (Ids{"warrior_1_common", "warrior_2_common", "warrior_3_common"}));
  // Rare is written although Common was refused in the same save: one bad tier does not stop the
  // others.
  EXPECT_EQ(StoredSettingsForms::GetStringArray("PlayerDeck_Rare"), Ids{"warrior_5_rare"});

  // The next launch reads back what was saved.
  gm->PlayerDeck[WarriorTier::Common] = {"warrior_4_common"};
  gm->SavePlayerDeck();
  Relaunch();
  gm->LoadPlayerDeck();
  EXPECT_EQ(gm->PlayerDeck[WarriorTier::Common], Ids{"warrior_4_common"});
  EXPECT_EQ(gm->PlayerDeck[WarriorTier::Rare], Ids{"warrior_5_rare"});
  // Epic was not changed after the first load, so it still holds the starting list.
  EXPECT_EQ(gm->PlayerDeck[WarriorTier::Epic], (Ids{"warrior_1_epic", "warrior_2_epic"}));
}

}  // namespace
}  // namespace GameManagerTests
