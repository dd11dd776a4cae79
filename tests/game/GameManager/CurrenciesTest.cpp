/*
 * Runs the launched game scene and checks how gems, coins and food change through the game
 * manager, in memory and in the stored settings. The expected amounts of a gem drop and its timer
 * are read from the general data file, so the gem tests follow an edit of those numbers. Food and
 * battle coins also leave an effect object in the scene, which the tests find by its template
 * name. Time moves on only where a test steps frames, so calls made in a row share one moment.
 */
#include <gtest/gtest.h>

#include "engine/platform/Resources.h"

#include <limits>
#include <string>
#include <vector>

#include "game/Scene/GameSceneFixture.h"
#include "Scripts/Utilities/StoredSettingsForms.h"
#include "Scripts/Utilities/StringUtilities.h"
#include "engine/core/Debug.h"

namespace {

using Utilities::StoredSettingsForms;

class Currencies : public GameSceneFixture {
 protected:
  // The templates are cleared before the launch because the launched scene registers its own;
  // clearing afterwards would take those away. A failed assertion here also keeps the test body
  // from running, so no test works with unread amounts.
  void SetUp() override {
    GameSceneFixture::SetUp();
    engine::Resources::ClearTemplates();
    PresetTutorialDone();
    Launch();
    ASSERT_TRUE(gm().isDataLoaded);
    gemsPerDrop_ = DataFile("generalData")["Gameplay"]["GemsToDropBattleAfterTimer"].AsInt();
    timerSeconds_ = DataFile("generalData")["Gameplay"]["GemsBattleTimerSeconds"].AsFloat();
  }
  void TearDown() override {
    engine::Resources::ClearTemplates();
    GameSceneFixture::TearDown();
  }

  // A drop effect that leaves a named object where it was asked for.
  static void RegisterEffect(const std::string& path) {
    // The path is captured by value because the function is called long after RegisterEffect has
    // returned. It doubles as the object's name, which is what CountNamed looks for.
    engine::Resources::RegisterTemplate({path, [path](engine::Scene& scene, engine::Transform* parent) {
                                           return scene.CreateGameObject(path, parent);
                                         }});
  }
  int CountNamed(const std::string& name) const {
    int count = 0;
    // An object already marked for destruction can still stand in the scene's list, so it is left
    // out. Each match adds 1, as a bool counts as 0 or 1.
    for (const auto& o : scene_->objects()) count += o->name() == name && !o->destroyPending();
    return count;
  }

