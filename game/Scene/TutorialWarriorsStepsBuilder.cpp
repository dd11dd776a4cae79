/*
 * Builds steps 6 to 9 of the tutorial, from the warriors tab through a card and its upgrade button
 * to the level-up, and a hint that leads back to the battle tab. Each step is a hidden object
 * whose overlay finds its control through a focus function and passes taps back to the step. The
 * hint has no tap target, so taps go to the game itself. If a needed control is missing, nothing
 * is built and the list stays as it was.
 */
#include "Scene/TutorialWarriorsStepsBuilder.h"

#include "Scene/TutorialOverlay.h"
#include "Scripts/GameManager/GameTypes.h"
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/UpgradeWarriorsMenuController.h"
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/WarriorUpgradeCellController.h"
#include "Scripts/Tutorial/TutorialStep_6.h"
#include "Scripts/Tutorial/TutorialStep_7.h"
#include "Scripts/Tutorial/TutorialStep_8.h"
#include "Scripts/Tutorial/TutorialStep_9.h"
#include "engine/ui/Text.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Scene {

using namespace TutorialParts;
using engine::GameObject;

namespace {

// The warrior levelled up at the end of the tutorial: the first chest brings
// 15 of its cards and its price is well inside the chest's coins.
constexpr GameManager::AllWarriorsEnum kWarriorIdToUpgrade = GameManager::AllWarriorsEnum::warrior_2_common;

// Turns a hidden object into null, so callers can treat "absent" and "not on screen" alike and
// fall through to the next choice.
GameObject* Shown(GameObject* object) { return object && object->activeInHierarchy() ? object : nullptr; }

// Accepts a null root, so the result of an expired handle can be passed straight in.
GameObject* Child(GameObject* root, const char* name) {
  engine::Transform* found = root ? root->transform().FindDeep(name) : nullptr;
  return found ? &found->gameObject() : nullptr;
}

// After the level-up the player closes the popups alone; the hint points at
// whatever is in the way back to the battle tab.
void BuildReturnHint(GameObject& layer, engine::Scene& scene, MainMenuUI::UpgradeWarriorsMenuController& menu,
                     engine::Button& battleTab, Tutorial::TutorialStep_9& step9) {
  // Placed under the layer, not under step 9's object, so it can be shown while that object is
  // hidden.
  GameObject& hint = engine::UIFactory::CreateStretched(&layer, "TutorialStep_9_Hint")->gameObject();
  // The functions below run at later layouts, long after this one returns, so they hold handles
  // that are checked on each use. The scene is kept as a plain pointer and must outlive the hint.
  engine::Handle<GameObject> infoPopup(menu.InfoPopup);
  engine::Handle<GameObject> tab(&battleTab.gameObject());
  engine::Scene* where = &scene;
  auto closeUpgrade = [where] { return Shown(where->Find("CloseUpgradePopupButton")); };
  auto closeInfo = [infoPopup] { return Shown(Child(infoPopup.get(), "Close_Button")); };
  // The battle tab only while a tap there would reach it: not while the
  // level-up still plays over it, before its close button is offered.
  auto reachableTab = [tab]() -> GameObject* {
    GameObject* button = Shown(tab.get());
    const engine::EventSystem* events = engine::EventSystem::current();
    const engine::RectTransform* rect = button ? engine::RectTransform::Of(*button) : nullptr;
    if (!rect || !events) return nullptr;
    // Probes the middle of the button: a rect at (540, 1680) of 540 by 240 is tested at (810,
    // 1800).
    const engine::Rect r = rect->worldRect();
    GameObject* top = events->RaycastTop({r.x + r.w / 2, r.y + r.h / 2});
    // The topmost hit may be a part inside the button, such as its label, and that counts as
    // reaching it.
    return top && (top == button || top->transform().IsChildOf(&button->transform())) ? button : nullptr;
  };
  // The empty target name makes this a hint: no dimming and no target, hence no tap function.
  TutorialOverlay* overlay = TutorialOverlay::Build(
      hint, "", "Tap Battle for your next fight!",
      [closeUpgrade, closeInfo, reachableTab]() -> GameObject* {
        // The order is the priority: the level-up's close button, then the info popup's, and the
        // tab only when neither is shown.
        if (GameObject* close = closeUpgrade()) return close;
        if (GameObject* close = closeInfo()) return close;
        return reachableTab();
      },
      nullptr);
  // Must test in the same order as the focus function, or the words would not match the control
  // pointed at. An empty string hides the bubble but leaves the ring and hand.
  overlay->text = [closeUpgrade, closeInfo, reachableTab] {
    // The level-up's own popup speaks for itself.
    if (closeUpgrade()) return std::string();
    if (closeInfo()) return std::string("Tap to close.");
    return std::string(reachableTab() ? "Tap Battle for your next fight!" : "");
  };
  hint.SetActive(false);
  step9.ReturnHint = &hint;
}

}  // namespace

