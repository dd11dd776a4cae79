/*
 * Runs the battle HUD's summoning, pausing and wave announcement, leaving the food count, the
 * hiring and the pause itself to the game manager. Each activation retries Initialize until it has
 * succeeded once, then puts the tower, the wave text and the summon mode back to their starting
 * state. Initialize subscribes to the manager's and the spawner's events, and OnDestroy gives
 * those subscriptions back by their tokens. Manual taps and the manager's auto-hire event both end
 * in HireButtonClicked, where the food is paid; SetAutoSummonState is the switch between the two
 * modes.
 */
#include "Scripts/InGameUI/InGameMenuController.h"

#include "Scripts/Audio/PlayAudioClip.h"
#include "Scripts/EnemyScripts/EnemySpawnerController.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/GameManager/GameOverPopUpController.h"
#include "Scripts/InGameUI/PauseMenuPopUpController.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "Scripts/Utilities/AccessibilitySettings.h"
#include "Scripts/Utilities/StringUtilities.h"
#include "Scripts/WarriorScripts/WarriorsTowerController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace InGameUI {

using GameManager::GameManagerController;
using Utilities::StringUtilities;

InGameMenuController::InGameMenuController() {
  // Named so the automation script and animation events can reach them.
  RegisterOperation("HireButtonClicked", [this] { HireButtonClicked(); });
  RegisterOperation("PauseButtonClicked", [this] { PauseButtonClicked(); });
}

int InGameMenuController::HireWarriorFoodCost() const {
  if (!_gameManagerController) return 0;
  return _gameManagerController->generalData["Gameplay"]["HireWarriorFoodCost"].AsInt();
}

// The holder becomes active at every battle start.
void InGameMenuController::OnEnable() {
  // Skipped once it has succeeded, so reopening the HUD does not subscribe a second time.
  if (!_isInitialized) Initialize();
  // The tower stands at full health while the battle fades in, not at what
  // the last battle left of it (the battle start resets it again).
  if (_gameManagerController) {
    if (auto* tower = _gameManagerController->warriorsTowerControllerInst) tower->ResetTower();
  }
  ResetWaveText();
  // Goes through the full switch-off even if the mode was already off, which also restores the
  // summon button, its animation and the label's wording.
  SetAutoSummonState(false);
  // The label's parent is toggled, so whatever surrounds the text disappears with it where
  // automatic summoning is not allowed.
  if (AutoSummonText && AutoSummonText->transform().parent()) {
    const bool allowed = _gameManagerController && _gameManagerController->CanAutoSummonWarrior();
    AutoSummonText->transform().parent()->gameObject().SetActive(allowed);
  }
}

void InGameMenuController::Initialize() {
  _gameManagerController = GameManagerController::instance;
  // Before the data files are read there is no price to show; the next
  // activation tries again.
  if (!_gameManagerController || !_gameManagerController->isDataLoaded) return;
  _managerHandle = _gameManagerController;

  _failedToHireToken = _gameManagerController->OnFailedToHireWarrior.Subscribe([this](bool canMerge) {
    // With no room left, automatic summoning would pay for one failing summon
    // after another; it stops until the player has merged or sold and holds again.
    if (_autoSummonActive) SetAutoSummonState(false);
    SetWarriorHirePopupText(canMerge);
    // Switched off and on again so that a popup still showing from an earlier failure is activated
    // afresh; setting it active twice would change nothing.
    SetWarriorHireFailPopup(false);
    SetWarriorHireFailPopup(true);
  });
  _returnToMenuToken = _gameManagerController->OnReturnToMainMenu.Subscribe([this] { SetWarriorHireFailPopup(false); });

  // The spawner is optional: without one its handle stays empty and OnDestroy skips the two wave
  // tokens.
  if (EnemyScripts::EnemySpawnerController* spawner = _gameManagerController->enemySpawnerControllerInst) {
    _spawnerHandle = spawner;
    _waveTextToken = spawner->OnUpdateWaveText.Subscribe([this](const std::string& name) { UpdateWaveText(name); });
    _waveResetToken = spawner->OnResetWaveText.Subscribe([this] { ResetWaveText(); });
  }

  if (HireWarriorFoodCost_Text) {
    HireWarriorFoodCost_Text->SetText(StringUtilities::intToVisualString(HireWarriorFoodCost(), "n0"));
  }
  // Set last, after every subscription, so the early return above leaves the HUD open to another
  // attempt.
  _isInitialized = true;
}

