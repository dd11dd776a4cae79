#include "Scripts/MainMenuUI/BattleMenuController.h"

#include <cctype>
#include <iterator>
#include <string>

#include "ArdenwickPlugins/SimpleMainMenu/MainMenuSimpleController.h"
#include "Scripts/Audio/AudioManager.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/MainMenuUI/ChestOpenRewardPopup.h"
#include "Scripts/MainMenuUI/Popup.h"
#include "Scripts/MainMenuUI/PopupQueue.h"
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/UpgradeWarriorsMenuController.h"
#include "Scripts/Notifications/NotificationPermissionDialog.h"
#include "Scripts/Utilities/Helper.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace MainMenuUI {

namespace {
using engine::Debug;
using GameManager::GameManagerController;

// The names of DifficultyInGame, by value.
constexpr const char* kDifficultyNames[] = {"Easy", "Medium", "Hard"};

// Level 1 is EASY, 2 MEDIUM, 3 HARD; a level without a name shows nothing.
std::string DifficultyName(int level) {
  // Level 0 gives -1 and level 4 gives 3, which equals the array size, so both return before the
  // array is read.
  const int index = level - 1;
  if (index < 0 || index >= static_cast<int>(std::size(kDifficultyNames))) return "";
  std::string name(kDifficultyNames[index]);
  // std::toupper accepts only EOF or values that fit an unsigned char, and a plain char may be
  // negative, hence the cast.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// The world banner's caption.
std::string WorldName(int world) { return world == 0 ? "Tutorial World" : "World " + std::to_string(world); }
// As a sentence names it.
std::string WorldName(int world, bool inSentence) { return world == 0 && inSentence ? "the Tutorial World" : WorldName(world); }

// Keeps tap state and look in step: a button that takes no tap is also drawn gray.
void SetInteractableLook(engine::Button* button, bool interactable) {
  if (!button) return;
  button->SetInteractable(interactable);
  Utilities::Helper::SetGrayscale(&button->gameObject(), !interactable, true);
}

// Shows exactly the children with that name.
void ShowOnlyChildNamed(engine::GameObject* parent, const std::string& name) {
  if (!parent) return;
  // Matching and hiding happen in one pass, so the previous world's picture goes off as the new
  // one comes on. If no child has the name, all of them end up inactive.
  for (engine::Transform* child : parent->transform().children()) {
    child->gameObject().SetActive(child->gameObject().name() == name);
  }
}
}  // namespace

void BattleMenuController::OnEnable() {
  // Forgets the manager from the last enable, so the guarded operations wait for the new routine
  // to find it loaded.
  _gameController = nullptr;
  StartRoutine(EnableRoutine());
}

// Leaving the screen (a battle starts, another tab opens) drops the deck
// notice's pending tab switch, so it never happens behind the player's back.
void BattleMenuController::OnDisable() { _goToDeckDelay.Kill(); }

// The battle button takes no tap until the game manager has loaded: the
// screen has nothing to start a battle with before that.
void BattleMenuController::SetBattleButtonReady(bool ready) {
  engine::Button* button = battleButtonObject ? battleButtonObject->GetComponent<engine::Button>() : nullptr;
  if (button) button->SetInteractable(ready);
}

engine::Routine BattleMenuController::EnableRoutine() {
  if (DeckMustBeFullHolder) DeckMustBeFullHolder->SetActive(false);
  SetBattleButtonReady(false);
  while (!GameManagerController::instance || !GameManagerController::instance->isDataLoaded) {
    co_await engine::WaitForSecondsRealtime{0.03f};
  }
  _gameController = GameManagerController::instance;
  SetBattleButtonReady(true);

  if (DifficultyText) DifficultyText->SetText(DifficultyName(_gameController->CurrentDifficultyLevel()));
  PopulateChests();
  RefreshWorld();
  Debug::Log(std::string("IsFirstStart : ") + (_gameController->IsFirstStart() ? "True" : "False"));
  RewindUnlockAnimation();
  if (_gameController->NewWorldUnlocked()) {
    // The unlock plays on the world it unlocked, wherever the player stood when it was owed.
    const int owed = _gameController->NewWorldRewardWorld();
    if (owed >= 0 && owed != _gameController->CurrentWorld()) {
      _gameController->SetWorld(owed);
      RefreshWorld();
    }
    if (lockedBattleButtonObject) lockedBattleButtonObject->SetActive(true);
    if (battleButtonObject) battleButtonObject->SetActive(false);
    if (unlockAnimation) unlockAnimation->SetEnabled(true);
    // The world stays put until its unlock has played.
    SetInteractableLook(PreviousWorldButton, false);
    SetInteractableLook(NextWorldButton, false);
  }
}

// --- Worlds ------------------------------------------------------------------------------

void BattleMenuController::RefreshWorld() {
  if (!_gameController) return;
  const int world = _gameController->CurrentWorld();
  const int total = _gameController->TotalWorlds();
  Debug::Log("RefreshWorld Current world " + std::to_string(world) + " TotalWorlds " + std::to_string(total));
  SetInteractableLook(PreviousWorldButton, world > 0);
  SetInteractableLook(NextWorldButton, world < total - 1);

  const bool unlocked = _gameController->IsWorldUnlocked(world);
  if (battleButtonObject) battleButtonObject->SetActive(unlocked);
  if (lockedBattleButtonObject) lockedBattleButtonObject->SetActive(!unlocked);
  RewindUnlockAnimation();

  for (; addWorldStage && _worldStages < total; ++_worldStages) addWorldStage(_worldStages);
  ShowOnlyChildNamed(EnvironmentsParent, "Environment_World_" + std::to_string(world) + "_BG");
  ShowOnlyChildNamed(BossesParent, "__Boss_World_" + std::to_string(world) + (unlocked ? "" : "_Locked"));
  if (WorldBossNameText) WorldBossNameText->SetText(unlocked ? _gameController->CurrentWorldBossName() : "Unknown Boss");
  if (WorldNameText) WorldNameText->SetText(WorldName(world));
}

// The locked button rests on the first frame of the unlock animation.
void BattleMenuController::RewindUnlockAnimation() {
  if (!unlockAnimation) return;
  Utilities::Helper::ResetAnimator(unlockAnimation);
  unlockAnimation->gameObject().SetActive(true);
}

// The animator's enabled state doubles as the playing flag: EnableRoutine switches it on for a new
// world and OnAnimationNewWorldUnlockedEnd switches it off.
bool BattleMenuController::isUnlockAnimationPlaying() const { return unlockAnimation && unlockAnimation->enabled(); }

void BattleMenuController::ChangeWorld(int offset) {
  if (!_gameController || isUnlockAnimationPlaying()) return;
  _gameController->SetWorld(_gameController->CurrentWorld() + offset);
  RefreshWorld();
}

// The reward waits its turn when a popup is open (a chest tapped meanwhile),
// and is paid once: the owed flag goes as the popup credits it.
void BattleMenuController::OnAnimationNewWorldUnlockedEnd() {
  if (unlockAnimation) unlockAnimation->SetEnabled(false);
  if (!_gameController) return;
  RefreshWorld();
  if (!_gameController->NewWorldUnlocked()) return;
  const engine::Handle<BattleMenuController> self(this);
  PopupQueue::OpenWhenFree("ChestOpenRewardPopup", [self] {
    if (BattleMenuController* menu = self.get()) menu->OpenWorldRewardPopup();
  });
}

void BattleMenuController::OpenWorldRewardPopup() {
  // Paid meanwhile, or the progress was reset.
  if (!_gameController || !_gameController->NewWorldUnlocked()) return;
  const int world = _gameController->NewWorldRewardWorld();
  const GameManager::ChestType type = _gameController->GetWorldRewardChestType(world);
  const std::optional<GameManager::RewardList> items = _gameController->GetWorldRewardItems(world);
  _gameController->ClearNewWorldUnlocked();
  if (!items) return;
  if (ChestOpenRewardPopup* popup = CreateRewardPopup()) {
    popup->Show(type, *items, this);
    OnChestRewardPopupOpened.Invoke();
  }
}

// --- Battle button -----------------------------------------------------------------------

void BattleMenuController::StartBattleClicked() {
  if (!_gameController) return;
  if (_gameController->IsDeckFull()) {
    if (DeckMustBeFullHolder) DeckMustBeFullHolder->SetActive(false);
    _gameController->StartBattleClicked();
    return;
  }
  if (DeckMustBeFullHolder) DeckMustBeFullHolder->SetActive(true);
  _goToDeckDelay.Kill();
  _hideDeckNoticeDelay.Kill();
  const engine::Handle<BattleMenuController> self(this);
  _goToDeckDelay = engine::Tween::DelayedCall(
      DeckMustBeFullTransitionTime,
      [self] {
        BattleMenuController* menu = self.get();
        if (!menu) return;
        // A popup opened meanwhile keeps the screen: no tab switches behind it.
        if (Popup::AnyOpen()) {
          if (menu->DeckMustBeFullHolder) menu->DeckMustBeFullHolder->SetActive(false);
          return;
        }
        if (menu->GoToDeckButton) menu->GoToDeckButton->Click();
        menu->_hideDeckNoticeDelay = engine::Tween::DelayedCall(
            menu->DisableDeckMustBeFullTime,
            [self] {
              if (BattleMenuController* m = self.get()) {
                if (m->DeckMustBeFullHolder) m->DeckMustBeFullHolder->SetActive(false);
              }
            },
            // Owned by the notice: the deck tab makes this screen inactive, the notice lives on.
            menu->DeckMustBeFullHolder ? menu->DeckMustBeFullHolder : &menu->gameObject());
      },
      &gameObject());
}

void BattleMenuController::LockedBattleClicked() {
  if (!_gameController || isUnlockAnimationPlaying()) return;
  const int world = _gameController->CurrentWorld();
  if (world <= 0 || _gameController->IsWorldUnlocked(world)) return;
  if (LockedWorldNoticeText) LockedWorldNoticeText->SetText("Win " + WorldName(world - 1, true) + " to unlock it");
  RestartNotice(LockedWorldNotice);
}

void BattleMenuController::ResetGameClicked() {
  // Nothing asked for before the reset opens after it. Whatever the reset
  // came from, the new progress begins on the battle tab with nothing open: a
  // popup of the old progress, or the warriors tab, would stand between the
  // restarted tutorial and what it points at.
  if (PopupQueue::instance) PopupQueue::instance->Clear();
  CloseAllPopups();
  if (auto* warriors = scene().FindObjectOfType<UpgradeWarriorsMenuController>(true)) warriors->CloseAllPopups();
  if (auto* tabs = SimpleMainMenu::MainMenuSimpleController::instance) tabs->ShowDefaultMenuAtOnce();
  if (GameManagerController* manager = GameManagerController::instance) manager->ResetGameClicked();
  // The start-up runs again; the screen redraws itself once it has finished.
  if (gameObject().activeInHierarchy()) {
    StopAllRoutines();
    StartRoutine(EnableRoutine());
  }
}

void BattleMenuController::CloseAllPopups() {
  _goToDeckDelay.Kill();
  _hideDeckNoticeDelay.Kill();
  for (engine::GameObject* popup : {StartChestPopup, RunningChestSlotPopup, OpenChestNotEnoughGemsPopup,
                                    DeckMustBeFullHolder, SettingsPopup, resetConfirmPopup}) {
    if (popup) popup->SetActive(false);
  }
  _populateChestInfoPopupTime = nullptr;
  if (ChestOpenRewardPopup* popup = _rewardPopup.get()) {
    // Gone from the screen now; the object itself at the end of the frame.
    popup->gameObject().SetActive(false);
    engine::Destroy(&popup->gameObject());
  }
  _rewardPopup = nullptr;
}

// --- Settings ------------------------------------------------------------------------------

void BattleMenuController::SetSettingsPopup(bool state) {
  if (!SettingsPopup) return;
  SettingsPopup->SetActive(state);
  // Opening also writes the resting-pose flag; the toggles pass false and change only IS_ON.
  if (state) RefreshSettingsSwitches(true);
  // The confirmation closes with the settings, so it cannot stay open on its own.
  if (!state) SetResetConfirmPopup(false);
}

void BattleMenuController::SetResetConfirmPopup(bool state) {
  if (resetConfirmPopup) resetConfirmPopup->SetActive(state);
}

void BattleMenuController::RefreshSettingsSwitches(bool restingPose) {
  auto set = [restingPose](engine::Animator* animator, bool on) {
    if (!animator) return;
    animator->SetBool(IS_ON, on);
    if (restingPose) animator->SetBool(IS_DEFAULT_ON, on);
    // Take the transition now, so a switch never shows its old side for a frame.
    animator->Evaluate(0);
  };
  set(soundSwitchAnimation, Audio::AudioManager::SoundEffects());
  set(musicSwitchAnimation, Audio::AudioManager::Music());
  set(vibrationSwitchAnimation, Audio::AudioManager::Vibrations());
  set(notificationSwitchAnimation,
      Notifications::NotificationPermissionDialog::Status() == Notifications::PermissionStatus::Allowed);
}

void BattleMenuController::ToggleSound() {
  // AudioManager holds the only copy of the setting. The toggle inverts what is stored there, and
  // the switches are then drawn from the stored values, as for music and vibrations below.
  Audio::AudioManager::SetSoundEffects(!Audio::AudioManager::SoundEffects());
  RefreshSettingsSwitches(false);
}

void BattleMenuController::ToggleMusic() {
  Audio::AudioManager::SetMusic(!Audio::AudioManager::Music());
  RefreshSettingsSwitches(false);
}

void BattleMenuController::ToggleVibrations() {
  Audio::AudioManager::SetVibrations(!Audio::AudioManager::Vibrations());
  RefreshSettingsSwitches(false);
}

// Answers the notification question too, when it was never answered.
void BattleMenuController::ToggleNotifications() {
  using Notifications::NotificationPermissionDialog;
  // A browser that refuses turns the switch back off.
  NotificationPermissionDialog::SetAnswer(
      NotificationPermissionDialog::Status() != Notifications::PermissionStatus::Allowed,
      [self = engine::Handle<BattleMenuController>(this)] {
        if (BattleMenuController* menu = self.get()) menu->RefreshSettingsSwitches(false);
      });
  RefreshSettingsSwitches(false);
}

// --- Developer buttons (shown only with --dev) ------------------------------------------------

void BattleMenuController::AddChestDev() {
  if (!_gameController) return;
  // The slots are drawn again only when AddChest returns true.
  if (_gameController->AddChest()) PopulateChests();
}

void BattleMenuController::AddCoinsDevMode() {
  if (_gameController) _gameController->CollectCoins(1000);
}

}  // namespace MainMenuUI
