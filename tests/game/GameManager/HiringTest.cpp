#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "DeckSlotsFixture.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"

namespace GameManagerTests {
namespace {

using GameManager::HireWarriorChance;
using engine::LogLevel;

class Hiring : public DeckSlotsFixture {
 protected:
  // Summons are paid for in a running battle; one that ends drops them.
  void SetUp() override {
    DeckSlotsFixture::SetUp();
    gm->hasBattleStarted = true;
  }

  // Which warrior each starting r in 0 .. total - 1 leads to, by replaying
  // the generator: a seed gives r, the same seed again gives the draw with it.
  std::map<int, std::string> OutcomeOfEveryR(WarriorTier tier, int total) {
    std::map<int, std::string> outcome;
    for (std::uint64_t seed = 1; seed < 5000 && static_cast<int>(outcome.size()) < total; ++seed) {
      engine::Random::Seed(seed);
      const int r = engine::Random::Range(0, total);
      engine::Random::Seed(seed);
      outcome[r] = gm->DrawWarriorOfTier(tier);
    }
    return outcome;
  }

  // A HUD image that shows the shuffle, on its own object.
  engine::Image* HudImage() {
    return gm->scene().CreateGameObject("HireWarriorSlotImage")->AddComponent<engine::Image>();
  }
  static std::string SpriteName(const engine::Image* image) {
    if (!image->sprite) return "(none)";
    const std::string& path = image->sprite->path();
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    return path.substr(slash + 1, dot - slash - 1);
  }
  // Waits of 0.02 s take whole frames, so the routine's steps are followed
  // by what they do rather than by exact times.
  bool StepUntil(const std::function<bool()>& done, double maxSeconds = 2.0) {
    const double end = engine::Time::time() + maxSeconds;
    while (!done() && engine::Time::time() < end) StepGameTime(1.0 / 60);
    return done();
  }
  void FillSlot(size_t i, const std::string& id, int count) { slot(i).SetWarriorCard(id, count); }
};

TEST_F(Hiring, DrawKeepsTheChanceListOrderAndItsBiasAmongDeckWarriors) {
  // The deck lists its warriors in another order and leaves one of the list out;
  // the weight 7 of that one must not count.
  gm->commonWarriorsList = {{"warrior_1_common", 5, WarriorTier::Common},
                            {"warrior_4_common", 7, WarriorTier::Common},
                            {"warrior_2_common", 5, WarriorTier::Common}};
  gm->PlayerDeck[WarriorTier::Common] = {"warrior_2_common", "warrior_1_common"};
  const std::map<int, std::string> outcome = OutcomeOfEveryR(WarriorTier::Common, 10);
  ASSERT_EQ(outcome.size(), 10u);
  for (const auto& [r, id] : outcome) {
    EXPECT_EQ(id, r <= 5 ? "warrior_1_common" : "warrior_2_common") << "r = " << r;
  }
}

TEST_F(Hiring, SingleCandidateIsAlwaysChosenAndAnUnknownTierIsRefused) {
  engine::Debug::Capture log;
  gm->rareWarriorsList = {{"warrior_2_rare", 0, WarriorTier::Rare}, {"warrior_5_rare", 9, WarriorTier::Rare}};
  gm->PlayerDeck[WarriorTier::Rare] = {"warrior_2_rare"};
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    engine::Random::Seed(seed);
    EXPECT_EQ(gm->DrawWarriorOfTier(WarriorTier::Rare), "warrior_2_rare");
  }
  EXPECT_TRUE(log.Contains("hireChanceList warrior_2_rare"));

