#pragma once

#include <functional>
#include <vector>

#include "Scripts/GameManager/ChestSlotStatus.h"
#include "Scripts/GameManager/GameTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace GameManager {
class GameManagerController;
}

namespace MainMenuUI {

class ChestController;
class ChestOddsButton;
class ChestOpenRewardPopup;

// The home tab of the main menu: the current world with its backdrop and
// boss, stepping between worlds, the battle button (or the way to the deck),
// the four chest slots with the popups that start a chest or open it for
// gems, the chest opening popup, the unlock animation of a new world with its
// reward, and the settings popup. Enabled at start-up and every time the
// player comes back from a battle.
//
// Its operations are kept in two files:
//   BattleMenuController.cpp         enabling, worlds, battle button, unlock, settings, developer buttons
//   BattleMenuController.Chests.cpp  chest slots and the chest popups
class BattleMenuController : public engine::Component {
 public:
  static constexpr const char* IS_ON = "isOn";
  static constexpr const char* IS_DEFAULT_ON = "isDefaultOn";

  const char* typeName() const override { return "BattleMenuController"; }

  // Raised after the world reward popup has opened (not for ordinary chests).
  engine::Event<> OnChestRewardPopupOpened;
  // Raised after any chest opening popup has closed and the slots were redrawn.
  engine::Event<> OnChestRewardPopupClosed;

  // --- Set by the screen's builder ----------------------------------------------------
  engine::Text* DifficultyText = nullptr;
  // The world banner's caption (the player reads which world the arrows chose).
  engine::Text* WorldNameText = nullptr;
  engine::GameObject* ChestParent = nullptr;
  engine::ObjectTemplate chestSlotTemplate;
  engine::GameObject* StartChestPopup = nullptr;
  // The start popup's "?": told which slot the popup shows.
  ChestOddsButton* chestOddsButton = nullptr;
  engine::Text* StartChestPopupTierText = nullptr;
  engine::Image* StartChestPopupChestImage = nullptr;
  engine::Text* StartChestPopupCoinsRangeText = nullptr;
  engine::Text* StartChestPopupCardsText = nullptr;
  std::vector<engine::GameObject*> SlotArrows;
  engine::Button* StartChestPopupButton = nullptr;
  engine::Text* StartChestPopupButtonTimeText = nullptr;
  engine::GameObject* StartChestPopupInProgressParent = nullptr;
  engine::Text* StartChestPopupInProgressTimeText = nullptr;
  engine::Text* OpenChestNowGemsText = nullptr;
  engine::GameObject* RunningChestSlotPopup = nullptr;
  engine::GameObject* OpenChestNotEnoughGemsPopup = nullptr;
  // The notice a tap on a locked world's battle button shows, and its text.
  engine::GameObject* LockedWorldNotice = nullptr;
  engine::Text* LockedWorldNoticeText = nullptr;
  engine::Button* OpenChestNowButton = nullptr;
  // The ready form's button: opens a chest whose time is up.
  engine::Button* OpenReadyChestButton = nullptr;
  engine::Button* PreviousWorldButton = nullptr;
  engine::Button* NextWorldButton = nullptr;
  engine::Text* WorldBossNameText = nullptr;
  engine::GameObject* DeckMustBeFullHolder = nullptr;
  engine::Button* GoToDeckButton = nullptr;
  // Seconds the deck notice shows before the deck tab opens.
  float DeckMustBeFullTransitionTime = 1.2f;
  // Further seconds before the notice hides again.
  float DisableDeckMustBeFullTime = 0.6f;
  engine::ObjectTemplate chestOpenRewardPopupTemplate;
  engine::GameObject* EnvironmentsParent = nullptr;
  // Adds the backdrop and boss pictures of one world (the data says how many
  // worlds there are; the screen asks for each once it has loaded).
  std::function<void(int world)> addWorldStage;
  engine::GameObject* BossesParent = nullptr;
  engine::GameObject* battleButtonObject = nullptr;
  engine::GameObject* lockedBattleButtonObject = nullptr;
  engine::Animator* unlockAnimation = nullptr;
  engine::GameObject* SettingsPopup = nullptr;
  engine::Animator* soundSwitchAnimation = nullptr;
  engine::Animator* musicSwitchAnimation = nullptr;
  engine::Animator* vibrationSwitchAnimation = nullptr;
  // Whether ready chests are announced: the answer to the notification question.
  engine::Animator* notificationSwitchAnimation = nullptr;
  // The popups the state dump lists, with their names.
  engine::GameObject* resetConfirmPopup = nullptr;

  // --- Lifecycle -------------------------------------------------------------------------
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

  // --- Operations bound to the screen's controls ---------------------------------------------
  void StartBattleClicked();
  // The locked battle button: says which world's win unlocks the world shown.
  void LockedBattleClicked();
  void ResetGameClicked();
  void ChangeWorld(int offset);
  void OpenStartChestPopup(ChestController* chestController);
  void OpenCollectChestPopup(ChestController* chestController);
  void PopulateChests();
  void OpenChestRewardClosed();
  void OnAnimationNewWorldUnlockedEnd();
  void SetSettingsPopup(bool state);
  void ToggleSound();
  void ToggleMusic();
  void ToggleVibrations();
  void ToggleNotifications();
  void AddChestDev();
  void AddCoinsDevMode();
  // The reset button asks first; the confirmation's yes calls ResetGameClicked.
  void SetResetConfirmPopup(bool state);
  // Closes every popup and notice of this screen at once, and drops the deck
  // notice's pending tab switch.
  void CloseAllPopups();

  // --- Read by the state dump --------------------------------------------------------------
  // The chest opening popup now open, or null.
  ChestOpenRewardPopup* openRewardPopup() const;
  std::vector<ChestController*> chestViews() const;
  bool isUnlockAnimationPlaying() const;

 private:
  engine::Routine EnableRoutine();
  void RefreshWorld();
  void SetBattleButtonReady(bool ready);
  void RewindUnlockAnimation();
  void RefreshSettingsSwitches(bool restingPose);
  ChestOpenRewardPopup* CreateRewardPopup();
  void OpenWorldRewardPopup();
  void ShowStartChestPopupForm(ChestController* chestController, const GameManager::ChestSlotStatus& status);
  void StartChestAction(ChestController* chestController);
  void OpenReadyChest(ChestController* chestController);
  void OpenNowAction(ChestController* chestController);
  void RestartNotice(engine::GameObject* notice);
  static void PointArrowAt(engine::GameObject& arrow, const engine::GameObject& view);

  GameManager::GameManagerController* _gameController = nullptr;
  int _worldStages = 0;
  std::function<void()> _populateChestInfoPopupTime;
  engine::Handle<ChestOpenRewardPopup> _rewardPopup;
  // The deck notice's two delayed steps, cancelled when the screen is left.
  engine::TweenHandle _goToDeckDelay;
  engine::TweenHandle _hideDeckNoticeDelay;
};

}  // namespace MainMenuUI
