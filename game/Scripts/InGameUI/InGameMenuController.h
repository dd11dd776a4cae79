#pragma once

#include <cstdint>
#include <string>

#include "Scripts/GameManager/GameTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/PointerEvent.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace GameManager {
class GameManagerController;
}
namespace EnemyScripts {
class EnemySpawnerController;
}
namespace Audio {
class PlayAudioClip;
}

namespace InGameUI {

// The battle HUD on the battle-HUD holder: the summon button (tap to summon,
// hold to switch on automatic summoning where the world allows it), the food
// count and price, the wave announcement, the popup that asks for a sale or a
// merge when no deck slot is free, and the pause button.
class InGameMenuController : public engine::Component {
 public:
  static constexpr const char* AUTO_SUMMON = "HOLD FOR AUTO";
  static constexpr const char* STOP_AUTO_SUMMON = "TAP TO STOP AUTO";

  InGameMenuController();
  const char* typeName() const override { return "InGameMenuController"; }

  // --- Set by the HUD builder ---------------------------------------------------
  engine::Image* HireWarriorSlotImage = nullptr;
  engine::Text* HireWarriorFoodCost_Text = nullptr;
  engine::Text* CurrentFood_Text = nullptr;
  engine::GameObject* PauseMenuPopUpHolder = nullptr;
  engine::Image* HireWarriorButtonImage = nullptr;
  engine::Image* HireWarriorButtonImagePressed = nullptr;
  engine::SpritePtr HireWarriorButtonSpriteActive;
  engine::SpritePtr HireWarriorButtonSpritePressedActive;
  engine::SpritePtr HireWarriorButtonSpriteInactive;
  engine::SpritePtr HireWarriorButtonSpritePressedInactive;
  engine::GameObject* HireWarriorFailedEffect = nullptr;
  engine::Text* waveText = nullptr;
  engine::Animator* waveTextAnimator = nullptr;
  GameManager::AllWarriorsEnum _forcedRandomWarrior = GameManager::AllWarriorsEnum::none;
  engine::GameObject* SellWarriorToHirePopup = nullptr;
  engine::Text* NoHireWarriorText = nullptr;
  Audio::PlayAudioClip* ShuffleAudio = nullptr;
  engine::Text* AutoSummonText = nullptr;
  engine::GameObject* SummonButton = nullptr;
  engine::GameObject* AutoSummonButton = nullptr;
  engine::Image* AutoSummonHireWarriorSlotImage = nullptr;
  float LongPressDuration = 1.0f;

  // --- Actions bound to the HUD's controls ------------------------------------------
  // A tap on the summon button, and every affordable frame while automatic
  // summoning is on.
  void HireButtonClicked();
  // The summon button's tap: a summon, or, where the player chose it in the
  // accessibility settings and the world allows it, automatic summoning on.
  void SummonButtonTapped();
  static constexpr const char* TAP_AUTO_SUMMON = "TAP FOR AUTO";
  void OnSummonPointerDown(const engine::PointerEvent& eventData);
  void OnSummonPointerUp(const engine::PointerEvent& eventData);
  // The long press switches it on; the automatic-summon button and every
  // activation of the HUD switch it off.
  void SetAutoSummonState(bool autoSummon);
  // The tutorial makes the next summons yield this warrior; `once` is not used.
  void SetForcedRandomWarrior(GameManager::AllWarriorsEnum warriorId, bool once);
  void ClearForcedWarrior();
  void SetWarriorHireFailPopup(bool state);
  void SetWarriorHirePopupText(bool canMerge);
  // The pause button; also the game manager when the application is paused,
  // and the phone's back key (Escape) during a battle.
  void PauseButtonClicked();
  // Raised through the enemy spawner as the waves come in.
  void UpdateWaveText(const std::string& waveName);
  void ResetWaveText();

  bool autoSummonActive() const { return _autoSummonActive; }
  bool isSummonPointerDown() const { return _isSummonPointerDown; }
  bool isInitialized() const { return _isInitialized; }

  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Initialize();
  bool TapTogglesAutoSummon() const;
  void ApplySummonButtonFaces(bool affordable);
  void ResetSummonButtonAnimation();
  int HireWarriorFoodCost() const;

  GameManager::GameManagerController* _gameManagerController = nullptr;
  bool _isSummonPointerDown = false;
  bool _longPressSummonTriggered = false;
  float _summonPointerDownTimer = 0;
  bool _autoSummonActive = false;
  bool _isInitialized = false;

  // The objects whose events this HUD listens to, kept as handles because the
  // scene may take them down first on the way out.
  engine::Handle<GameManager::GameManagerController> _managerHandle;
  engine::Handle<EnemyScripts::EnemySpawnerController> _spawnerHandle;
  std::uint64_t _failedToHireToken = 0;
  std::uint64_t _returnToMenuToken = 0;
  std::uint64_t _autoHireToken = 0;
  std::uint64_t _waveTextToken = 0;
  std::uint64_t _waveResetToken = 0;
};

}  // namespace InGameUI