  try {
    gm->HireWarriorByTier(static_cast<WarriorTier>(7));
    ADD_FAILURE() << "no error for tier 7";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("_tier"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(gm->isHireNewWarriorAvailable);
  EXPECT_EQ(gm->hireWarriorCounter(), 0);
}

TEST_F(Hiring, ForcedWarriorOutsideTheDeckIsPlacedAsItIs) {
  ASSERT_EQ(gm->PlayerDeck[WarriorTier::Common].size(), 3u);  // warriors 1 to 3
  gm->HireWarrior(nullptr, "warrior_5_common", nullptr);
  EXPECT_EQ(slot(0).warriorID, "warrior_5_common");
  EXPECT_EQ(slot(0).warriorsCount, 1);
  EXPECT_TRUE(gm->isHireNewWarriorAvailable);
  EXPECT_EQ(gm->hireWarriorCounter(), 1);
}

TEST_F(Hiring, ThreeCopiesStackAndTheFourthTakesTheNextEmptySlot) {
  gm->PlayerDeck[WarriorTier::Common] = {"warrior_2_common"};
  for (int i = 0; i < 4; ++i) gm->HireWarrior(nullptr, "", nullptr);
  EXPECT_EQ(slot(0).warriorID, "warrior_2_common");
  EXPECT_EQ(slot(0).warriorsCount, 3);
  EXPECT_EQ(slot(1).warriorID, "warrior_2_common");
  EXPECT_EQ(slot(1).warriorsCount, 1);
  EXPECT_TRUE(slot(2).isEmpty());
}

TEST_F(Hiring, ImageSummonShufflesCommonPicturesThenPlacesTheCard) {
  TempSpriteRoot sprites({"Sprites/WarriorSprites/unknown_warrior", "Sprites/WarriorSprites/warrior_1_common",
                          "Sprites/WarriorSprites/warrior_2_common", "Sprites/WarriorSprites/warrior_3_common",
                          "Sprites/WarriorSprites/warrior_4_common", "Sprites/WarriorSprites/warrior_5_common",
                          "Sprites/WarriorSprites/warrior_1_rare"});
  engine::Image* image = HudImage();
  std::vector<std::string> shown;
  gm->HireWarrior(image, "warrior_1_rare", [&] { shown.push_back(SpriteName(image)); });
  gm->HireWarrior(image, "warrior_3_common", nullptr);  // ignored: a summon runs
  EXPECT_FALSE(gm->isHireNewWarriorAvailable);

  ASSERT_TRUE(StepUntil([&] { return shown.size() == 10; }));
  // Ten steps through the Common list, wrapping after its fifth entry, even for a Rare card.
  const std::vector<std::string> expected{"warrior_1_common", "warrior_2_common", "warrior_3_common",
                                          "warrior_4_common", "warrior_5_common", "warrior_1_common",
                                          "warrior_2_common", "warrior_3_common", "warrior_4_common",
                                          "warrior_5_common"};
  EXPECT_EQ(shown, expected);
  ASSERT_TRUE(StepUntil([&] { return SpriteName(image) == "warrior_1_rare"; }, 0.1));
  EXPECT_TRUE(slot(0).isEmpty());  // the chosen card shows before it lands

  StepGameTime(0.2);
  EXPECT_TRUE(slot(0).isEmpty());
  ASSERT_TRUE(StepUntil([&] { return gm->isHireNewWarriorAvailable; }, 0.2));
  EXPECT_EQ(SpriteName(image), "unknown_warrior");
  EXPECT_EQ(slot(0).warriorID, "warrior_1_rare");
  EXPECT_TRUE(slot(1).isEmpty());
  EXPECT_EQ(shown.size(), 10u);
  EXPECT_EQ(gm->hireWarriorCounter(), 1);
}

TEST_F(Hiring, NoRoomSignalsOnlyWhenNoCommonSlotHasRoom) {
  struct Slot {
    const char* id;
    int count;
  };
  struct Case {
    const char* name;
    std::vector<Slot> slots;
    bool signalled;
    bool canMerge;
  };
  const std::vector<Case> cases = {
      {"commons of three",
       {{"warrior_1_common", 3}, {"warrior_2_common", 3}, {"warrior_3_common", 3}, {"warrior_4_common", 3},
        {"warrior_5_common", 3}},
       true, true},
      {"a common with room",
       {{"warrior_2_common", 2}, {"warrior_1_epic", 3}, {"warrior_2_epic", 3}, {"warrior_3_epic", 3},
        {"warrior_4_epic", 3}},
       false, false},
      {"epics of three and rares of two",
       {{"warrior_1_epic", 3}, {"warrior_2_epic", 3}, {"warrior_1_rare", 2}, {"warrior_2_rare", 2},
        {"warrior_3_rare", 1}},
       true, false},
      {"one rare of three",
       {{"warrior_1_epic", 1}, {"warrior_2_epic", 2}, {"warrior_1_rare", 3}, {"warrior_2_rare", 2},
        {"warrior_3_epic", 3}},
       true, true},
  };
  engine::GameObject* failedEffect = gm->scene().CreateGameObject("HireWarriorFailedEffect");
  failedEffect->SetActive(false);
  gm->HireWarriorFailedEffect = failedEffect;
  engine::Image* image = HudImage();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (size_t i = 0; i < c.slots.size(); ++i) FillSlot(i, c.slots[i].id, c.slots[i].count);
    failedEffect->SetActive(false);
    std::vector<bool> signals;
    const auto token = gm->OnFailedToHireWarrior.Subscribe([&](bool canMerge) { signals.push_back(canMerge); });
    engine::Debug::Capture log;
    const int food = gm->CurrentFood();

    // warrior_1_common sits nowhere with room in any case.
    gm->HireWarrior(image, "warrior_1_common", nullptr);
    ASSERT_TRUE(StepUntil([&] { return failedEffect->activeSelf(); }));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "All slots are full!"));
    EXPECT_FALSE(image->enabled());  // hidden while the effect plays
    StepGameTime(0.3);
    EXPECT_FALSE(image->enabled());
    EXPECT_TRUE(signals.empty());  // raised only after the effect
    ASSERT_TRUE(StepUntil([&] { return gm->isHireNewWarriorAvailable; }, 0.2));
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(gm->CurrentFood(), food);  // a failed summon gives nothing back
    if (c.signalled) {
      EXPECT_EQ(signals, std::vector<bool>{c.canMerge});
    } else {
      EXPECT_TRUE(signals.empty());
    }
    for (size_t i = 0; i < c.slots.size(); ++i) {
      EXPECT_EQ(slot(i).warriorID, c.slots[i].id);
      EXPECT_EQ(slot(i).warriorsCount, c.slots[i].count);
    }
    gm->OnFailedToHireWarrior.Unsubscribe(token);
  }
}

