// Start-up, properties, worlds, pause, frame update and the two resets of the
// game manager. The other concerns live in the GameManagerController.*.cpp files.
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/EnemyScripts/EnemySpawnerController.h"

#include <algorithm>
#include <limits>
#include <string>

#include "Scripts/GameManager/GameDataLoader.h"
#include "Scripts/InGameUI/InGameMenuController.h"
#include "Scripts/MainMenuUI/BattleMenuController.h"
#include "Scripts/Notifications/NotificationPermissionDialog.h"
#include "Scripts/Notifications/NotificationsManager.h"
#include "Scripts/Quillmoor/QuillmoorController.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "Scripts/Utilities/GlobalVars.h"
#include "Scripts/Utilities/StoredSettingsForms.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/json/JsonError.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/StoredSettings.h"

namespace GameManager {

namespace {
engine::StoredSettings& Store() { return engine::StoredSettings::instance(); }
using Utilities::StoredSettingsForms;
using Tutorial::TutorialController;
using Notifications::NotificationsManager;

// 1 while a new world's reward waits for the battle screen's unlock animation.
constexpr const char* kNewWorldUnlockedKey = "NewWorldUnlocked";
// The world whose reward is owed, fixed when it was unlocked.
constexpr const char* kNewWorldRewardWorldKey = "NewWorldRewardWorld";

// Counters read from the store stop at the top of the range instead of wrapping.
int SaturatingIncrement(int value) { return value == std::numeric_limits<int>::max() ? value : value + 1; }

std::string WorldUnlockedKey(int world) { return "WorldUnlocked_" + std::to_string(world); }
std::string WorldBattleCounterKey(int world) { return "World_" + std::to_string(world) + "_BattleCounter"; }

// Clears the "start-up in progress" flag however the routine ends (finished,
// stopped with its object, or cut short by an error).
struct StartupFlag {
  bool& flag;
  explicit StartupFlag(bool& f) : flag(f) { flag = true; }
  ~StartupFlag() { flag = false; }
};
}  // namespace

GameManagerController::GameManagerController() {
  PlayerDeckCardLimits = {{WarriorTier::Common, 3}, {WarriorTier::Rare, 3}, {WarriorTier::Epic, 2}};

  _startingDeck = {
      {WarriorTier::Common, {"warrior_1_common", "warrior_2_common", "warrior_3_common"}},
      {WarriorTier::Rare, {"warrior_1_rare", "warrior_2_rare", "warrior_3_rare"}},
      {WarriorTier::Epic, {"warrior_1_epic", "warrior_2_epic"}},
  };

  // Chest chance factors by battle length in whole minutes; the first range
  // that holds the battle length is used, so the order matters.
  _chestsChancesRatios = {
      {0, 1, {{ChestType::Common, 1.0f}, {ChestType::Rare, 1.0f}, {ChestType::Epic, 1.0f}}},
      {1, 3, {{ChestType::Common, 1.0f}, {ChestType::Rare, 6.0f}, {ChestType::Epic, 2.0f}}},
      {3, 2147483647, {{ChestType::Common, 1.0f}, {ChestType::Rare, 3.0f}, {ChestType::Epic, 10.0f}}},
  };

  _newWorldChestTypes = {{1, ChestType::Epic}, {2, ChestType::Epic}, {3, ChestType::Epic}};

  // World 2 gives warrior_5_common twice on purpose: both pairs are granted.
  _newWorldChestRewards = {
      {1,
       {{"coins", 15000},
        {"warrior_1_common", 10},
        {"warrior_2_common", 10},
        {"warrior_3_common", 10},
        {"warrior_1_rare", 5},
        {"warrior_1_epic", 5}}},
      {2,
       {{"coins", 15000},
        {"warrior_5_common", 15},
        {"warrior_5_common", 5},
        {"warrior_2_rare", 10},
        {"warrior_3_epic", 5},
        {"warrior_2_epic", 5}}},
      {3,
       {{"coins", 15000},
        {"warrior_4_common", 15},
        {"warrior_4_rare", 10},
        {"warrior_3_rare", 10},
        {"warrior_3_epic", 5},
        {"warrior_2_epic", 5}}},
  };
}

GameManagerController::~GameManagerController() {
  if (instance == this) instance = nullptr;
}

// --- Lifecycle -------------------------------------------------------------------

void GameManagerController::Awake() {
  // The runners drive the frames at 60 per second without vertical sync, so
  // there is no frame-rate setting to make here.
  instance = this;
  // The game's own bookkeeping and what the screen already tells the player
  // (a summon refused for want of food or room) stay off the terminal.
  for (const char* routine :
       {"Updated Total Battle Time", "Not enough food to hire a warrior!", "Hiring new warrior is not available!"}) {
    engine::Debug::QuietOnTerminal(routine);
  }
}

void GameManagerController::Start() { StartRoutine(StartupSequence()); }

void GameManagerController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

engine::Routine GameManagerController::StartupSequence() {
  StartupFlag running(_startupRunning);
  engine::StoredSettings& store = Store();

  store.SetInt("StartsCount", SaturatingIncrement(StartsCount()));
  _currentCoins = StoredSettingsForms::GetLong("CurrentCoins", _currentCoins);
  PayOwedBattleCoins();
  _currentDifficultyLevel = store.GetInt("CurrentDifficultyLevel", _currentDifficultyLevel);
  _towerLevel = store.GetInt("TowerLevel", _towerLevel);

  // A missing or broken data file stops the start-up here: the game never
  // announces that it is initialised, and the error stays readable.
  if (!LoadDataFiles()) co_return;

  // A value the loader let through but cannot be read ends the start-up the
  // same way, naming the file and key.
  try {
    const engine::JsonNode gameplay = generalData["Gameplay"];
    _currentFood = gameplay["StartFood"].AsInt();
    _gemsBattleTimerSeconds = gameplay["GemsBattleTimerSeconds"].AsFloat();
    _gemsToDropBattleAfterTimer = gameplay["GemsToDropBattleAfterTimer"].AsInt();
    _gemsPricePer5Minutes = generalData["GemsPricePer5Minutes"].AsInt();
    _hireWarriorCost = gameplay["HireWarriorFoodCost"].AsInt();
  } catch (const engine::JsonError& e) {
    ReportDataError(e.what());
  }
  // The tutorial's scene names a warrior of the data; it is checked like the data.
  if (_dataError.empty()) {
    if (const std::string problem = TutorialController::CheckStepsData(warriorsData); !problem.empty()) {
      ReportDataError(problem);
    }
  }
  if (!_dataError.empty()) co_return;
  ClampStoredLevels();
  _currentGameplayCoins = 0;
  _newWorldUnlocked = store.GetInt(kNewWorldUnlockedKey, 0) == 1;
  // A reward owed from before the world was kept with it is the current world's.
  _newWorldRewardWorld = _newWorldUnlocked ? store.GetInt(kNewWorldRewardWorldKey, CurrentWorld()) : -1;

  PlayerDeck.clear();
  LoadPlayerDeck();

  // The only wait of the start-up: the notification set-up; its result is not used.
  co_await NotificationsManager::Initialize(IsFirstStart());

  if (IsFirstStart()) UnlockWorld(0);

  if (!TutorialController::IsTutorialDone() && TutorialController::HasSteps()) {
    // A tutorial left half-way (the app closed in the middle) starts over
    // from nothing: its reset wipes the stored progress through ResetGame.
    if (TutorialController::IsTutorialActive()) TutorialController::ResetProgress();
    TutorialController::ActivateTutorialStep(0, 0, true);
  } else {
    TutorialController::Disable();
  }

  isDataLoaded = true;
  hasBattleStarted = false;
  OnInitialized.Invoke(this);
}

// Keeps the error for the error panel, logs it, and tells the app, which ends
// a headless run with the data error exit code. The text is "<file>: <key>: <problem>".
void GameManagerController::ReportDataError(const std::string& error) {
  _dataError = error;
  engine::Debug::LogError(error);
  const size_t first = error.find(": ");
  const size_t second = first == std::string::npos ? std::string::npos : error.find(": ", first + 2);
  if (second == std::string::npos) {
    engine::AppEvents::ReportInvalidData(first == std::string::npos ? error : error.substr(0, first), "",
                                         first == std::string::npos ? "" : error.substr(first + 2));
    return;
  }
  engine::AppEvents::ReportInvalidData(error.substr(0, first), error.substr(first + 2, second - first - 2),
                                       error.substr(second + 2));
}

// The difficulty and tower levels read from the store are used as table keys
// and multipliers: one the data cannot serve is brought into range, with one
// warning naming the entry.
void GameManagerController::ClampStoredLevels() {
  const int maxDifficulty = generalData["Gameplay"]["MaxDifficultyLevel"].AsInt();
  if (_currentDifficultyLevel < 1 || _currentDifficultyLevel > maxDifficulty) {
    const int level = std::clamp(_currentDifficultyLevel, 1, maxDifficulty);
    engine::Debug::LogWarning("The stored entry \"CurrentDifficultyLevel\" holds " +
                              std::to_string(_currentDifficultyLevel) + ", outside the levels of the data (1 .. " +
                              std::to_string(maxDifficulty) + "); level " + std::to_string(level) + " is used instead");
    _currentDifficultyLevel = level;
  }
  if (_towerLevel < 1 || _towerLevel > kMaxTowerLevel) {
    const int level = std::clamp(_towerLevel, 1, kMaxTowerLevel);
    engine::Debug::LogWarning("The stored entry \"TowerLevel\" holds " + std::to_string(_towerLevel) +
                              ", outside 1 .. " + std::to_string(kMaxTowerLevel) + "; level " + std::to_string(level) +
                              " is used instead");
    _towerLevel = level;
  }
}

bool GameManagerController::LoadDataFiles() {
  std::string error;
  std::optional<GameDataFiles> files = GameDataLoader::Load(error);
  if (!files) {
    ReportDataError(error);
    return false;
  }
  _dataError.clear();
  generalData = files->generalData;
  enemySpawnData = files->enemySpawnData;
  enemiesData = files->enemiesData;
  warriorsData = files->warriorsData;
  _chestsData = files->chestsData;
  return true;
}

void GameManagerController::Update() {
  if (hasBattleStarted) _battleTimer += engine::Time::deltaTime();
  // The enemies' rage counts the time fought; a pause holds it.
  if (hasBattleStarted && !isGamePaused) {
    const bool wasEnraged = enemiesEnraged();
    _foughtSeconds += engine::Time::deltaTime();
    if (!wasEnraged && enemiesEnraged()) {
      engine::Debug::Log("The enemies are enraged");
      // The banner over the lane tells the player why the enemies hit harder now.
      if (enemySpawnerControllerInst) enemySpawnerControllerInst->UpdateWaveText(kEnragedBanner);
    }
  }
  // The battle HUD listens while automatic summoning is on.
  UpdateWarriorAutoHire();
}

void GameManagerController::OnApplicationPause(bool paused) {
  if (!paused) return;
  if (TutorialController::IsTutorialDone() && !isGamePaused && hasBattleStarted) {
    // The HUD's pause button: the game pauses and the pause popup opens.
    auto* hud = InGameMenuHolder ? InGameMenuHolder->GetComponent<InGameUI::InGameMenuController>() : nullptr;
    if (hud) {
      hud->PauseButtonClicked();
    } else {
      PauseGame();
    }
  }
}

// --- Properties ------------------------------------------------------------------

// An edited save, or modded data with fewer worlds, can hold a world the data
// does not cover: it is read as the nearest world the data has (the entry
// itself is left alone, so going back to the full data finds it again).
int GameManagerController::CurrentWorld() const {
  const int stored = Store().GetInt("CurrentWorld", 0);
  const int total = TotalWorlds();
  if (total <= 0 || (stored >= 0 && stored < total)) return stored;
  const int world = std::clamp(stored, 0, total - 1);
  if (!_warnedStoredWorld) {
    _warnedStoredWorld = true;
    engine::Debug::LogWarning("The stored entry \"CurrentWorld\" holds " + std::to_string(stored) +
                              ", outside the worlds of the data (0 .. " + std::to_string(total - 1) + "); world " +
                              std::to_string(world) + " is used instead");
  }
  return world;
}

int GameManagerController::TotalWorlds() const {
  // Before the data files are loaded there are no worlds to count.
  if (!generalData.exists()) return 0;
  return generalData["Worlds"].AsInt();
}

bool GameManagerController::IsCurrentWorldLastUnlocked() const {
  const int total = TotalWorlds();
  for (int world = CurrentWorld() + 1; world < total; ++world) {
    if (IsWorldUnlocked(world)) return false;
  }
  return true;
}

std::string GameManagerController::WorldUnitName() const { return CurrentWorld() == 0 ? "tutorial" : "world"; }

std::string GameManagerController::CurrentWorldBossName() const {
  const std::string bossId = "boss_" + WorldUnitName() + "_" + std::to_string(CurrentWorld()) + "_melee";
  return enemiesData[bossId]["Name"].AsString();
}

int GameManagerController::StartsCount() const { return Store().GetInt("StartsCount", 0); }
int GameManagerController::BattleCount() const { return Store().GetInt("BattleCount", 0); }
float GameManagerController::TotalBattleTime() const { return Store().GetFloat("TotalBattleTime", 0.0f); }

bool GameManagerController::CanAutoSummonWarrior() const {
  return CurrentWorld() > 1 || _currentDifficultyLevel > 1;
}

int GameManagerController::CurrentWorldBattleCounter() {
  return GetWorldBattleCounter(Store().GetInt("CurrentWorld", 0));
}

// --- Worlds ----------------------------------------------------------------------

bool GameManagerController::IsWorldUnlocked(int world) const {
  if (world == 0) return true;
  return StoredSettingsForms::GetBool(WorldUnlockedKey(world));
}

void GameManagerController::UnlockWorld(int world) {
  StoredSettingsForms::SetBool(WorldUnlockedKey(world), true);
  Store().Save();
  // Reaching a world completes the mission of the world before it.
  if (world > 0 && Quillmoor::QuillmoorController::instance) {
    Quillmoor::QuillmoorController::instance->SendMissionCompletedEvent();
  }
}

void GameManagerController::SetWorld(int world) {
  Store().SetInt("CurrentWorld", world);
  Store().Save();
  engine::Debug::Log("World " + std::to_string(world) + " is now set as the current world.");
}

void GameManagerController::UnlockNextWorld() {
  // In the last world this tries the last world itself, which is unlocked.
  const int next = std::clamp(CurrentWorld() + 1, 0, std::max(0, TotalWorlds() - 1));
  if (IsWorldUnlocked(next)) return;
  UnlockWorld(next);
  SetWorld(next);
  _newWorldUnlocked = true;
  _newWorldRewardWorld = next;
  engine::StoredSettings::Batch batch;
  Store().SetInt(kNewWorldUnlockedKey, 1);
  Store().SetInt(kNewWorldRewardWorldKey, next);
}

void GameManagerController::ClearNewWorldUnlocked() {
  _newWorldUnlocked = false;
  _newWorldRewardWorld = -1;
  engine::StoredSettings::Batch batch;
  Store().DeleteKey(kNewWorldUnlockedKey);
  Store().DeleteKey(kNewWorldRewardWorldKey);
}

int GameManagerController::GetWorldBattleCounter(int world) { return Store().GetInt(WorldBattleCounterKey(world), 0); }

void GameManagerController::IncrementWorldBattleCounter(int world) {
  Store().SetInt(WorldBattleCounterKey(world), SaturatingIncrement(GetWorldBattleCounter(world)));
}

// --- Resets ----------------------------------------------------------------------

void GameManagerController::ResetGame() {
  // The whole reset is one commit: a kill leaves the old progress or none.
  engine::StoredSettings::Batch batch;
  SetGems(0);
  _currentCoins = 0;
  engine::StoredSettings& store = Store();
  store.SetInt("BattleCount", 0);
  store.SetInt("StartsCount", 0);
  store.SetFloat("TotalBattleTime", 0.0f);
  ForceClearAllChests();
  ResetWarriorsProgress();
  // No chest is left, so this only cancels what was scheduled.
  RefreshChestsNotifications();
  if (auto* battleMenu = scene().FindObjectOfType<MainMenuUI::BattleMenuController>(true)) battleMenu->PopulateChests();
  DeleteAllProgress();
  _newWorldUnlocked = false;
  _newWorldRewardWorld = -1;
}

void GameManagerController::ResetGameClicked() {
  engine::StoredSettings& store = Store();
  engine::StoredSettings::Batch batch;
  DeleteAllProgress();
  _currentCoins = 0;
  _currentDifficultyLevel = 1;
  _towerLevel = 1;
  store.SetInt("CurrentDifficultyLevel", 1);
  store.SetInt("TowerLevel", 1);
  StoredSettingsForms::SetLong("CurrentCoins", 0);
  store.Save();
  OnProgressReset.Invoke();
  // "StartsCount" is gone, so this counts as a first start.
  StartRoutine(StartupSequence());
}

// Whether to announce ready chests is the device's answer, not progress: the
// player is not asked again after a reset.
void GameManagerController::DeleteAllProgress() {
  const std::optional<int> notifications = Notifications::NotificationPermissionDialog::StoredAnswer();
  Store().DeleteAll();
  Notifications::NotificationPermissionDialog::RestoreAnswer(notifications);
  // The double pace is offered again after the tutorial; until then the stored
  // choice is gone, and the one in memory goes with it.
  Utilities::GlobalVars::gameSpeedTimeScale = 1.0f;
}

// Called when the game quits and after a reset: one notification for the
// chest whose timer runs, due when it will be ready.
void GameManagerController::RefreshChestsNotifications() {
  NotificationsManager::DeleteAllNotifications();
  for (int slot = 0; slot < CHESTS_COUNT; ++slot) {
    if (IsChestSlotFree(slot)) continue;
    const ChestSlotStatus status = GetChestSlotStatus(slot);
    if (!status.isRunning) continue;
    const engine::JsonNode chest = ChestData(status.chestType);
    NotificationsManager::ScheduleNotification(status.remainingTime, chest["NotificationTitle"].AsString(),
                                               chest["NotificationBody"].AsString(), 0);
  }
}

}  // namespace GameManager
