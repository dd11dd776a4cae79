#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/core/Transform.h"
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

  void CheckScreen(const std::string& screen) {
    const std::vector<engine::GameObject*> buttons = ReachableButtons();
    ASSERT_GT(buttons.size(), 1u) << screen;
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
  Tap("CloseStartChestPopupButton");
  Tap("SettingsButton");
  Frames(2);
  CheckScreen("settings popup");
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
  Tap("PauseButton");
  Frames(2);
  CheckScreen("pause popup");
}

}  // namespace