void InGameMenuController::OnDestroy() {
  // Goes through the handle, not the raw pointer, because the manager may already be destroyed;
  // its events are then gone and need no unsubscribing.
  if (GameManagerController* manager = _managerHandle.get()) {
    manager->OnFailedToHireWarrior.Unsubscribe(_failedToHireToken);
    manager->OnReturnToMainMenu.Unsubscribe(_returnToMenuToken);
    // This token is nonzero only while automatic summoning is on, unlike the two above, which last
    // as long as the HUD.
    if (_autoHireToken) manager->OnCanAutoHireWarrior.Unsubscribe(_autoHireToken);
  }
  if (EnemyScripts::EnemySpawnerController* spawner = _spawnerHandle.get()) {
    spawner->OnUpdateWaveText.Unsubscribe(_waveTextToken);
    spawner->OnResetWaveText.Unsubscribe(_waveResetToken);
  }
}

void InGameMenuController::Update() {
  if (!_gameManagerController) return;
  const int food = _gameManagerController->CurrentFood();
  if (CurrentFood_Text) CurrentFood_Text->SetText(StringUtilities::intToVisualString(food, "n0"));
  // The same limit as in HireButtonClicked, which refuses only food below the cost: with a price
  // of 50, exactly 50 food shows the active face and can pay for a summon.
  ApplySummonButtonFaces(food >= HireWarriorFoodCost());

  if (_isSummonPointerDown) {
    // With the default duration of 1 the limit is 0.9999, so at 1/60 s a frame the sixtieth frame
    // of a hold switches the mode. That call also clears _isSummonPointerDown, so one hold
    // switches it only once.
    _summonPointerDownTimer += engine::Time::deltaTime();
    // A small tolerance: sixty frames of 1/60 s add up to a hair under one second.
    if (_summonPointerDownTimer >= LongPressDuration - 1e-4f && !_longPressSummonTriggered) SetAutoSummonState(true);
  }

  // The summon button's pressed face follows the finger.
  if (SummonButton) {
    if (auto* animator = SummonButton->GetComponent<engine::Animator>()) {
      auto* button = SummonButton->GetComponent<engine::Selectable>();
      if (animator->HasParameter("Pressed")) animator->SetBool("Pressed", button && button->isPressed());
    }
  }

  // The phone's back key pauses a running battle, and closes the pause popup again.
  if (engine::Input::GetKeyDown(engine::Key::Escape) && _gameManagerController->hasBattleStarted &&
      Tutorial::TutorialController::IsTutorialDone()) {
    // One press does one thing, since pausing and resuming are branches of the same test. If the
    // game is paused while the pause popup is hidden, the key does nothing.
    if (!_gameManagerController->isGamePaused) {
      PauseButtonClicked();
    } else if (PauseMenuPopUpHolder && PauseMenuPopUpHolder->activeSelf()) {
      if (auto* popup = PauseMenuPopUpHolder->GetComponent<PauseMenuPopUpController>()) popup->ResumeButtonClicked();
    }
  }
}

void InGameMenuController::ApplySummonButtonFaces(bool affordable) {
  if (HireWarriorButtonImage) {
    HireWarriorButtonImage->sprite = affordable ? HireWarriorButtonSpriteActive : HireWarriorButtonSpriteInactive;
  }
  if (HireWarriorButtonImagePressed) {
    HireWarriorButtonImagePressed->sprite =
        affordable ? HireWarriorButtonSpritePressedActive : HireWarriorButtonSpritePressedInactive;
  }
}

