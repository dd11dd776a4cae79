/*
 * Assembles the tutorial on its own canvas: first the controller and touch blocker, then the
 * steps, and last the automatic-summon introduction. The game's controls are looked up once and
 * shared among the controller and the steps. Each step is stored at the index equal to its number,
 * partly here and partly by the menu and warriors builders. An overlay's target lies over the real
 * control and takes its tap, so the tap runs the step's code instead of the control's own
 * listeners.
 */
#include "Scene/TutorialLayerBuilder.h"

#include <string>
#include <vector>

#include "Scene/TutorialMenuStepsBuilder.h"
#include "Scene/TutorialOverlay.h"
#include "Scene/TutorialStepParts.h"
#include "Scene/TutorialWarriorsStepsBuilder.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/GameManager/GameTypes.h"
#include "Scripts/InGameUI/InGameMenuController.h"
#include "Scripts/Tutorial/TutorialBackKeyGuard.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "Scripts/Tutorial/TutorialStep_0.h"
#include "Scripts/Tutorial/TutorialStep_1.h"
#include "Scripts/Tutorial/TutorialStep_10.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"

namespace Scene {

using namespace TutorialParts;

namespace {

using engine::GameObject;
using GameManager::AllWarriorsEnum;

// Above the game's UI canvas.
constexpr int kTutorialCanvasOrder = 50;

// The tutorial battle's first summons: one warrior of each kind the starting
// deck holds, the fighter first.
const std::vector<AllWarriorsEnum> kForcedWarriors{AllWarriorsEnum::warrior_1_common,
                                                   AllWarriorsEnum::warrior_2_common,
                                                   AllWarriorsEnum::warrior_3_common};

// The automatic-summon introduction: holding its target holds the real summon
// button (a second of it switches automatic summoning on); letting go, or a
// tap anywhere else, puts the introduction away.
GameObject* BuildAutoSummonFeature(GameObject& layer, Tutorial::TutorialController& tutorial,
                                   InGameUI::InGameMenuController* hud, engine::Button* summon) {
  engine::RectTransform* rect = engine::UIFactory::CreateStretched(&layer, "AutoSummonFeature");
  GameObject& feature = rect->gameObject();
  engine::Handle<GameObject> featureHandle(&feature);
  // Shared by the backdrop and the release of the target. It also lifts the touch blocker;
  // otherwise the game would stay locked after the introduction has gone.
  auto dismiss = [featureHandle, &tutorial] {
    if (GameObject* f = featureHandle.get()) f->SetActive(false);
    tutorial.SetBlockerActive(false);
  };

  // Created before the overlay, so the hold target lies above it and gets its presses first. The
  // overlay's dim parts, ring, hand and bubble ignore touches, so a tap on them falls through to
  // this backdrop and dismisses the introduction.
  engine::Button* backdrop = engine::UIFactory::CreateButton(&feature, "AutoSummonFeature_Backdrop",
                                                             {0, 0, 1080, 1920}, "");
  backdrop->transition = engine::Selectable::Transition::None;
  if (auto* face = backdrop->gameObject().GetComponent<engine::Image>()) face->color = engine::Color::clear();
  backdrop->onClick.Subscribe(dismiss);

  // A missing button or HUD gives an empty handle, and the focus below then finds nothing to point
  // at.
  engine::Handle<GameObject> summonObject(summon ? &summon->gameObject() : nullptr);
  engine::Handle<GameObject> autoObject(hud ? hud->AutoSummonButton : nullptr);
  // While automatic summoning runs, its own button stands where the summon button was.
  auto focus = [summonObject, autoObject]() -> GameObject* {
    // Asked again at each layout, so the highlight moves when the buttons swap. The automatic
    // button is returned even when inactive; the overlay checks that itself and then hides its
    // target.
    GameObject* s = summonObject.get();
    if (s && s->activeInHierarchy()) return s;
    return autoObject.get();
  };
  // No tap callback is passed, because this target reacts to press and release separately.
  TutorialOverlay* overlay = TutorialOverlay::Build(feature, "AutoSummonFeature_Target",
                                                    "Hold to summon warriors automatically!", focus, nullptr);
  overlay->target->onPointerDown.Subscribe(
      [&tutorial](const engine::PointerEvent& e) { tutorial.OnAutoSummonStepPointerDown(e); });
  engine::Handle<engine::Button> summonHandle(summon);
  overlay->target->onPointerUp.Subscribe([summonHandle, dismiss](const engine::PointerEvent& e) {
    // The press was passed on to the real button, so the release must reach it too, or it would
    // stay held. This happens before dismiss() deactivates the target that is delivering the
    // event.
    if (engine::Button* s = summonHandle.get()) s->OnPointerUp(e);
    dismiss();
  });
  feature.SetActive(false);
  return &feature;
}

}  // namespace

void BuildTutorialLayer(engine::Scene& scene, GameManager::GameManagerController& manager) {
  engine::Canvas* canvas = engine::UIFactory::CreateCanvas(scene, "TutorialLayer", kTutorialCanvasOrder);
  GameObject& layer = canvas->gameObject();
  engine::RectTransform* holder = engine::UIFactory::CreateStretched(&layer, "TutorialController");
  auto* tutorial = holder->gameObject().AddComponent<Tutorial::TutorialController>();
  // Comes before the steps in creation order, so it lies beneath their targets: while active it
  // stops taps on the game but not on the current step.
  engine::Image* blocker = engine::UIFactory::CreateBlocker(&layer, "TutorialBlockTouch");
  blocker->gameObject().SetActive(false);
  tutorial->tutorialBlockTouchObj = &blocker->gameObject();

  // May be null when there is no menu holder; the steps and the introduction are then given that
  // null.
  auto* hud = manager.InGameMenuHolder ? manager.InGameMenuHolder->GetComponent<InGameUI::InGameMenuController>()
                                       : nullptr;
  auto* battleButton = Control<engine::Button>(scene, "BattleButton");
  auto* summonButton = Control<engine::Button>(scene, "SummonButton");
  // The search covers inactive objects, as the battle HUD need not be showing while the layer is
  // built.
  GameObject* pauseButton = scene.FindIncludingInactive("PauseButton");

  tutorial->InGamePlayMenuController = hud;
  tutorial->SummonButton = summonButton;
  tutorial->SummonWarriorButton = summonButton;
  tutorial->ForcedWarriorsQueue = kForcedWarriors;

  // Starts with null in each place, so a step that a builder leaves out keeps its gap and the
  // later steps keep their numbers. Index 10 is written below, so kStepCount must be at least 11.
  StepList steps(kStepCount, nullptr);

  // Step 0 has nothing to tap: it starts the battle itself.
  auto* step0 = StepObject<Tutorial::TutorialStep_0>(layer, 0);
  step0->BattleButton = battleButton;
  step0->InGamePlayMenuController = hud;
  step0->GameManagerController = &manager;
  steps[0] = step0;

  auto* step1 = StepObject<Tutorial::TutorialStep_1>(layer, 1);
  step1->GameManagerController = &manager;
  step1->SummonButton = summonButton;
  step1->PauseButton = pauseButton;
  // The overlay is built on the step's own object, so it appears and disappears with the step.
  TutorialOverlay::Build(step1->gameObject(), TargetName(1), "Tap to summon a warrior!", FocusOnComponent(summonButton),
                         [step1] { step1->ExecuteTutorialStep(); });
  steps[1] = step1;

  // Both calls write into the same list and must run before it is handed to the controller below.
  BuildMenuTutorialSteps(layer, scene, manager, steps);
  BuildWarriorsTutorialSteps(layer, scene, steps);

  auto* step10 = StepObject<Tutorial::TutorialStep_10>(layer, 10);
  step10->BattleButton = battleButton;
  step10->InGamePlayMenuController = hud;
  step10->GameManagerController = &manager;
  TutorialOverlay::Build(step10->gameObject(), TargetName(10), "All set! Tap to start your next battle.",
                         FocusOnComponent(battleButton), [step10] { step10->ExecuteTutorialStep(); });
  steps[10] = step10;

  tutorial->tutorialSteps = steps;
  // The game manager's object comes first in the scene, so the guard sees the
  // back key before any screen does.
  manager.gameObject().AddComponent<Tutorial::TutorialBackKeyGuard>();

  // Built last so that it lies above the steps. It stays hidden until something activates it
  // through this field.
  tutorial->AutoSummonFeature = BuildAutoSummonFeature(layer, *tutorial, hud, summonButton);
}

}  // namespace Scene
