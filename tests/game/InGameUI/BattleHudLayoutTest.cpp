#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleHudFixture.h"
#include "Scene/BattlefieldLayout.h"
#include "Scripts/EnemyScripts/EnemyController.h"
#include "Scripts/EnemyScripts/EnemySpawnerController.h"
#include "Scripts/GameManager/WarriorDeckSlotController.h"
#include "Scripts/Utilities/MathUtilities.h"
#include "Scripts/WarriorScripts/WarriorsTowerController.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace {

using engine::Rect;

constexpr float kPanelTop = 1500;
constexpr float kUpperBarBottom = 200;
constexpr float kEdge = 24;

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class BattleHudLayout : public BattleHudFixture {
 protected:
  Rect ScreenRect(const std::string& name) { return engine::RectTransform::Of(*Named(name))->worldRect(); }
  // Where the camera shows an object's drawn outline on the canvas.
  Rect OnScreen(engine::GameObject& object) {
    const engine::Camera* camera = engine::Camera::main(*scene_);
    const std::vector<engine::Vector2> corners = Utilities::MathUtilities::GetBoundsWorldPositions(&object);
    const engine::Vector2 a = camera->WorldToScreen({corners[0].x, corners[0].y, 0});
    const engine::Vector2 b = camera->WorldToScreen({corners[3].x, corners[3].y, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  engine::GameObject& Tower() { return gm().warriorsTowerControllerInst->gameObject(); }
  // A finger's tap on the centre of the object; false when something else is on top there.
  bool Tap(engine::GameObject& object) {
    const Rect r = engine::RectTransform::Of(object)->worldRect();
    const engine::Vector2 centre{r.x + r.w / 2, r.y + r.h / 2};
    engine::GameObject* top = events().RaycastTop(centre);
    bool onIt = false;
    for (engine::Transform* t = top ? &top->transform() : nullptr; t; t = t->parent()) onIt = onIt || t == &object.transform();
    if (!onIt) return false;
    events().PointerDown(centre);
    Frames(1);
    events().PointerUp(centre);
    Frames(1);
    return true;
  }
};

// The fight is seen whole between the upper bar and the deck panel: the tower
// from its roof to its foot and the boss at its stop point with its health
// bar; the wave banner covers neither.
TEST_F(BattleHudLayout, TheWholeFightStandsAboveTheDeckPanel) {
  StartBattle();
  EnemyScripts::EnemyController* boss = nullptr;
  for (int i = 0; i < 60 * 60 && !(boss && !boss->isMoving); ++i) {
    Frames(1);
    boss = gm().enemySpawnerControllerInst->boss();
  }
  ASSERT_NE(boss, nullptr);
  ASSERT_FALSE(boss->isMoving) << "the boss waits at its stop point";
  ASSERT_NEAR(boss->transform().position().y, Scene::BattlefieldLayout::kBossStopPoint.y, 0.5f);

  const Rect tower = OnScreen(Tower());
  const Rect bossRect = OnScreen(boss->gameObject());
  for (const Rect& r : {tower, bossRect}) {
    EXPECT_GE(r.y, kUpperBarBottom);
    EXPECT_LE(r.y + r.h, kPanelTop);
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.x + r.w, 1080);
  }
  // Neither the wave banner nor the merge-or-sell notice hides the boss or the tower.
  for (const char* notice : {"WaveAnnouncement", "SellWarriorToHirePopup"}) {
    SCOPED_TRACE(notice);
    const Rect r = ScreenRect(notice);
    EXPECT_FALSE(Overlap(r, bossRect));
    EXPECT_FALSE(Overlap(r, tower));
    EXPECT_LE(r.y + r.h, kPanelTop);
  }
  // The tower's health number sits on the tower, above the panel.
  const Rect health = ScreenRect("HPText");
  EXPECT_TRUE(Overlap(health, tower));
  EXPECT_LE(health.y + health.h, kPanelTop);
}

// The deck panel holds the slots and the summon controls, clear of the screen
// edges; every control there is a full finger in size and no text is small.
TEST_F(BattleHudLayout, TheDeckPanelHoldsFingerSizedControls) {
  StartBattle();
  const Rect panel = ScreenRect("DeckPanel");
  EXPECT_FLOAT_EQ(panel.y, kPanelTop);
  EXPECT_FLOAT_EQ(panel.y + panel.h, 1920);
  EXPECT_FLOAT_EQ(panel.w, 1080);

  std::vector<std::string> controls{"SummonButton", "AutoSummonButton"};
  for (int i = 0; i < 5; ++i) {
    const std::string slot = "DeckSlot_" + std::to_string(i) + "/";
    for (const char* part : {"SellButtonObject", "mergeActiveButton", "mergeInactiveButton"}) controls.push_back(slot + part);
  }
  for (const std::string& name : controls) {
    SCOPED_TRACE(name);
    engine::GameObject* object = nullptr;
    const size_t slash = name.find('/');
    if (slash == std::string::npos) {
      object = Named(name);
    } else if (engine::Transform* part = Named(name.substr(0, slash))->transform().FindDeep(name.substr(slash + 1))) {
      object = &part->gameObject();
    }
    ASSERT_NE(object, nullptr);
    const Rect r = engine::RectTransform::Of(*object)->worldRect();
    EXPECT_GE(r.w, 96);
    EXPECT_GE(r.h, 96);
    EXPECT_GE(r.y, kPanelTop);
    EXPECT_GE(r.x, kEdge);
    EXPECT_LE(r.x + r.w, 1080 - kEdge);
    EXPECT_LE(r.y + r.h, 1920 - kEdge);
  }
  for (engine::Text* text : gm().InGameMenuHolder->GetComponentsInChildren<engine::Text>(true)) {
    EXPECT_GE(text->fontSize, 28) << text->gameObject().name();
  }
  // Prices stay on one line, whatever the sale pays.
  for (auto* slot : gm().warriorDeckSlotControllersList) EXPECT_FALSE(slot->warriorsSellPriceText->wrap);
}

// While the battle fades in, the tower shows the health it will fight with,
// also after a battle that left it at nothing.
TEST_F(BattleHudLayout, TheTowerShowsItsFullHealthDuringTheStartFade) {
  for (const bool afterALoss : {false, true}) {
    SCOPED_TRACE(afterALoss);
    if (afterALoss) {
      StartBattle();
      gm().warriorsTowerControllerInst->Damage(1e9f);
      for (int i = 0; i < 600 && !Named("CollectButton")->activeInHierarchy(); ++i) Frames(1);
      ASSERT_TRUE(Click("CollectButton"));
      Seconds(1);
      ASSERT_EQ(gm().warriorsTowerControllerInst->HPText->text(), "0");
    }
    gm().StartBattleClicked();
    Frames(2);
    ASSERT_FALSE(gm().hasBattleStarted) << "still fading in";
    const std::string shown = gm().warriorsTowerControllerInst->HPText->text();
    for (int i = 0; i < 60 && !gm().hasBattleStarted; ++i) Frames(1);
    ASSERT_TRUE(gm().hasBattleStarted);
    EXPECT_EQ(shown, gm().warriorsTowerControllerInst->HPText->text());
    EXPECT_NE(shown, "0");
    gm().ReturnToMainMenu();
    Seconds(1);
  }
}

// Three equal warriors merge with a short burst over their slot.
TEST_F(BattleHudLayout, AMergePlaysAShortBurstOverTheSlot) {
  StartBattle();
  auto& slot = *gm().warriorDeckSlotControllersList.front();
  slot.SetWarriorCard("warrior_1_common", 3);
  ASSERT_FALSE(slot.MergeEffect->activeSelf());
  ASSERT_TRUE(Tap(*slot.mergeActiveButton));
  EXPECT_TRUE(slot.MergeEffect->activeSelf());
  Seconds(1);
  EXPECT_FALSE(slot.MergeEffect->activeSelf()) << "the burst hides itself";
  EXPECT_EQ(slot.tierOfWarrior, GameManager::WarriorTier::Rare) << "the free summon landed";
}

}  // namespace