// Needs both the manager's permission and the player's setting. The tap, the hold and the label
// all ask this method, so they agree on which gesture is in force.
bool InGameMenuController::TapTogglesAutoSummon() const {
  return _gameManagerController && _gameManagerController->CanAutoSummonWarrior() &&
         Utilities::AccessibilitySettings::AutoSummonByTap();
}

void InGameMenuController::SummonButtonTapped() {
  if (TapTogglesAutoSummon()) {
    // This tap hires nobody itself; the summons follow when the manager raises its auto-hire
    // event.
    SetAutoSummonState(true);
    return;
  }
  HireButtonClicked();
}

void InGameMenuController::OnSummonPointerDown(const engine::PointerEvent&) {
  // No hold is needed (nor counted) where a tap switches it on.
  if (!_gameManagerController || !_gameManagerController->CanAutoSummonWarrior() || TapTogglesAutoSummon()) return;
  // Each press counts from zero, so several short holds never add up to a long one.
  _summonPointerDownTimer = 0;
  _isSummonPointerDown = true;
  _longPressSummonTriggered = false;
}

void InGameMenuController::OnSummonPointerUp(const engine::PointerEvent&) {
  if (!_gameManagerController || !_gameManagerController->CanAutoSummonWarrior()) return;
  // Letting go only stops the count. It neither summons nor switches automatic summoning off.
  _isSummonPointerDown = false;
}

// May be called repeatedly with the same value: the token, where 0 means not subscribed, keeps the
// subscription single, and the rest just sets the same state again.
void InGameMenuController::SetAutoSummonState(bool autoSummon) {
  engine::Debug::Log(std::string("SetAutoSummonState: ") + (autoSummon ? "True" : "False"));
  _autoSummonActive = autoSummon;
  GameManagerController* manager = _managerHandle.get();
  if (autoSummon) {
    // The hold is ended here without waiting for the pointer to come up, because the pressed
    // button is deactivated below.
    _isSummonPointerDown = false;
    _longPressSummonTriggered = true;
    // Without the token test a second switch-on would subscribe again and overwrite the first
    // token, leaving a subscription that could no longer be removed and hiring twice per event.
    if (manager && !_autoHireToken) {
      _autoHireToken = manager->OnCanAutoHireWarrior.Subscribe([this] { HireButtonClicked(); });
    }
  } else {
    if (manager && _autoHireToken) manager->OnCanAutoHireWarrior.Unsubscribe(_autoHireToken);
    // Cleared even when the manager is gone, so that a later switch-on can subscribe again.
    _autoHireToken = 0;
    ResetSummonButtonAnimation();
  }
  if (AutoSummonText) {
    // While the mode is on, the label says how to stop it; while off, it names the gesture that
    // starts it, a tap or a hold.
    AutoSummonText->SetText(autoSummon ? STOP_AUTO_SUMMON : TapTogglesAutoSummon() ? TAP_AUTO_SUMMON : AUTO_SUMMON);
  }
  // One of the two buttons is shown at a time. The battle keys count on this when they try the
  // summon button first and the automatic one second.
  if (SummonButton) SummonButton->SetActive(!autoSummon);
  if (AutoSummonButton) AutoSummonButton->SetActive(autoSummon);
}

// A hold that ended by switching the mode leaves the button mid-press; it
// comes back in its resting look.
void InGameMenuController::ResetSummonButtonAnimation() {
  if (!SummonButton) return;
  auto* animator = SummonButton->GetComponent<engine::Animator>();
  if (!animator) return;
  // The first child is hidden while the animator is disabled, and the resting state is then played
  // explicitly so the button does not carry on from its pressed state.
  animator->SetEnabled(false);
  if (SummonButton->transform().childCount() > 0) SummonButton->transform().GetChild(0)->gameObject().SetActive(false);
  animator->SetEnabled(true);
  if (animator->HasState("Normal")) animator->Play("Normal");
}

