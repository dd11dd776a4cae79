#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "Scripts/MainMenuUI/BattleMenuController.h"
#include "Scripts/WarriorScripts/WarriorsTowerController.h"
#include "engine/core/Transform.h"
#include "engine/platform/RunInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace {

std::string PathOf(engine::GameObject& object) {
  std::string path = object.name();
  for (engine::Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

// On each screen the controls a finger can reach at once stand apart: at
// least 96 × 96 each (9 mm on a typical phone) and never closer than 8 px,
// so a finger on one does not take its neighbour. Controls that hold others
// (a popup's backdrop, the chest reveal's sheet) are not neighbours of what
// they hold. The only exceptions are listed here, with why.
class TouchTargets : public GameSceneFixture {
 protected:
  static constexpr float kSmallest = 96;
  static constexpr float kGap = 8;

  std::vector<engine::GameObject*> ReachableButtons() {
    std::vector<engine::GameObject*> found;
    for (engine::Button* button : scene().FindObjectsOfType<engine::Button>(false)) {
      if (!button->IsInteractable()) continue;
      engine::GameObject* object = &button->gameObject();
      const engine::Rect r = engine::RectTransform::Of(*object)->worldRect();
      const engine::Vector2 c{r.x + r.w / 2, r.y + r.h / 2};
      bool reaches = false;
      for (engine::GameObject* hit = events().RaycastTop(c); hit && !reaches;
           hit = hit->transform().parent() ? &hit->transform().parent()->gameObject() : nullptr) {
        reaches = hit == object;
      }
      if (reaches) found.push_back(object);
    }
    return found;
  }

  // `fewest`: how many controls the screen offers at the least (a popup may have one only).
  void CheckScreen(const std::string& screen, size_t fewest = 2) {
    const std::vector<engine::GameObject*> buttons = ReachableButtons();
    ASSERT_GE(buttons.size(), fewest) << screen;
    for (size_t i = 0; i < buttons.size(); ++i) {
      const engine::Rect a = engine::RectTransform::Of(*buttons[i])->worldRect();
      EXPECT_GE(a.w, kSmallest) << screen << ": " << PathOf(*buttons[i]);
      EXPECT_GE(a.h, kSmallest) << screen << ": " << PathOf(*buttons[i]);
      for (size_t j = i + 1; j < buttons.size(); ++j) {
        const engine::Rect b = engine::RectTransform::Of(*buttons[j])->worldRect();
        const bool aHoldsB = b.x >= a.x && b.y >= a.y && b.x + b.w <= a.x + a.w && b.y + b.h <= a.y + a.h;
        const bool bHoldsA = a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
        if (aHoldsB || bHoldsA) continue;
        const float gapX = std::max(b.x - (a.x + a.w), a.x - (b.x + b.w));
        const float gapY = std::max(b.y - (a.y + a.h), a.y - (b.y + b.h));
        EXPECT_GE(std::max(gapX, gapY), kGap)
            << screen << ": " << PathOf(*buttons[i]) << " and " << PathOf(*buttons[j]);
      }
    }
  }
};

TEST_F(TouchTargets, EachScreensControlsAreLargeAndApart) {
  PresetTutorialDone();
  engine::StoredSettings::instance().SetInt("ChestTaken_0", 1);
  Launch();
  CheckScreen("battle tab");
  Tap("ChestSlot_0");
  Frames(2);
  CheckScreen("start chest popup");
  Tap("ChestOddsButton");
  Frames(2);
  CheckScreen("chest odds popup");
  Tap("OddsOkButton");
  Tap("CloseStartChestPopupButton");
  Tap("SettingsButton");
  Frames(2);
  CheckScreen("settings popup");
  Tap("ResetProgressButton");
  Frames(2);
  CheckScreen("reset question");
  Tap("CancelResetButton");
  Frames(2);
  Tap("AccessibilityButton");
  Frames(2);
  CheckScreen("accessibility page");
  Tap("AccessibilityDoneButton");
  Tap("CloseSettingsButton");
  Tap("UpgradeSectionButton");
  RunFor(1);
  CheckScreen("warriors tab");
  Tap("MainMenuSwitchButton");
  RunFor(1);
  Tap("BattleButton");
  RunFor(2);
  CheckScreen("battle");
  Tap("SummonOddsButton");
  Frames(2);
  CheckScreen("summon odds popup");
  Tap("CloseOddsButton");
  Tap("PauseButton");
  Frames(2);
  CheckScreen("pause popup");
  Tap("SurrenderButton");
  Frames(2);
  CheckScreen("surrender question");
  Tap("KeepFightingButton");
}

// The popups that come one after the other on the way of a chest, a card and
// a battle: the chest reveal and its summary page, a warrior's info popup and
// its level-up, and the end of a won and of a lost battle.
TEST_F(TouchTargets, EachPopupsControlsAreLargeAndApart) {
  double now = kWallClock;
  engine::Time::SetWallSource([&now] { return now; });
  PresetTutorialDone();
  Launch();
  gm().SetNextRiggedChest(GameManager::ChestType::Common, {{"coins", 100}, {"warrior_1_common", 2}});
  ASSERT_TRUE(gm().AddChest());
  gm().StartChestTimer(0);
  now += 24 * 3600;
  scene().FindObjectOfType<MainMenuUI::BattleMenuController>(true)->PopulateChests();
  Frames(2);
  Tap("ChestSlot_0");
  RunFor(1.5f);
  ASSERT_TRUE(Shown("ChestOpenRewardPopup"));
  CheckScreen("chest reveal");
  Tap("NextPrizeArea");
  RunFor(1.5f);
  Tap("NextPrizeArea");
  RunFor(3);
  ASSERT_NE(ShownAt("FinalSummaryParent/Close_Button"), nullptr);
  CheckScreen("chest reveal summary");
  Tap("FinalSummaryParent/Close_Button");
  Frames(2);

  const std::string id = "warrior_1_common";
  gm().UpdateWarriorCards(id, 1000);
  gm().SetCurrentCoins(1'000'000);
  Tap("UpgradeSectionButton");
  RunFor(1);
  Tap(id + "/ExpandClickArea");
  RunFor(0.3f);
  Tap(id + "/UpgradeButton");  // with cards enough the card offers the level-up, which opens its info first
  Frames(2);
  ASSERT_NE(ShownAt("InfoPopup"), nullptr);
  CheckScreen("warrior info popup");
  Tap("InfoPopup/UpgradeButton");
  RunFor(4);
  ASSERT_TRUE(Shown("CloseUpgradePopupButton"));
  CheckScreen("level-up popup", 1);
  Tap("CloseUpgradePopupButton");
  RunFor(1);
  // A card for a full tier opens the replace view.
  gm().UpdateWarriorCards("warrior_4_common", 1);
  Tap("MainMenuSwitchButton");
  RunFor(1);
  Tap("UpgradeSectionButton");
  RunFor(1);
  Tap("warrior_4_common/ExpandClickArea");
  RunFor(0.3f);
  Tap("warrior_4_common/UseButton");
  RunFor(0.5f);
  ASSERT_NE(ShownAt("ReplaceCardDeckParent"), nullptr);
  CheckScreen("replace view");
  Tap("ReplaceOkButton");
  RunFor(1);

  Tap("MainMenuSwitchButton");
  RunFor(1);
  for (const bool won : {false, true}) {  // a first win goes on to the world's reward
    Tap("BattleButton");
    RunFor(2);
    if (won) {
      gm().WinGame();
    } else {
      gm().warriorsTowerControllerInst->Damage(1e9f);
    }
    RunFor(5);
    ASSERT_TRUE(Shown("CollectButton")) << (won ? "won" : "lost");
    CheckScreen(won ? "won battle's end popup" : "lost battle's end popup", 1);
    Tap("CollectButton");
    RunFor(2);
  }
}

// The question about notifications, asked once in the window on a quiet menu.
TEST_F(TouchTargets, TheNotificationQuestionsControlsAreLargeAndApart) {
  LaunchLaterStartInAWindow();
  const bool asked = ShownAt("NotificationPermissionDialog") != nullptr;
  if (asked) CheckScreen("notification question");
  engine::RunInfo::windowed = false;
  engine::RunInfo::saveFolder.clear();
  ASSERT_TRUE(asked);
}

}  // namespace