void BuildWarriorsTutorialSteps(GameObject& layer, engine::Scene& scene, StepList& steps) {
  auto* menu = scene.FindObjectOfType<MainMenuUI::UpgradeWarriorsMenuController>(true);
  auto* warriorsTab = Control<engine::Button>(scene, "UpgradeSectionButton");
  auto* battleTab = Control<engine::Button>(scene, "MainMenuSwitchButton");
  // Tested before anything is built; the code below dereferences these without asking again.
  if (!menu || !menu->CardCollectionParent || !menu->UpgradeButton || !warriorsTab || !battleTab) {
    engine::Debug::LogError("Tutorial: without the warriors menu and its tab, the tutorial ends before the level-up");
    return;
  }

  auto* step6 = StepObject<Tutorial::TutorialStep_6>(layer, 6);
  step6->UpgradeSectionButton = warriorsTab;
  TutorialOverlay::Build(step6->gameObject(), TargetName(6), "Now make a warrior stronger. Tap Warriors!",
                         FocusOnComponent(warriorsTab), [step6] { step6->ExecuteTutorialStep(); });

  auto* step7 = StepObject<Tutorial::TutorialStep_7>(layer, 7);
  step7->CardsGridParent = menu->CardCollectionParent;
  step7->WarriorIdToUpgrade = kWarriorIdToUpgrade;
  // The cell is searched for at every layout. While there is none, the focus is null and the tap
  // target stays off.
  TutorialOverlay::Build(
      step7->gameObject(), TargetName(7), "Tap your archer's card.",
      [step7]() -> GameObject* { return step7->FindCell() ? &step7->FindCell()->gameObject() : nullptr; },
      [step7] { step7->ExecuteTutorialStep(); });

  // Given the same grid and warrior id as step 7, so the upgrade button it waits for belongs to
  // the card tapped there.
  auto* step8 = StepObject<Tutorial::TutorialStep_8>(layer, 8);
  step8->CardsGridParent = menu->CardCollectionParent;
  step8->WarriorIdToUpgrade = kWarriorIdToUpgrade;
  // The target waits for the opened card's upgrade button.
  TutorialOverlay::Build(
      step8->gameObject(), TargetName(8), "It has enough cards. Tap Upgrade!",
      [step8]() -> GameObject* {
        auto* cell = step8->FindCell();
        return cell ? Shown(Child(&cell->gameObject(), "UpgradeButton")) : nullptr;
      },
      [step8] { step8->ExecuteTutorialStep(); });

  auto* step9 = StepObject<Tutorial::TutorialStep_9>(layer, 9);
  step9->UpgradeCardPopupButton = menu->UpgradeButton;
  step9->MainMenuSwitchButton = battleTab;
  // Each stat's parent row is kept clear of the bubble; rows that are hidden at the time are
  // skipped.
  TutorialOverlay* levelUp =
      TutorialOverlay::Build(step9->gameObject(), TargetName(9), "Tap to level your warrior up!",
                             FocusOnComponent(menu->UpgradeButton), [step9] { step9->ExecuteTutorialStep(); });
  // The rows the level-up raises.
  levelUp->explained = Explained({FocusOnParentOf(menu->AttackText), FocusOnParentOf(menu->HealthText),
                                  FocusOnParentOf(menu->SpeedText), FocusOnParentOf(menu->RangeText),
                                  FocusOnParentOf(menu->AttackSpeedText), FocusOnParentOf(menu->AreaDamageText)});
  // Needs step 9 to exist already, since it stores the hint in that step's ReturnHint.
  BuildReturnHint(layer, scene, *menu, *battleTab, *step9);

  // The list must already hold at least 10 entries, as indexing does not extend it.
  steps[6] = step6;
  steps[7] = step7;
  steps[8] = step8;
  steps[9] = step9;
}

}  // namespace Scene