// A deck whose warriors of a tier are all missing from that tier's chance
// list used to put a card with an empty id on a slot.
TEST_F(Hiring, NoDeckWarriorOfTheTierPlacesNothingAndGivesThePaidFoodBack) {
  gm->rareWarriorsList.clear();
  engine::Debug::Capture log;
  gm->SetCurrentFood(100);
  gm->HireWarriorByTier(WarriorTier::Rare);  // a merge's free summon: nothing to give back
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No warrior of tier Rare in the deck to summon"));
  EXPECT_EQ(gm->CurrentFood(), 100);

  gm->PlayerDeck[WarriorTier::Common] = {"warrior_9_common"};
  gm->SetCurrentFood(100 - kHireCost);  // the HUD has taken the price
  gm->HireWarrior(HudImage(), "", nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No warrior of tier Common in the deck to summon"));
  EXPECT_EQ(gm->CurrentFood(), 100);
  EXPECT_TRUE(gm->isHireNewWarriorAvailable);
  for (size_t i = 0; i < gm->warriorDeckSlotControllersList.size(); ++i) EXPECT_TRUE(slot(i).isEmpty()) << i;

  // Summoning goes on once the deck has a warrior of the tier again.
  gm->PlayerDeck[WarriorTier::Common] = {"warrior_3_common"};
  gm->HireWarrior(nullptr, "", nullptr);
  EXPECT_EQ(slot(0).warriorID, "warrior_3_common");
}

TEST_F(Hiring, AutoHireSignalNeedsABattleFoodAndNoRunningSummon) {
  struct Case {
    bool battle;
    int food;
    bool available;
    bool raised;
  };
  const std::vector<Case> cases = {{true, kHireCost, true, true},
                                   {false, kHireCost, true, false},
                                   {true, kHireCost - 1, true, false},
                                   {true, kHireCost + 100, false, false}};
  int raised = 0;
  gm->OnCanAutoHireWarrior.Subscribe([&] { ++raised; });
  for (const Case& c : cases) {
    gm->hasBattleStarted = c.battle;
    gm->SetCurrentFood(c.food);
    gm->isHireNewWarriorAvailable = c.available;
    raised = 0;
    gm->Update();  // the frame update ends with the signal
    EXPECT_EQ(raised, c.raised ? 1 : 0) << c.battle << " " << c.food << " " << c.available;
  }
}

}  // namespace
}  // namespace GameManagerTests
