/*
 * Checks how the game manager fills, judges and saves the player's deck, with the stored settings
 * as the other side of every comparison. The flag "PlayerDeckLoaded" picks the path of a load:
 * unset, the starting deck is taken and written out; set, each tier is read from its own
 * "PlayerDeck_" entry. The tests therefore prepare the settings first, call the load or save, then
 * compare the deck in memory with the entries. The manager and the relaunch step come from the
 * shared fixture.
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
  // A flag left over from elsewhere would send the load down the stored path, so the test stops
  // here rather than fail misleadingly further on.
  ASSERT_FALSE(engine::StoredSettings::instance().HasKey("PlayerDeckLoaded"));
  gm->LoadPlayerDeck();

  EXPECT_EQ(gm->PlayerDeck[WarriorTier::Common], (Ids{"warrior_1_common", "warrior_2_common", "warrior_3_common"}));
  EXPECT_EQ(gm->PlayerDeck[WarriorTier::Rare], (Ids{"warrior_1_rare", "warrior_2_rare", "warrior_3_rare"}));
  EXPECT_EQ(gm->PlayerDeck[WarriorTier::Epic], (Ids{"warrior_1_epic", "warrior_2_epic"}));
  EXPECT_TRUE(gm->IsDeckFull());

  // The first load must leave both the flag and the lists behind, since the next load relies on
  // the flag to read them.
  EXPECT_TRUE(StoredSettingsForms::GetBool("PlayerDeckLoaded"));
  EXPECT_EQ(StoredSettingsForms::GetStringArray("PlayerDeck_Common"), gm->PlayerDeck[WarriorTier::Common]);
  EXPECT_EQ(StoredSettingsForms::GetStringArray("PlayerDeck_Rare"), gm->PlayerDeck[WarriorTier::Rare]);
  EXPECT_EQ(StoredSettingsForms::GetStringArray("PlayerDeck_Epic"), gm->PlayerDeck[WarriorTier::Epic]);

  // The deck in memory is a copy: changing it leaves the starting deck alone.
  gm->PlayerDeck[WarriorTier::Common][0] = "warrior_5_common";
  EXPECT_EQ(gm->startingDeck().at(WarriorTier::Common)[0], "warrior_1_common");
}

TEST_F(PlayerDeckTest, LaterLoadTakesTheStoredListsAndEmptiesAMissingTier) {
  // Setting the flag by hand stands in for an earlier launch. No Rare entry is written, which
  // makes Rare the missing tier.
  StoredSettingsForms::SetBool("PlayerDeckLoaded", true);
  StoredSettingsForms::SetStringArray("PlayerDeck_Common", Ids{"warrior_5_common", "warrior_4_common", "warrior_1_common"});
  StoredSettingsForms::SetStringArray("PlayerDeck_Epic", Ids{"warrior_3_epic", "warrior_1_epic"});
  // Without this leftover, a load that merely skipped the missing tier would look the same as one
  // that empties it.
  gm->PlayerDeck[WarriorTier::Rare] = {"stale"};

  gm->LoadPlayerDeck();
  EXPECT_EQ(gm->PlayerDeck[WarriorTier::Common], (Ids{"warrior_5_common", "warrior_4_common", "warrior_1_common"}));
  EXPECT_EQ(gm->PlayerDeck[WarriorTier::Rare], Ids{});
  EXPECT_EQ(gm->PlayerDeck[WarriorTier::Epic], (Ids{"warrior_3_epic", "warrior_1_epic"}));
  // 3 + 0 + 2 gives 5 warriors, short of the 8 a full deck has.
  EXPECT_FALSE(gm->IsDeckFull());
}

TEST_F(PlayerDeckTest, FullnessComparesTotalsOnly) {
  struct Case {
    size_t common, rare, epic;
    bool full;
  };
  // The total must equal 8 exactly: 8/0/0 passes though two tiers are empty, while 4/3/2 makes 9
  // and fails.
  for (const Case& c : {Case{3, 3, 2, true}, Case{4, 3, 1, true}, Case{8, 0, 0, true}, Case{4, 3, 2, false},
                        Case{3, 3, 1, false}, Case{0, 0, 0, false}}) {
    // Each list repeats a single id, so the count decides and duplicates don't matter.
    gm->PlayerDeck[WarriorTier::Common] = Ids(c.common, "warrior_1_common");
    gm->PlayerDeck[WarriorTier::Rare] = Ids(c.rare, "warrior_1_rare");
    gm->PlayerDeck[WarriorTier::Epic] = Ids(c.epic, "warrior_1_epic");
    EXPECT_EQ(gm->IsDeckFull(), c.full) << c.common << "/" << c.rare << "/" << c.epic;
  }

}

// What cannot stand in a tier's slots is left out when the deck is loaded,
// with a warning naming it: an id the catalogue does not hold, a warrior of
// another tier, and the ids past the tier's slots. A deck 4/3/1 no longer
// passes for full; every slot shown is one the player can fill.
TEST_F(PlayerDeckTest, LoadLeavesOutWhatCannotStandInTheSlots) {
  struct Case {
    const char* what;
    Ids stored;
    Ids loaded;
    // Null means the load must give no warning about this entry.
    const char* warning;
  };
  const Case cases[] = {
      {"as stored", {"warrior_4_common", "warrior_1_common"}, {"warrior_4_common", "warrior_1_common"}, nullptr},
      {"unknown id", {"warrior_1_common", "warrior_9_common", "warrior_2_common"}, {"warrior_1_common", "warrior_2_common"},
       "The stored deck entry \"PlayerDeck_Common\" names \"warrior_9_common\", which is not a warrior; it is left out of the deck"},
      {"another tier", {"warrior_1_epic", "warrior_2_common"}, {"warrior_2_common"},
       "The stored deck entry \"PlayerDeck_Common\" names warrior_1_epic, a warrior of the Epic slots; it is left out of the deck"},
      {"too long", {"warrior_1_common", "warrior_2_common", "warrior_3_common", "warrior_4_common", "warrior_5_common"},
       {"warrior_1_common", "warrior_2_common", "warrior_3_common"},
       "The stored deck entry \"PlayerDeck_Common\" holds 5 warriors for 3 slots; left out of the deck: "
       "warrior_4_common, warrior_5_common"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoredSettingsForms::SetBool("PlayerDeckLoaded", true);
    StoredSettingsForms::SetStringArray("PlayerDeck_Common", c.stored);
    // Created anew in each round, after the settings are written, so that a warning from an
    // earlier case cannot satisfy this one.
    engine::Debug::Capture log;
    gm->LoadPlayerDeck();
    EXPECT_EQ(gm->PlayerDeck[WarriorTier::Common], c.loaded);
    if (c.warning) {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
    } else {
      // Searching for the entry's name alone catches a warning about it in any wording.
      EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "PlayerDeck_Common"));
    }
    // Nothing already saved is rewritten by the load.
    EXPECT_EQ(StoredSettingsForms::GetStringArray("PlayerDeck_Common"), c.stored);
  }

  // The stored lists total 4 + 3 + 1 = 8, but the fourth common warrior is dropped on load,
  // leaving 7. The flag is still set from the loop above.
  StoredSettingsForms::SetStringArray("PlayerDeck_Common", Ids{"warrior_1_common", "warrior_2_common",
                                                               "warrior_3_common", "warrior_4_common"});
  StoredSettingsForms::SetStringArray("PlayerDeck_Rare", Ids{"warrior_1_rare", "warrior_2_rare", "warrior_3_rare"});
  StoredSettingsForms::SetStringArray("PlayerDeck_Epic", Ids{"warrior_2_epic"});
  gm->LoadPlayerDeck();
  EXPECT_FALSE(gm->IsDeckFull());
}

TEST_F(PlayerDeckTest, SaveWritesEveryTierAndSkipsOnlyABadOne) {
  gm->LoadPlayerDeck();
  gm->PlayerDeck[WarriorTier::Rare] = {"warrior_5_rare"};
  // One character over the limit of 255, so this tier's write is refused while Rare must still go
  // through.
  gm->PlayerDeck[WarriorTier::Common] = {std::string(256, 'x')};
  engine::Debug::Capture log;
  gm->SavePlayerDeck();

  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Strings cannot be longer than 255 characters when setting PlayerDeck_Common"));
  // The refused write leaves the entry as the first load stored it.
  EXPECT_EQ(StoredSettingsForms::GetStringArray("PlayerDeck_Common"),
            (Ids{"warrior_1_common", "warrior_2_common", "warrior_3_common"}));
  EXPECT_EQ(StoredSettingsForms::GetStringArray("PlayerDeck_Rare"), Ids{"warrior_5_rare"});

  // The next launch reads back what was saved.
  gm->PlayerDeck[WarriorTier::Common] = {"warrior_4_common"};
  // Common holds a valid id again, so this save replaces the list that the refused write had left
  // in place.
  gm->SavePlayerDeck();
  Relaunch();
  gm->LoadPlayerDeck();
  // Were the flag lost in the relaunch, the starting deck would appear here instead.
  EXPECT_EQ(gm->PlayerDeck[WarriorTier::Common], Ids{"warrior_4_common"});
  EXPECT_EQ(gm->PlayerDeck[WarriorTier::Rare], Ids{"warrior_5_rare"});
  EXPECT_EQ(gm->PlayerDeck[WarriorTier::Epic], (Ids{"warrior_1_epic", "warrior_2_epic"}));
}

}  // namespace
}  // namespace GameManagerTests
