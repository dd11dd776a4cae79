#include <gtest/gtest.h>

#include "BattleHudFixture.h"
#include "Scripts/Utilities/AccessibilitySettings.h"
#include "engine/platform/StoredSettings.h"
#include "engine/ui/Text.h"

namespace {

using Utilities::AccessibilitySettings;

std::string TextOf(engine::GameObject* object) {
  auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
  return text ? text->text() : "<no text>";
}

class AutoSummonByTapTest : public BattleHudFixture {
 protected:
  void TearDown() override {
    AccessibilitySettings::SetAutoSummonByTap(false);
    BattleHudFixture::TearDown();
  }
};

// With the choice made, one tap switches automatic summoning on and one tap
// on the automatic button switches it off; no hold. Where the world does not
// allow it, or without the choice, a tap is one summon as before.
TEST_F(AutoSummonByTapTest, ATapTogglesAutomaticSummoningOnlyWhereChosenAndAllowed) {
  struct Case {
    bool chosen;
    int difficulty;
    bool toggles;
  };
  for (const Case c : {Case{true, 2, true}, Case{true, 1, false}, Case{false, 2, false}}) {
    SCOPED_TRACE(std::to_string(c.chosen) + " " + std::to_string(c.difficulty));
    SetUp();
    AccessibilitySettings::SetAutoSummonByTap(c.chosen);
    gm().SetCurrentDifficultyLevel(c.difficulty);
    StartBattle();
    gm().PauseGame();
    gm().SetCurrentFood(10 * cost());
    if (c.difficulty > 1) EXPECT_EQ(TextOf(Named("AutoSummonText")), c.chosen ? "TAP FOR AUTO" : "HOLD FOR AUTO");
    const int summonsBefore = gm().hireWarriorCounter();
    ASSERT_TRUE(Click("SummonButton"));
    Frames(1);
    EXPECT_EQ(hud().autoSummonActive(), c.toggles);
    // Either way the tap led to a summon (automatic summoning starts one at once).
    EXPECT_EQ(gm().hireWarriorCounter(), summonsBefore + 1);
    if (c.toggles) {
      ASSERT_TRUE(Click("AutoSummonButton"));
      Frames(1);
      EXPECT_FALSE(hud().autoSummonActive());
      EXPECT_EQ(TextOf(Named("AutoSummonText")), "TAP FOR AUTO");
    }
    TearDown();
  }
}

}  // namespace