void InGameMenuController::HireButtonClicked() {
  GameManagerController* manager = _gameManagerController;
  // Automatic summoning comes through here too, so every check is repeated for each summon and not
  // just when the mode is switched on.
  if (!manager || !manager->hasBattleStarted) {
    engine::Debug::LogWarning("Battle has not started yet!");
    return;
  }
  const int cost = HireWarriorFoodCost();
  if (manager->CurrentFood() < cost) {
    engine::Debug::LogWarning("Not enough food to hire a warrior!");
    return;
  }
  if (!manager->isHireNewWarriorAvailable) {
    engine::Debug::LogWarning("Hiring new warrior is not available!");
    return;
  }
  // The forced warrior is not cleared after use: it applies to each summon until
  // ClearForcedWarrior or another choice replaces it.
  const std::string forcedId =
      _forcedRandomWarrior != GameManager::AllWarriorsEnum::none ? GameManager::ToString(_forcedRandomWarrior) : "";
  // Payment comes after all three checks, so a summon refused by them costs nothing.
  manager->TakeFood(cost);
  // Passes the image that belongs to the button now showing, since the other button is inactive in
  // this mode.
  engine::Image* image = _autoSummonActive ? AutoSummonHireWarriorSlotImage : HireWarriorSlotImage;
  manager->HireWarrior(image, forcedId, [this] {
    if (ShuffleAudio) ShuffleAudio->PlayAudio();
  });
}

void InGameMenuController::SetForcedRandomWarrior(GameManager::AllWarriorsEnum warriorId, bool /*once*/) {
  _forcedRandomWarrior = warriorId;
}

void InGameMenuController::ClearForcedWarrior() { _forcedRandomWarrior = GameManager::AllWarriorsEnum::none; }

void InGameMenuController::SetWarriorHireFailPopup(bool state) {
  if (SellWarriorToHirePopup) SellWarriorToHirePopup->SetActive(state);
}

void InGameMenuController::SetWarriorHirePopupText(bool canMerge) {
  if (!NoHireWarriorText) return;
  NoHireWarriorText->SetText(canMerge ? "Merge warriors to summon again!" : "Sell a warrior to summon again!");
}

void InGameMenuController::PauseButtonClicked() {
  // The application's pause notice can come before the HUD has run its first frame.
  GameManager::GameManagerController* gm =
      _gameManagerController ? _gameManagerController : GameManager::GameManagerController::instance;
  // Once the result is shown there is no battle left to pause.
  if (gm && gm->gameOverPopUpControllerInst && gm->gameOverPopUpControllerInst->gameObject().activeSelf()) return;
  // The manager is asked to pause before the popup opens; the back key later resumes through that
  // popup, not through the manager directly.
  if (gm) gm->PauseGame();
  if (PauseMenuPopUpHolder) PauseMenuPopUpHolder->SetActive(true);
}

void InGameMenuController::UpdateWaveText(const std::string& waveName) {
  if (!waveTextAnimator) return;
  // ResetWaveText leaves this object inactive, so it has to be activated before its animator can
  // be restarted.
  waveTextAnimator->gameObject().SetActive(true);
  if (waveText) waveText->SetText(waveName);
  // Restart the announcement from its first frame.
  waveTextAnimator->SetEnabled(false);
  waveTextAnimator->SetEnabled(true);
  // Replays whatever state the animator reports, so no state name is fixed here and a wave
  // arriving during the previous announcement still starts over.
  const std::string state = waveTextAnimator->currentState();
  if (!state.empty()) waveTextAnimator->Play(state);
}

void InGameMenuController::ResetWaveText() {
  if (waveTextAnimator) waveTextAnimator->gameObject().SetActive(false);
  // Written while the announcement is hidden, so the last battle's wave name does not linger; the
  // next UpdateWaveText replaces it.
  if (waveText) waveText->SetText("Wave 1");
}

}  // namespace InGameUI
