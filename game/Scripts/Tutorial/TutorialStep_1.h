#pragma once

#include <string>

#include "Scripts/Tutorial/TutorialListener.h"
#include "Scripts/Tutorial/TutorialStepController.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
namespace GameManager {
class GameManagerController;
}

namespace Tutorial {

// The tutorial battle, paused until the player taps summon: the summon gives
// the first queued warrior and the battle goes on. The chest this battle
// wins is fixed in advance, the pause button stays hidden until the battle
// ends, and the win brings 18 gems for opening that chest at once later (a
// lost battle, played again, brings neither the chest nor the gems).
class TutorialStep_1 : public TutorialStepController {
 public:
  // Gems given when the tutorial battle ends.
  static constexpr int kBattleEndGems = 18;
  // The cards of a warrior in the chest this battle wins.
  static int RiggedChestCards(const std::string& warriorId);

  GameManager::GameManagerController* GameManagerController = nullptr;
  engine::Button* SummonButton = nullptr;
  engine::GameObject* PauseButton = nullptr;

  TutorialStep_1() { NextStepDelay = 0.8f; }
  const char* typeName() const override { return "TutorialStep_1"; }

  void StartTutorialStep() override;
  void ExecuteTutorialStep() override;
  void Abandon() override;

 private:
  void OnBattleEnded();
  TutorialListener _battleEnded;
};

}  // namespace Tutorial
