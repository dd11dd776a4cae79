// One battle from the start button to the return to the main menu: the
// screen cross-fades, the battle reset, the two endings and what a win does to
// the difficulty, the tower level and the worlds; also the creation of
// summoned warriors and the battle backgrounds.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "Scripts/EnemyScripts/EnemySpawnerController.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/GameManager/GameOverPopUpController.h"
#include "Scripts/GameManager/WarriorDeckSlotController.h"
#include "Scripts/InGameUI/InGameMenuController.h"
#include "Scripts/Quillmoor/QuillmoorController.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "Scripts/Utilities/StoredSettingsForms.h"
#include "Scripts/Utilities/StringUtilities.h"
#include "Scripts/WarriorScripts/WarriorsTowerController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Resources.h"
#include "engine/platform/StoredSettings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"

namespace GameManager {

namespace {

engine::StoredSettings& Store() { return engine::StoredSettings::instance(); }
Quillmoor::QuillmoorController* Analytics() { return Quillmoor::QuillmoorController::instance; }

// Every deck slot of the battle HUD loses its card (and stops producing).
void ClearDeckSlots(const std::vector<WarriorDeckSlotController*>& slots) {
  for (WarriorDeckSlotController* slot : slots) {
    if (slot) slot->ClearCard();
  }
}

std::string EnvironmentName(int world) { return "__World_" + std::to_string(world) + "_Environment"; }

}  // namespace

// --- Screens ---------------------------------------------------------------------

void GameManagerController::FadeHolder(engine::GameObject* holder, engine::TweenHandle& fade, float from, float to,
                                       std::function<void()> done) {
  fade.Kill();
  engine::CanvasGroup* group = holder ? holder->GetComponent<engine::CanvasGroup>() : nullptr;
  if (!group) {
    // A scene without screens (tools, tests): the switch happens at once.
    if (done) done();
    return;
  }
  group->alpha = from;
  fade = engine::UITweens::Fade(group, to, kScreenFadeDuration);
  if (done) fade.OnComplete(std::move(done));
}

void GameManagerController::HidePausePopUp() {
  auto* hud = InGameMenuHolder ? InGameMenuHolder->GetComponent<InGameUI::InGameMenuController>() : nullptr;
  if (hud && hud->PauseMenuPopUpHolder) hud->PauseMenuPopUpHolder->SetActive(false);
}

void GameManagerController::StartBattleClicked() {
  if (_isStartingBattle) return;
  _isStartingBattle = true;
  if (warriorsTowerControllerInst) warriorsTowerControllerInst->SetDieParameter(false);
  SetGamePlayEnvironment();

  if (InGameMenuHolder) InGameMenuHolder->SetActive(true);
  FadeHolder(InGameMenuHolder, _inGameMenuFade, 0, 1, nullptr);
  FadeHolder(MainMenuHolder, _mainMenuFade, 1, 0, [this] {
    if (MainMenuHolder) MainMenuHolder->SetActive(false);
    StartGame();
  });
}

void GameManagerController::StartGame() {
  // A lost battle's end still waiting belongs to the previous battle.
  _endGameDelay.Kill();

  if (enemySpawnerControllerInst) enemySpawnerControllerInst->ResetWaveText();
  isGamePaused = false;
  // A pause tapped during the start fade does not outlive it.
  HidePausePopUp();
  ClearDeckSlots(warriorDeckSlotControllersList);
  _currentFood = generalData["Gameplay"]["StartFood"].AsInt();
  _currentGameplayCoins = 0;
  if (enemySpawnerControllerInst) enemySpawnerControllerInst->StartSpawning();
  if (warriorsTowerControllerInst) warriorsTowerControllerInst->ResetTower();
  _currentGameplayGems = 0;
  _currentGameplayGemsWon = 0;
  hasBattleStarted = true;
  // An edited save's count stops at the top of the range instead of wrapping.
  const int battles = BattleCount();
  Store().SetInt("BattleCount", battles == std::numeric_limits<int>::max() ? battles : battles + 1);
  _isStartingBattle = false;
  IncrementWorldBattleCounter(CurrentWorld());
  _battleTimer = 0;
  _foughtSeconds = 0;
  _hireWarriorCounter = 0;
  if (IsCurrentWorldLastUnlocked() && Analytics()) {
    Analytics()->SendStartMissionEvent();
    Analytics()->SendMiniLevelStart(CurrentWorldBattleCounter());
  }
  OnBattleStarted.Invoke();
  engine::Debug::Log("StartGame");
}

// --- Endings ---------------------------------------------------------------------

float GameManagerController::EnemyRageFactor() const {
  if (!hasBattleStarted || _foughtSeconds < kRageAfterSeconds) return 1.0f;
  // Capped far beyond any health in the data, so the factor stays a finite float.
  constexpr float kMaxDoublings = 40.0f;
  return std::exp2(std::min((_foughtSeconds - kRageAfterSeconds) / kRageDoublingSeconds, kMaxDoublings));
}

void GameManagerController::WinGame() {
  if (!hasBattleStarted) return;
  hasBattleStarted = false;

  // What a win changes in the store lands in one commit.
  std::optional<engine::StoredSettings::Batch> batch(std::in_place);
  if (CurrentWorld() == TotalWorlds() - 1) {
    // The last world is won: the game starts over from the tutorial world, harder.
    ++_currentDifficultyLevel;
    if (_currentDifficultyLevel > generalData["Gameplay"]["MaxDifficultyLevel"].AsInt()) _currentDifficultyLevel = 1;
    ++_towerLevel;
    Store().SetInt("CurrentDifficultyLevel", _currentDifficultyLevel);
    Store().SetInt("TowerLevel", _towerLevel);
    SetWorld(0);
  }
  if (IsCurrentWorldLastUnlocked() && Analytics()) Analytics()->SendMiniLevelComplete();
  UnlockNextWorld();

  Utilities::StoredSettingsForms::SetLong("CurrentCoins", _currentCoins);
  Store().Save();
  batch.reset();
  engine::Debug::Log("timer : " + Utilities::StringUtilities::floatToString(_battleTimer));

  if (enemySpawnerControllerInst) {
    enemySpawnerControllerInst->StopSpawning();
    enemySpawnerControllerInst->ClearAllEnemies();
  }
  ShowGameOverPopUp(true);
  OnBattleEnded.Invoke();
  UpdateTotalBattleTime();
}

void GameManagerController::TowerDestroyed() {
  ClearDeckSlots(warriorDeckSlotControllersList);
  ClearAllWarriors();
  // Enemies already on the field stay and keep walking.
  if (enemySpawnerControllerInst) enemySpawnerControllerInst->StopSpawning();
  // Real time, so the fall plays out the same at any game speed. If the boss
  // dies meanwhile, WinGame ends the battle first and this does nothing.
  _endGameDelay = engine::Tween::DelayedCall(
      kTowerDestroyedEndDelay, [this] { EndGame(LostBattleEarnsChest()); }, &gameObject());
}

// A lost battle in which a warrior was summoned still brings a chest, except
// the tutorial's: it is played again until won, and only the win brings the
// tutorial's chest, or every try would put another one in the slots.
bool GameManagerController::LostBattleEarnsChest() const {
  return _hireWarriorCounter > 0 && !Tutorial::TutorialController::IsTutorialActive();
}

void GameManagerController::EndGame(bool giveReward) {
  if (!hasBattleStarted) return;
  hasBattleStarted = false;
  ClearAllWarriors();
  engine::Debug::Log("timer : " + Utilities::StringUtilities::floatToString(_battleTimer));
  OnBattleEnded.Invoke();
  ShowGameOverPopUp(giveReward);
  if (enemySpawnerControllerInst) enemySpawnerControllerInst->StopSpawning();
  UpdateTotalBattleTime();
  if (IsCurrentWorldLastUnlocked() && Analytics()) Analytics()->SendMiniLevelFail();
}

void GameManagerController::ShowGameOverPopUp(bool rewardChest) {
  if (!gameOverPopUpControllerInst) {
    engine::Debug::LogWarning("GameOverPopUp is missing");
    return;
  }
  // A pause tapped in the frame the battle ended would otherwise stay open
  // under the result, holding the battlefield still until the next battle.
  auto* hud = InGameMenuHolder ? InGameMenuHolder->GetComponent<InGameUI::InGameMenuController>() : nullptr;
  if (hud && hud->PauseMenuPopUpHolder && hud->PauseMenuPopUpHolder->activeSelf()) {
    HidePausePopUp();
    ResumeGame();
  }
  gameOverPopUpControllerInst->ShowGameOverPopUp(rewardChest);
}

void GameManagerController::ReturnToMainMenu() {
  _endGameDelay.Kill();
  hasBattleStarted = false;
  if (enemySpawnerControllerInst) {
    enemySpawnerControllerInst->StopSpawning();
    enemySpawnerControllerInst->ResetWaveText();
    enemySpawnerControllerInst->ClearAllEnemies();
  }
  ClearAllWarriors();
  ClearDeckSlots(warriorDeckSlotControllersList);
  isGamePaused = false;
  HidePausePopUp();
  // Back before the start fade ended: that battle never begins (the fades
  // below stop its completion), it lasted no time, and Battle works again.
  if (_isStartingBattle) {
    _isStartingBattle = false;
    _battleTimer = 0;
  }

  if (MainMenuHolder) MainMenuHolder->SetActive(true);
  FadeHolder(MainMenuHolder, _mainMenuFade, 0, 1, nullptr);
  FadeHolder(InGameMenuHolder, _inGameMenuFade, 1, 0, [this] {
    if (InGameMenuHolder) InGameMenuHolder->SetActive(false);
    OnReturnToMainMenu.Invoke();
  });
}

void GameManagerController::ClearAllWarriors() {
  ClearDeckSlots(warriorDeckSlotControllersList);
  for (engine::GameObject* warrior : scene().FindGameObjectsWithTag("Warrior")) scene().Destroy(warrior);
}

void GameManagerController::UpdateTotalBattleTime() {
  const float total = TotalBattleTime() + _battleTimer;
  Store().SetFloat("TotalBattleTime", total);
  engine::Debug::LogWarning(
      "Updated Total Battle Time : " +
      Utilities::StringUtilities::TimeSpanToHoursMinutes(Utilities::TimeSpan::FromSeconds(total), true));
}

// --- Battlefield -----------------------------------------------------------------

void GameManagerController::SetGamePlayEnvironment() {
  if (!GameplayEnviornmentParent) return;
  const int world = CurrentWorld();
  for (int i = 0; i < TotalWorlds(); ++i) {
    const std::string name = EnvironmentName(i);
    engine::Transform* environment = GameplayEnviornmentParent->gameObject().name() == name
                                         ? GameplayEnviornmentParent
                                         : GameplayEnviornmentParent->FindDeep(name);
    if (environment) environment->gameObject().SetActive(i == world);
  }
}

WarriorType GameManagerController::GetEnemyType(const std::string& enemyId) const {
  return enemiesData[enemyId]["Type"].AsEnum<WarriorType>(kWarriorTypeNames);
}

void GameManagerController::SpawnWarrior(const std::string& warriorID, int warriorsCount) {
  const std::string path = "Prefabs/Warriors/" + warriorID;
  const engine::ObjectTemplate* warriorTemplate = engine::Resources::LoadTemplate(path);
  if (!warriorTemplate) {
    engine::Debug::LogError("Warrior prefab not found: " + path);
    return;
  }
  const engine::Vector3 origin = spawnPointWarrior ? spawnPointWarrior->position() : engine::Vector3{};
  for (int i = 0; i < warriorsCount; ++i) {
    const float offset = engine::Random::Range(-0.2f, 0.2f);
    scene().Instantiate(*warriorTemplate, origin + engine::Vector3(0, offset, 0));
  }
  OnHireWarrior.Invoke();
}

}  // namespace GameManager
