/*
 * Builds steps 2 to 5 of the tutorial, each as a hidden object under the layer with its step
 * component and a TutorialOverlay. The overlay asks its focus function at every layout where to
 * point, and a tap on its target calls back into the step. Nothing is built until the needed
 * controls have been found, and the finished steps go into the list at the end.
 */
#include "Scene/TutorialMenuStepsBuilder.h"

#include "Scene/TutorialOverlay.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/GameManager/GameOverPopUpController.h"
#include "Scripts/InGameUI/InGameMenuController.h"
#include "Scripts/MainMenuUI/BattleMenuController.h"
#include "Scripts/MainMenuUI/ChestController.h"
#include "Scripts/Tutorial/TutorialStep_2.h"
#include "Scripts/Tutorial/TutorialStep_3.h"
#include "Scripts/Tutorial/TutorialStep_4.h"
#include "Scripts/Tutorial/TutorialStep_5.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Scene {

using namespace TutorialParts;
using engine::GameObject;

void BuildMenuTutorialSteps(GameObject& layer, engine::Scene& scene, GameManager::GameManagerController& manager,
                            StepList& steps) {
  auto* battleMenu = scene.FindObjectOfType<MainMenuUI::BattleMenuController>(true);
  auto* collect = Control<engine::Button>(scene, "CollectButton");
  // Checked before any object is made, so an early return leaves the layer and the list untouched.
  // The pointers tested here are used below without further checks.
  if (!battleMenu || !battleMenu->ChestParent || !battleMenu->StartChestPopupButton ||
      !battleMenu->OpenChestNowButton || !collect) {
    engine::Debug::LogError("Tutorial: without the battle screen and its chest popups, the tutorial ends after its battle");
    return;
  }
  // Not part of the check above: without a menu holder step 2 simply receives null.
  auto* hud = manager.InGameMenuHolder ? manager.InGameMenuHolder->GetComponent<InGameUI::InGameMenuController>()
                                       : nullptr;

  auto* step2 = StepObject<Tutorial::TutorialStep_2>(layer, 2);
  step2->CollectButton = collect;
  step2->InGamePlayMenuController = hud;
  step2->GameManagerController = &manager;
  step2->BattleMenuController = battleMenu;
  // The sentence passed here is only the initial one; the `text` function set below replaces it at
  // every layout.
  TutorialOverlay* collectOverlay =
      TutorialOverlay::Build(step2->gameObject(), TargetName(2), "You won! Tap to collect your reward.",
                             FocusOnComponent(collect), [step2] { step2->ExecuteTutorialStep(); });
  // The amounts won and the chest: the dialog they sit in.
  collectOverlay->explained = Explained({[&manager]() -> GameObject* {
    // Looked up at every layout, so the popup need not exist yet when the steps are built. A
    // missing link gives null, which Explained skips. The manager is captured by reference and
    // must outlive the overlay.
    const GameManager::GameOverPopUpController* popup = manager.gameOverPopUpControllerInst;
    engine::Transform* dialog = popup && popup->GemsText ? popup->GemsText->transform().parent() : nullptr;
    return dialog ? &dialog->gameObject() : nullptr;
  }});
  // A lost battle is played again from the menu.
  collectOverlay->text = [&manager] {
    return manager.NewWorldUnlocked() ? "You won! Tap to collect your reward." : "Tap to try the battle again.";
  };

  auto* step3 = StepObject<Tutorial::TutorialStep_3>(layer, 3);
  step3->ChestsGridParent = battleMenu->ChestParent;
  // The target waits until the step has found the slot it taps.
  TutorialOverlay::Build(
      step3->gameObject(), TargetName(3), "A chest! Tap it to see what is inside.",
      [step3]() -> GameObject* { return step3->chestController() ? &step3->chestController()->gameObject() : nullptr; },
      [step3] { step3->ExecuteTutorialStep(); });

  auto* step4 = StepObject<Tutorial::TutorialStep_4>(layer, 4);
  step4->StartTimerButton = battleMenu->StartChestPopupButton;
  // The button is already known, so a fixed focus is enough here, unlike step 3, whose slot is
  // asked for at each layout.
  TutorialOverlay* startOverlay =
      TutorialOverlay::Build(step4->gameObject(), TargetName(4), "Tap to start unlocking the chest.",
                             FocusOnComponent(battleMenu->StartChestPopupButton), [step4] { step4->ExecuteTutorialStep(); });
  // The chest and what it holds.
  startOverlay->explained =
      Explained({FocusOnComponent(battleMenu->StartChestPopupChestImage),
                 FocusOnParentOf(battleMenu->StartChestPopupCoinsRangeText),
                 FocusOnParentOf(battleMenu->StartChestPopupCardsText)});

  auto* step5 = StepObject<Tutorial::TutorialStep_5>(layer, 5);
  step5->ChestsGridParent = battleMenu->ChestParent;
  step5->OpenChestWithGemsButton = battleMenu->OpenChestNowButton;
  // Step 5 takes two taps, so each gets its own overlay on its own child object, and switching a
  // child switches its whole overlay. Both overlays call the same step, through different methods.
  GameObject& first = engine::UIFactory::CreateStretched(&step5->gameObject(), "SubStep0")->gameObject();
  GameObject& second = engine::UIFactory::CreateStretched(&step5->gameObject(), "SubStep1")->gameObject();
  step5->SubStep0 = &first;
  step5->SubStep1 = &second;
  TutorialOverlay::Build(first, TargetName(5), "Waiting is slow. Tap the chest again!",
                         [step5] { return step5->FirstChestSlot(); }, [step5] { step5->ExecuteTutorialStep(); });
  TutorialOverlay::Build(second, "TutorialStep_5_SubTarget", "Open it now with your gems!",
                         FocusOnComponent(battleMenu->OpenChestNowButton), [step5] { step5->OnSubStepClicked(); });
  // Only the first overlay may show when step 5 is switched on.
  second.SetActive(false);

  // Indexing does not grow the list, so the caller must pass it with at least 6 entries;
  // kStepCount gives 11.
  steps[2] = step2;
  steps[3] = step3;
  steps[4] = step4;
  steps[5] = step5;
}

}  // namespace Scene