  int gemsPerDrop_ = 0;
  float timerSeconds_ = 0;
};

TEST_F(Currencies, TwoKillsInOneFrameWithTheTimerStoppedPayOnce) {
  ASSERT_FALSE(gm().IsGemRunning());
  const std::int64_t gems = gm().Gems();
  engine::Debug::Capture log;

  // No frame runs between the two calls: the first starts the timer, and the second must already
  // see it running.
  EXPECT_TRUE(gm().GiveGemsOnDrop());
  EXPECT_FALSE(gm().GiveGemsOnDrop());

  EXPECT_EQ(gm().Gems(), gems + gemsPerDrop_);
  EXPECT_EQ(StoredSettingsForms::GetLong("Gems"), gems + gemsPerDrop_);
  // This counts awards, not gems, so it is 1 whatever the size of a drop.
  EXPECT_EQ(gm().CurrentGameplayGems(), 1);
  EXPECT_TRUE(gm().IsGemRunning());
  int drops = 0;
  for (const auto& line : log.lines()) drops += line.text == "Drop Gem!";
  EXPECT_EQ(drops, 1);
  EXPECT_TRUE(log.Contains("_gemsTimer : " + Utilities::StringUtilities::floatToString(timerSeconds_)));
}

TEST_F(Currencies, GemTimerBlocksForItsGameTimeThenAllowsAgain) {
  ASSERT_GT(timerSeconds_, 0.1f);
  ASSERT_TRUE(gm().GiveGemsOnDrop());
  // Read before any frame is stepped, so it is also the moment the timer started.
  const double started = engine::Time::time();
  EXPECT_NEAR(gm().NextGemRemainingTime(), timerSeconds_, 1e-3);
  EXPECT_NEAR(gm().NextGemProgress(), 0.0f, 1e-3);

  // Still blocked a few frames before the end, paused battle or not.
  gm().isGamePaused = true;
  while (engine::Time::time() < started + timerSeconds_ - 3 * kFrame) Frames(1);
  EXPECT_TRUE(gm().IsGemRunning());
  EXPECT_FALSE(gm().GiveGemsOnDrop());
  EXPECT_GT(gm().NextGemProgress(), 0.9f);

  // The loop left at most three frames of the timer; the fourth gives room for rounding.
  Frames(4);
  EXPECT_FALSE(gm().IsGemRunning());
  EXPECT_LE(gm().NextGemRemainingTime(), 0.0f);
  EXPECT_TRUE(gm().GiveGemsOnDrop());
  EXPECT_EQ(gm().CurrentGameplayGems(), 2);
}

TEST_F(Currencies, GemsAreStoredAndBattleAwardsCountOnePerAward) {
  gm().AddGems(5, true);
  EXPECT_EQ(gm().Gems(), 5);
  EXPECT_EQ(gm().CurrentGameplayGems(), 1);
  gm().AddGems(5, false);
  EXPECT_EQ(gm().CurrentGameplayGems(), 1);
  gm().SpendGem(3);
  EXPECT_EQ(StoredSettingsForms::GetLong("Gems"), 7);
  EXPECT_EQ(gm().Gems(), 7);
}

// An edited save can hold gems at either end of their range: a drop, an award
// or a spend stops there instead of wrapping around.
TEST_F(Currencies, GemsAtTheEndsOfTheirRangeStayThere) {
  constexpr std::int64_t kTop = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kBottom = std::numeric_limits<std::int64_t>::min();
  // Written straight to the store, past the game manager, whose next drop must start from this
  // value. One gem reaches the top, and the 1000 after it would wrap.
  StoredSettingsForms::SetLong("Gems", kTop - 1);
  ASSERT_TRUE(gm().GiveGemsOnDrop());
  EXPECT_EQ(gm().Gems(), kTop);
  gm().AddGems(1000, false);
  EXPECT_EQ(StoredSettingsForms::GetLong("Gems"), kTop);
  StoredSettingsForms::SetLong("Gems", kBottom + 1);
  gm().SpendGem(5);
  EXPECT_EQ(gm().Gems(), kBottom);
}

TEST_F(Currencies, CoinsMirrorToTheStoreOnEveryChange) {
  // Five thousand million does not fit in 32 bits, so a narrower type anywhere on the way to the
  // store would show.
  gm().CollectCoins(5'000'000'000);
  EXPECT_EQ(gm().CurrentCoins(), 5'000'000'000);
  EXPECT_EQ(StoredSettingsForms::GetLong("CurrentCoins"), 5'000'000'000);
  gm().TakeCoins(1);
  EXPECT_EQ(StoredSettingsForms::GetLong("CurrentCoins"), 4'999'999'999);
  // The plain setter replaces the memory only.
  gm().SetCurrentCoins(3);
  EXPECT_EQ(StoredSettingsForms::GetLong("CurrentCoins"), 4'999'999'999);
}

TEST_F(Currencies, FoodShowsItsEffectUnlessGivenTheZeroPoint) {
  RegisterEffect("Prefabs/Effects/FoodDropped");
  struct Case {
    engine::Vector3 position;
    bool effect;
  };
  // The zero point is matched with a small tolerance: 0.000005 away still counts as zero, 0.00002
  // does not.
  const std::vector<Case> cases = {{{0, 0, 0}, false}, {{0, 0.000005f, 0}, false},
                                   {{0, 0.00002f, 0}, true}, {{1.5f, -2, 0}, true}};
  // A running total, because the effects of earlier cases stay in the scene.
  int effects = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.position.x << ", " << c.position.y);
    const int food = gm().CurrentFood();
    gm().CollectFood(4, c.position);
    EXPECT_EQ(gm().CurrentFood(), food + 4);
    effects += c.effect;
    EXPECT_EQ(CountNamed("Prefabs/Effects/FoodDropped"), effects);
  }
  const engine::GameObject* last = nullptr;
  for (const auto& o : scene_->objects()) {
    if (o->name() == "Prefabs/Effects/FoodDropped") last = o.get();
  }
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->transform().position(), (engine::Vector3{1.5f, -2, 0}));

  gm().TakeFood(10);
  // Four cases of 4 food each gave 16, with or without an effect.
  EXPECT_EQ(gm().CurrentFood(), DataFile("generalData")["Gameplay"]["StartFood"].AsInt() + 16 - 10);
}

TEST_F(Currencies, MissingDropEffectIsReportedAndTheCurrencyStillChanges) {
  engine::Resources::ClearTemplates();  // the scene registered the real effects
  engine::Debug::Capture log;
  gm().CollectFood(3, {1, 1, 0});
  gm().CollectGameplayCoins(25, {2, 1, 0});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Missing object template Prefabs/Effects/FoodDropped"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Missing object template Prefabs/Effects/CoinDropped"));
  EXPECT_EQ(gm().CurrentGameplayCoins(), 25);

  RegisterEffect("Prefabs/Effects/CoinDropped");
  gm().CollectGameplayCoins(5, {2, 1, 0});
  EXPECT_EQ(gm().CurrentGameplayCoins(), 30);
  EXPECT_EQ(CountNamed("Prefabs/Effects/CoinDropped"), 1);
  // Battle coins are not the player's coins until the battle pays them out.
  EXPECT_EQ(gm().CurrentCoins(), 0);
}

}  // namespace
