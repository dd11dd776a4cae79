/*
 * Drives the deck slots through their controllers and buttons and checks what results on screen
 * and in the game manager. A test fills slots with SetWarriorCard, then sells, merges, clears or
 * steps game time. The slots share the game manager's food, deck, hire counter and pause state, so
 * acting on one slot can change another. StepGameTime moves the clock by stated amounts, which
 * makes spawn and effect timings repeatable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeckSlotsFixture.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace GameManagerTests {
namespace {

class DeckSlot : public DeckSlotsFixture {
 protected:
  static bool Shown(const engine::Image* image) { return image->gameObject().activeSelf(); }
  // Clicking through the Button component also covers the wiring from button to controller, which
  // a direct call to SellWarriors or MergeWarriors would skip.
  static engine::Button* ButtonOf(engine::GameObject* object) { return object->GetComponent<engine::Button>(); }
};

TEST_F(DeckSlot, BuilderMakesFiveSlotsWithTheirNamedParts) {
  ASSERT_EQ(gm->warriorDeckSlotControllersList.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    WarriorDeckSlotController& s = slot(i);
    EXPECT_EQ(s.gameObject().name(), "DeckSlot_" + std::to_string(i));
    for (const char* part : {"warriorActiveHolder", "warriorInactiveHolder", "warriorImage_1", "warriorImage_2",
                             "warriorImage_3", "mergeActiveButton", "mergeInactiveButton", "SellButtonObject",
                             "spawnCooldownFillBar", "warriorsSellPriceText", "SellEffect", "SellEffectText", "MergeEffect"}) {
      EXPECT_NE(s.transform().FindDeep(part), nullptr) << part;
    }
    EXPECT_TRUE(s.isEmpty());
    EXPECT_FALSE(s.warriorActiveHolder->activeSelf());
    EXPECT_TRUE(s.warriorInactiveHolder->activeSelf());
    EXPECT_EQ(s.spawnCooldownFillBar->type, engine::Image::Type::Filled);
  }
  // Inside an area kept for the row, the row fills that area instead.
  engine::Canvas* canvas = engine::UIFactory::CreateCanvas(gm->scene(), "RowCanvas");
  engine::RectTransform* area = engine::UIFactory::CreateRect(&canvas->gameObject(), "DeckSlotsRow", {24, 1516, 782, 380});
  Scene::BuildDeckSlots(area, *gm);
  // Read after the second build, so index 4 has to name the new row's last slot. The expected
  // corner is the area's own far corner: 24 + 782 = 806 and 1516 + 380 = 1896, with one unit of
  // tolerance.
  const engine::Rect last = engine::RectTransform::Of(slot(4).gameObject())->worldRect();
  EXPECT_NEAR(last.x + last.w, 806, 1);
  EXPECT_NEAR(last.y + last.h, 1896, 1);

  // Every warrior of each tier can be summoned, the basic ones a little more often.
  for (const auto* list : {&gm->commonWarriorsList, &gm->rareWarriorsList, &gm->epicWarriorsList}) {
    ASSERT_EQ(list->size(), 5u);
    for (size_t k = 0; k + 1 < list->size(); ++k) EXPECT_GT((*list)[k].chanceWeight, (*list)[k + 1].chanceWeight);
  }
  EXPECT_EQ(gm->epicWarriorsList[4].warriorID, "warrior_5_epic");
  EXPECT_EQ(gm->epicWarriorsList[4].tierOfWarrior, WarriorTier::Epic);
}

TEST_F(DeckSlot, CardShowsOneImagePerCopyAndMergeOnlyForThreeBelowEpic) {
  struct Case {
    const char* id;
    int count;
    bool image2, image3, mergeUsable, mergeGreyed;
  };
  // Image 2 needs two copies and image 3 needs three. In the Common and Rare rows exactly one
  // merge button is active, the usable one at three copies. Epic has no tier above it, so both
  // merge buttons stay hidden, even at three.
  const std::vector<Case> cases = {{"warrior_1_common", 1, false, false, false, true},
                                   {"warrior_1_common", 2, true, false, false, true},
                                   {"warrior_1_common", 3, true, true, true, false},
                                   {"warrior_2_rare", 3, true, true, true, false},
                                   {"warrior_1_epic", 3, true, true, false, false},
                                   {"warrior_1_epic", 1, false, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " x" + std::to_string(c.count));
    WarriorDeckSlotController& s = slot(0);
    s.SetWarriorCard(c.id, c.count);
    EXPECT_TRUE(s.warriorActiveHolder->activeSelf());
    EXPECT_FALSE(s.warriorInactiveHolder->activeSelf());
    EXPECT_TRUE(Shown(s.warriorImage_1));
    EXPECT_EQ(Shown(s.warriorImage_2), c.image2);
    EXPECT_EQ(Shown(s.warriorImage_3), c.image3);
    EXPECT_EQ(s.mergeActiveButton->activeSelf(), c.mergeUsable);
    EXPECT_EQ(s.mergeInactiveButton->activeSelf(), c.mergeGreyed);
    EXPECT_EQ(s.warriorsCountText->text(), "x" + std::to_string(c.count));
    // The frame's rim follows the card's tier.
    ASSERT_EQ(s.CardFrameSprites.size(), 3u);
    // The tier's numeric value is the index into the frame sprites, so the sprites must stand in
    // tier order.
    EXPECT_EQ(s.CardFrameImage->sprite, s.CardFrameSprites[static_cast<size_t>(s.tierOfWarrior)]);
    s.ClearCard();
  }
  // Without this the rim check above would also pass if one sprite filled the whole list.
  EXPECT_NE(slot(0).CardFrameSprites[0], slot(0).CardFrameSprites[2]);
}

TEST_F(DeckSlot, SellPaysByTierAndCountAndEmptiesTheSlot) {
  struct Case {
    const char* id;
    int count;
    int food;
    const char* text;
  };
  // The price is count times 10 food times a tier factor of 1, 3 or 6: two Rare give 2 × 10 × 3 =
  // 60, three Epic give 3 × 10 × 6 = 180.
  const std::vector<Case> cases = {{"warrior_1_common", 1, 10, "+10"},
                                   {"warrior_3_common", 3, 30, "+30"},
                                   {"warrior_2_rare", 2, 60, "+60"},
                                   {"warrior_1_epic", 3, 180, "+180"}};
  Tutorial::TutorialController::SetIsTutorialDone(true);  // the sell button shows on emptied slots
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    WarriorDeckSlotController& s = slot(1);
    s.SetWarriorCard(c.id, c.count);
    EXPECT_EQ(s.warriorsSellPriceText->text(), std::string(c.text).substr(1));
    gm->SetCurrentFood(5);
    ASSERT_TRUE(ButtonOf(s.SellButtonObject)->Click());
    EXPECT_EQ(gm->CurrentFood(), 5 + c.food);
    EXPECT_EQ(s.SellEffectText->text(), c.text);
    EXPECT_TRUE(s.SellEffect->activeSelf());
    EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(s.warriorsCount, c.count);  // kept after emptying
    // An emptied slot still remembers its copies, but has nothing to sell.
    s.SellWarriors();
    // The count is still above zero here, so SellWarriors has to refuse because the slot is empty;
    // going by the count, it would pay twice.
    EXPECT_EQ(gm->CurrentFood(), 5 + c.food);
  }
  StepGameTime(WarriorDeckSlotController::kSellEffectSeconds + 0.1);
  EXPECT_FALSE(slot(1).SellEffect->activeSelf());
}

TEST_F(DeckSlot, SellButtonStaysHiddenOnEmptySlotsDuringTheTutorial) {
  slot(0).ClearCard();
  EXPECT_FALSE(slot(0).SellButtonObject->activeSelf());
  Tutorial::TutorialController::SetIsTutorialDone(true);
  slot(0).ClearCard();
  EXPECT_TRUE(slot(0).SellButtonObject->activeSelf());
  EXPECT_FALSE(slot(0).mergeActiveButton->activeSelf());
  EXPECT_TRUE(slot(0).mergeInactiveButton->activeSelf());
}

TEST_F(DeckSlot, MergesClimbCommonToRareToEpicAndEpicIsRefused) {
  // One warrior per tier leaves the merge a single possible result, so the ids checked below do
  // not depend on a random pick.
  gm->PlayerDeck[WarriorTier::Rare] = {"warrior_3_rare"};
  gm->PlayerDeck[WarriorTier::Epic] = {"warrior_2_epic"};
  slot(0).SetWarriorCard("warrior_1_common", 2);
  slot(1).SetWarriorCard("warrior_1_common", 3);

  slot(0).MergeWarriors();  // two copies: refused
  EXPECT_EQ(slot(0).warriorsCount, 2);

  ASSERT_TRUE(ButtonOf(slot(1).mergeActiveButton)->Click());
  // The merged slot was emptied first, so the Rare card lands on it.
  EXPECT_EQ(slot(0).warriorID, "warrior_1_common");
  EXPECT_EQ(slot(1).warriorID, "warrior_3_rare");
  EXPECT_EQ(slot(1).warriorsCount, 1);
  EXPECT_EQ(slot(1).tierOfWarrior, WarriorTier::Rare);

  slot(2).SetWarriorCard("warrior_3_rare", 3);
  slot(2).MergeWarriors();
  // The Epic stacks on no slot of its own yet: the first empty one is slot 2.
  EXPECT_EQ(slot(2).warriorID, "warrior_2_epic");
  EXPECT_EQ(slot(2).tierOfWarrior, WarriorTier::Epic);

  // Three copies would be enough, but nothing lies above Epic: the slot keeps its card, and slot 4
  // staying empty shows that no result was placed there.
  slot(3).SetWarriorCard("warrior_2_epic", 3);
  slot(3).MergeWarriors();
  EXPECT_EQ(slot(3).warriorID, "warrior_2_epic");
  EXPECT_EQ(slot(3).warriorsCount, 3);
  EXPECT_TRUE(slot(4).isEmpty());
  // Counts the two merges that went through, Common to Rare and Rare to Epic. The refusals on
  // slots 0 and 3 and the cards set directly add nothing.
  EXPECT_EQ(gm->hireWarriorCounter(), 2);

  // An emptied slot that remembers three copies does not merge again.
  slot(1).SetWarriorCard("warrior_3_rare", 3);
  slot(1).ClearCard();
  slot(1).MergeWarriors();
  EXPECT_EQ(gm->hireWarriorCounter(), 2);
}

// SpawnTime is 4 s for every warrior of the fixture's catalogue.
TEST_F(DeckSlot, ProductionWaitsOneSpawnTimeThenRepeatsWithTheCount) {
  slot(0).SetWarriorCard("warrior_2_common", 1);
  StepGameTime(2.0);
  EXPECT_NEAR(slot(0).spawnCooldownFillBar->fillAmount, 0.5f, 0.02f);
  // Elapsed 3.8 s, just short of the first group; the next step brings it to 4.1 s.
  StepGameTime(1.8);
  EXPECT_EQ(CountSpawned("warrior_2_common"), 0);
  StepGameTime(0.3);
  EXPECT_EQ(CountSpawned("warrior_2_common"), 1);

  // A second copy shortly before the next cycle ends joins it: that group is two.
  StepGameTime(3.6);
  // Now at 7.7 s. The new count must not restart the cycle: at 7.9 s the total is still 1, and at
  // 8.2 s the second group adds two, giving 3.
  slot(0).SetWarriorCard("warrior_2_common", 2);
  StepGameTime(0.2);
  EXPECT_EQ(CountSpawned("warrior_2_common"), 1);
  StepGameTime(0.3);
  EXPECT_EQ(CountSpawned("warrior_2_common"), 3);

  slot(0).ClearCard();
  EXPECT_EQ(slot(0).spawnCooldownFillBar->fillAmount, 0.0f);
  // Room for two more cycles of 4 s, so production that outlived the card would show.
  StepGameTime(9.0);
  EXPECT_EQ(CountSpawned("warrior_2_common"), 3);
}

TEST_F(DeckSlot, PauseHoldsTheBarAndTheProduction) {
  slot(0).SetWarriorCard("warrior_1_rare", 1);
  StepGameTime(3.0);
  gm->PauseGame();
  const float held = slot(0).spawnCooldownFillBar->fillAmount;
  // Ten seconds would hold two whole cycles. The bar is compared exactly, so even a small advance
  // during the pause fails.
  StepGameTime(10.0);
  EXPECT_EQ(slot(0).spawnCooldownFillBar->fillAmount, held);
  EXPECT_EQ(CountSpawned("warrior_1_rare"), 0);
  gm->ResumeGame();
  // 3.0 s before the pause plus 0.7 s makes 3.7 s, still under the 4 s spawn time; the next step
  // reaches 4.3 s.
  StepGameTime(0.7);
  EXPECT_EQ(CountSpawned("warrior_1_rare"), 0);
  StepGameTime(0.6);  // about one second left when paused, plus up to one 0.1 s check
  EXPECT_EQ(CountSpawned("warrior_1_rare"), 1);
}

}  // namespace
}  // namespace GameManagerTests
