#pragma once

#include <cfloat>
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/GameManager/ChestInfo.h"
#include "Scripts/GameManager/ChestSlotStatus.h"
#include "Scripts/GameManager/DrawOdds.h"
#include "Scripts/GameManager/GameTypes.h"
#include "Scripts/GameManager/HireWarriorChance.h"
#include "Scripts/GameManager/WarriorData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/json/JsonNode.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenHandle.h"

namespace EnemyScripts { class EnemySpawnerController; }
namespace WarriorScripts { class WarriorsTowerController; }
namespace Utilities { class ItemPool; }
namespace engine { class Image; }

namespace GameManager {

class GameOverPopUpController;
class WarriorDeckSlotController;

// The one component that holds the game's shared state: the data files, the
// player's currencies, world and difficulty, the deck, the chest slots and the
// battle in progress. Everyone reaches it through `instance`.
//
// The class is large, so its operations are kept in one file per concern:
//   GameManagerController.cpp            start-up, properties, worlds, pause, frame update, resets
//   GameManagerController.Currencies.cpp coins, gems, food, the battle gem timer
//   GameManagerController.Warriors.cpp   warrior catalogue, cards and levels, the player deck
//   GameManagerController.Chests.cpp     chest slots and timers, chest contents, world rewards
//   GameManagerController.Hiring.cpp     summoning, merging and the weighted draw
//   GameManagerController.Battle.cpp     the battle flow, summoned warriors, battle backgrounds
class GameManagerController : public engine::Component {
 public:
  static constexpr int CHESTS_COUNT = 4;

  GameManagerController();
  ~GameManagerController() override;
  const char* typeName() const override { return "GameManagerController"; }

  static inline GameManagerController* instance = nullptr;
  static inline engine::Event<GameManagerController*> OnInitialized;

  // --- Events ---------------------------------------------------------------
  engine::Event<> OnBattleStarted;
  engine::Event<> OnBattleEnded;
  engine::Event<> OnReturnToMainMenu;
  engine::Event<> OnHireWarrior;
  engine::Event<bool> OnFailedToHireWarrior;  // whether a merge is possible
  engine::Event<> OnCanAutoHireWarrior;
  // Raised by the reset button once the progress is gone and before the
  // start-up runs again: whatever the screens and the tutorial showed or
  // waited for belonged to the old progress and is put away.
  engine::Event<> OnProgressReset;

  // --- Fields set on the scene object by the authors --------------------------
  bool UnlockAllCards = false;
  engine::GameObject* MainMenuHolder = nullptr;
  engine::GameObject* InGameMenuHolder = nullptr;
  EnemyScripts::EnemySpawnerController* enemySpawnerControllerInst = nullptr;
  WarriorScripts::WarriorsTowerController* warriorsTowerControllerInst = nullptr;
  GameOverPopUpController* gameOverPopUpControllerInst = nullptr;
  std::vector<WarriorDeckSlotController*> warriorDeckSlotControllersList;
  std::vector<HireWarriorChance> commonWarriorsList, rareWarriorsList, epicWarriorsList;
  engine::Transform* spawnPointWarrior = nullptr;
  engine::Transform* GameplayEnviornmentParent = nullptr;
  Utilities::ItemPool* HealItemPool = nullptr;
  Utilities::ItemPool* HealerEffectPool = nullptr;
  Utilities::ItemPool* HealItemEnemyPool = nullptr;
  Utilities::ItemPool* HealerEffectEnemyPool = nullptr;

  // --- Tables fixed at construction ------------------------------------------
  std::map<WarriorTier, int> PlayerDeckCardLimits;
  std::map<WarriorTier, std::vector<std::string>> PlayerDeck;

  // --- Data files (read only after start-up) -----------------------------------
  engine::JsonNode enemySpawnData, enemiesData, warriorsData, generalData;

  // --- Plain state ---------------------------------------------------------------
  bool isHireNewWarriorAvailable = true;
  bool isGamePaused = false;
  bool isDataLoaded = false;
  bool hasBattleStarted = false;

  // --- Lifecycle -------------------------------------------------------------------
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // The start-up sequence: runs on the first frame and again after the reset button.
  engine::Routine StartupSequence();
  // Set when the start-up found a missing or invalid data file: which file and key.
  const std::string& dataError() const { return _dataError; }

  // --- Properties ------------------------------------------------------------------
  // Kept in the store as "NewWorldUnlocked" (1 while the world reward is owed),
  // so quitting before the unlock animation ends keeps the reward for the next start.
  bool NewWorldUnlocked() const { return _newWorldUnlocked; }
  // The world whose reward is owed while NewWorldUnlocked holds (-1 otherwise):
  // fixed by the unlock, whatever world the player steps to before it is paid.
  int NewWorldRewardWorld() const { return _newWorldRewardWorld; }
  void ClearNewWorldUnlocked();
  int CurrentDifficultyLevel() const { return _currentDifficultyLevel; }
  void SetCurrentDifficultyLevel(int v) { _currentDifficultyLevel = v; }
  int TowerLevel() const { return _towerLevel; }
  void SetTowerLevel(int v) { _towerLevel = v; }
  int CurrentWorld() const;
  int TotalWorlds() const;
  bool IsCurrentWorldLastUnlocked() const;
  std::string WorldUnitName() const;
  std::string CurrentWorldBossName() const;
  bool IsInTutorial() const { return CurrentWorld() == 0; }
  int StartsCount() const;
  bool IsFirstStart() const { return StartsCount() == 1; }
  int BattleCount() const;
  float TotalBattleTime() const;
  bool CanAutoSummonWarrior() const;
  static int CurrentWorldBattleCounter();
  float battleTimer() const { return _battleTimer; }
  int hireWarriorCost() const { return _hireWarriorCost; }
  int hireWarriorCounter() const { return _hireWarriorCounter; }

  // --- Worlds ------------------------------------------------------------------------
  bool IsWorldUnlocked(int world) const;
  void UnlockWorld(int world);
  void SetWorld(int world);
  void UnlockNextWorld();
  static int GetWorldBattleCounter(int world);
  static void IncrementWorldBattleCounter(int world);

  // --- Pause -----------------------------------------------------------------------------
  void PauseGame() { isGamePaused = true; }
  void ResumeGame() { isGamePaused = false; }

  // --- Resets ------------------------------------------------------------------------------
  void ResetGame();
  void ResetGameClicked();
  // Deletes every stored entry that belongs to the progress (both resets).
  void DeleteAllProgress();

  // --- Currencies (GameManagerController.Currencies.cpp) -----------------------------------
  std::int64_t CurrentCoins() const { return _currentCoins; }
  void SetCurrentCoins(std::int64_t v) { _currentCoins = v; }
  std::int64_t Gems() const;
  void SetGems(std::int64_t v);
  std::int64_t CurrentGameplayGems() const { return _currentGameplayGems; }
  void SetCurrentGameplayGems(std::int64_t v) { _currentGameplayGems = v; }
  // The gems this battle's awards brought (an award is worth the data's gems
  // per drop): what the battle's gem figures show the player.
  std::int64_t CurrentGameplayGemsWon() const { return _currentGameplayGemsWon; }
  std::int64_t CurrentGameplayCoins() const { return _currentGameplayCoins; }
  void SetCurrentGameplayCoins(std::int64_t v) { _currentGameplayCoins = v; }
  int CurrentFood() const { return _currentFood; }
  void SetCurrentFood(int v) { _currentFood = v; }
  float NextGemRemainingTime() const;
  float NextGemProgress() const;
  bool IsGemRunning() const { return _isGemsTimerRunning; }
  void CollectFood(int foodAmount, engine::Vector3 effectPosition);
  void TakeFood(int foodAmount);
  void CollectGameplayCoins(std::int64_t coinsAmount, engine::Vector3 effectPosition);
  void CollectCoins(std::int64_t coinsAmount);
  // The end popup's coins are stored as owed while it shows them (OweBattleCoins),
  // paid with its collect button (CollectBattleCoins) or, when the game ended
  // before that, at the next start (PayOwedBattleCoins).
  void OweBattleCoins();
  void CollectBattleCoins();
  void PayOwedBattleCoins();
  void TakeCoins(std::int64_t coinsAmount);
  void AddGems(int amount, bool inBattle);
  void SpendGem(int amount);
  bool GiveGemsOnDrop();

  // --- Battle (GameManagerController.Battle.cpp) ---------------------------------------------
  // The start button: shows the world's background, cross-fades the menu out
  // and the battle HUD in, then starts the battle. Taps during the fade are ignored.
  void StartBattleClicked();
  // The end of the start fade: resets the battle and starts the waves.
  void StartGame();
  // The boss has died: the battle is won.
  void WinGame();
  // The tower has fallen; the battle ends as lost two seconds of real time later.
  void TowerDestroyed();
  void EndGame(bool giveReward);
  // Whether the battle the tower has just lost still brings a chest.
  bool LostBattleEarnsChest() const;
  // The end-of-battle popup's collect button and the pause popup's surrender.
  void ReturnToMainMenu();
  // Empties the deck slots and removes every warrior from the battlefield.
  void ClearAllWarriors();
  // Adds this battle's length to "TotalBattleTime".
  void UpdateTotalBattleTime();
  // Shows the current world's background ("__World_{0}_Environment") and hides the others.
  void SetGamePlayEnvironment();
  // An enemy's "Type" in "JSON/enemiesData", by the member name of WarriorType.
  WarriorType GetEnemyType(const std::string& enemyId) const;
  // Called by deck slots: warriorsCount warriors of "Prefabs/Warriors/" + warriorID
  // at the warrior spawn point, each a little above or below it.
  void SpawnWarrior(const std::string& warriorID, int warriorsCount);
  bool isStartingBattle() const { return _isStartingBattle; }
  // A battle that has lasted kRageAfterSeconds has stood still: both sides
  // keep up with each other's losses (warriors that only heal, enemy healers
  // that out-heal the warriors' damage, a deck whose slots leave no room).
  // From then on the enemies' hits grow twice as strong every
  // kRageDoublingSeconds, so the battle always ends; one that the player is
  // winning ends long before. 1 until then.
  static constexpr float kRageAfterSeconds = 360.0f;
  static constexpr float kRageDoublingSeconds = 60.0f;
  float EnemyRageFactor() const;
  bool enemiesEnraged() const { return EnemyRageFactor() > 1.0f; }
  static constexpr const char* kEnragedBanner = "Enemies enraged!";
  // Seconds between the tower's fall and the lost battle's end (real time).
  static constexpr float kTowerDestroyedEndDelay = 2.0f;
  // Length of the cross-fades between the main menu and the battle HUD.
  static constexpr float kScreenFadeDuration = 0.5f;

  // --- Warriors and deck (GameManagerController.Warriors.cpp) -------------------------------
  static std::string GetWarriorId(int type, WarriorTier tier);
  static WarriorTier GetWarriorTier(const std::string& warriorId);
  WarriorType GetWarriorType(const std::string& warriorId) const;
  std::string GetWarriorName(const std::string& warriorId) const;
  static engine::SpritePtr GetWarriorSprite(const std::string& warriorId);
  static engine::Color GetWarriorTierColor(WarriorTier tier);
  static int GetWarriorLevel(const std::string& warriorId);
  // Whether the warrior can still go up a level: the store keeps levels up to
  // a highest one, and a level-up past it would take its price for nothing.
  static bool CanLevelUp(const std::string& warriorId);
  void UpdateWarriorLevel(const std::string& warriorId, int value);
  int GetWarriorCards(const std::string& warriorId) const;
  void UpdateWarriorCards(const std::string& warriorId, int value);
  WarriorData GetWarriorData(const std::string& warriorId) const;
  int GetNextLevelCardsCost(const std::string& warriorId) const;
  bool HasEnoughCardsForNextLevel(const std::string& warriorId) const;
  float GetWarriorCardsUpgradeProgress(const std::string& warriorId) const;
  std::string GetWarriorUpgradeCardsStatus(const std::string& warriorId) const;
  WarriorCardStatus GetWarriorCardStatus(const std::string& warriorId);
  // The same status without storing the lazy unlocked flag: for views that only read (the state dump).
  WarriorCardStatus PeekWarriorCardStatus(const std::string& warriorId) const;
  void LoadPlayerDeck();
  void SavePlayerDeck();
  bool IsDeckFull() const;
  // The warrior ids of the catalogue, in file order.
  std::vector<std::string> WarriorIds() const;
  const std::map<WarriorTier, std::vector<std::string>>& startingDeck() const { return _startingDeck; }

  // --- Chests (GameManagerController.Chests.cpp) --------------------------------------------
  bool IsChestSlotFree(int index) const;
  void SetChestSlotTaken(int index, bool status);
  ChestSlotStatus GetChestSlotStatus(int index);  // throws std::logic_error "Chest slot is free"
  // The same status without clearing a ready chest's running flag: for views that only read.
  ChestSlotStatus PeekChestSlotStatus(int index) const;  // throws as GetChestSlotStatus
  std::optional<ChestType> AddChest();
  void RemoveChest(int index);
  void StartChestTimer(int index);
  ChestType GetChestTypeFromSlot(int slotIndex) const;
  void SetChestOpenTime(int index, std::int64_t unixSeconds);
  static void SaveDateTimeAsUnix(const std::string& key, std::int64_t unixSeconds);
  Utilities::TimeSpan GetChestRemainingTime(int index) const;
  int GetChestWaitingTime(ChestType chestType) const;
  int GetChestGemOpenFullPrice(ChestType chestType) const;
  int GetChestGemOpenPrice(int slotIndex);
  void UnlockChestWithGems(int slotIndex);
  void RefreshRunningChest();
  int RunningChestSlot() const;
  bool CanStartChest();
  void ForceClearAllChests();
  static engine::SpritePtr GetChestSprite(ChestType chestType, bool isOpen);
  ChestInfo GetChestInfo(int index) const;
  // The most cards the slot's chest can give: every card prize at the top of
  // the largest amount a tier it can draw gives. A rigged chest gives exactly
  // its list's cards, and IsChestContentFixed says so.
  int GetChestMostCards(int index) const;
  bool IsChestContentFixed(int index) const;
  RewardList CollectChest(int index);
  void CollectChest(const RewardList& chestItems);
  int GetRandomCoinsForChest(ChestType chestType) const;
  void SetNextRiggedChest(ChestType chestType, const RewardList& items);
  void ClearRiggedChest();
  ChestType GetWorldRewardChestType() const;
  std::optional<RewardList> GetWorldRewardItems() const;
  // The same for a given world.
  ChestType GetWorldRewardChestType(int world) const;
  std::optional<RewardList> GetWorldRewardItems(int world) const;
  // The chest data of one type ("JSON/ChestsData" → type name).
  engine::JsonNode ChestData(ChestType chestType) const;
  int riggedChestSlot() const { return _riggedChestSlot; }
  // The weights the chest won after a battle of this length is drawn with
  // (GameManagerController.Chests.cpp); `band` gets the index of the
  // battle-length band applied, -1 for none.
  std::vector<std::pair<ChestType, int>> ChestTypeWeightsForBattle(float battleSeconds, bool log,
                                                                   int* band = nullptr) const;
  // A chest's card-tier weights, in the order of the data; throws
  // std::invalid_argument for a key that names no tier.
  std::vector<std::pair<WarriorTier, int>> CardTierWeights(ChestType chestType) const;
  // One card prize of a chest of this type, as collecting it draws it.
  RewardItem DrawCardPrize(ChestType chestType) const;

  // The warrior numbers a chest's card can be of: 1 to 3, then 5 with world 2, 4 with world 3.
  std::vector<int> WarriorNumbersForCards() const;

  // --- Odds of the draws (GameManagerController.Odds.cpp) -------------------------------
  // What the HUD's next summon can give now; forcedWarriorId is the HUD's
  // forced warrior (the tutorial's), empty for a free draw.
  SummonOdds GetSummonOdds(const std::string& forcedWarriorId) const;
  // What a chest of this type gives; with the slot of the waiting fixed
  // (tutorial) chest, its fixed prizes.
  ChestOdds GetChestOdds(ChestType chestType, int slotIndex = -1) const;
  // The chances of the chest types a battle of this length wins.
  ChestTypeOdds GetChestTypeOdds(float battleSeconds) const;
  // The start-up fills these from the data files; tests and tools set them directly.
  void SetChestsData(engine::JsonNode data) { _chestsData = std::move(data); }
  void SetGemsPricePer5Minutes(int gems) { _gemsPricePer5Minutes = gems; }
  void SetBattleTimer(float seconds) { _battleTimer = seconds; }
  void SetFoughtSeconds(float seconds) { _foughtSeconds = seconds; }
  void SetHireWarriorCost(int food) { _hireWarriorCost = food; }

  // --- Weighted draw (GameManagerController.Hiring.cpp) --------------------------------------
  // Keys in the order given; throws std::logic_error "No valid chance found." when empty.
  template <typename K>
  static K GetRandomBasedOnChance(const std::vector<std::pair<K, int>>& chances) {
    return chances[DrawWeightedIndex(Weights(chances))].first;
  }

  // --- Summoning (GameManagerController.Hiring.cpp) ------------------------------------------
  // The battle HUD's summon-failed effect, shown when a summon finds no room;
  // set by the scene, may stay null.
  engine::GameObject* HireWarriorFailedEffect = nullptr;
  // The HUD's summon, after it has taken the food: a Common warrior, shuffled
  // on the image when one is given. forcedWarriorId (the tutorial's) skips the
  // draw; empty draws from the deck. onShuffle runs at each shuffle step.
  // Ignored while another summon runs.
  void HireWarrior(engine::Image* HireWarriorSlotImage, const std::string& forcedWarriorId,
                   std::function<void()> onShuffle);
  // A merge's free summon of the next tier: no image, placed at once.
  // Throws std::out_of_range naming "_tier" for a value outside the enum.
  void HireWarriorByTier(WarriorTier _tier);
  // Raises OnCanAutoHireWarrior when a battle runs, food covers a summon and
  // no summon runs; called at the end of every frame update.
  void UpdateWarriorAutoHire();
  // A slot's merge: empties that slot and, for Common or Rare, summons a
  // warrior of the next tier.
  void MergeWarriors(const std::string& warriorID, WarriorDeckSlotController* currentSlotUsed);
  // The chance list of a tier; throws std::out_of_range naming "_tier".
  const std::vector<HireWarriorChance>& ChanceListOfTier(WarriorTier _tier) const;
  // The draw of a summon: a weighted pick among the tier's chance entries that
  // are in the player's deck; empty when there are none.
  std::string DrawWarriorOfTier(WarriorTier _tier) const;
  // The tier's chance entries that are in the player's deck, in list order:
  // what a summon of that tier draws from.
  std::vector<const HireWarriorChance*> SummonCandidates(WarriorTier _tier) const;
  static constexpr int kShuffleSteps = 10;
  static constexpr float kShuffleStepSeconds = 0.02f;
  static constexpr float kChosenCardSeconds = 0.25f;
  static constexpr float kFailedEffectSeconds = 0.4f;
  static constexpr int kMaxWarriorsPerSlot = 3;

  // Chest notifications (scheduled when the game quits and after a reset).
  void RefreshChestsNotifications();

 private:
  template <typename K>
  static std::vector<int> Weights(const std::vector<std::pair<K, int>>& chances) {
    std::vector<int> w;
    w.reserve(chances.size());
    for (const auto& c : chances) w.push_back(c.second);
    return w;
  }
  // The draw behind GetRandomBasedOnChance, with its log lines.
  static size_t DrawWeightedIndex(const std::vector<int>& weights);
  bool IsWarriorUnlocked(const std::string& warriorId);
  // The unlock rule's answer, nothing stored.
  bool WarriorUnlockRuleHolds(const std::string& warriorId) const;
  void ResetWarriorsProgress();
  engine::Routine GemsTimer();
  engine::Routine HireWarriorRoutine(WarriorTier tier, engine::Image* HireWarriorSlotImage,
                                     std::string forcedWarriorId, std::function<void()> onShuffle);
  bool LoadDataFiles();
  void ReportDataError(const std::string& error);

  std::map<WarriorTier, std::vector<std::string>> _startingDeck;
  struct ChanceRange {
    int fromMinutes, toMinutes;
    std::vector<std::pair<ChestType, float>> ratios;
  };
  std::vector<ChanceRange> _chestsChancesRatios;
  std::map<int, ChestType> _newWorldChestTypes;
  std::map<int, RewardList> _newWorldChestRewards;
  int _riggedChestSlot = -1;
  ChestType _riggedChestType = ChestType::Common;
  RewardList _riggedChest;
  engine::JsonNode _chestsData;

  bool _newWorldUnlocked = false;
  int _newWorldRewardWorld = -1;
  // A stored world the data does not cover is warned about once per session.
  mutable bool _warnedStoredWorld = false;
  void ClampStoredLevels();
  // A stored tier list with what cannot stand in the tier's slots left out.
  std::vector<std::string> UsableDeckList(WarriorTier tier, const std::vector<std::string>& stored) const;
  // Far beyond any reachable tower level, and low enough that its health stays a float of sense.
  static constexpr int kMaxTowerLevel = 1000;
  // What a warrior's stored level and cards are read within.
  static constexpr int kMaxWarriorLevel = 1000;
  static constexpr int kMaxWarriorCards = 1000000000;
  std::int64_t _currentCoins = 0;
  std::int64_t _currentGameplayGems = 0;
  std::int64_t _currentGameplayGemsWon = 0;
  std::int64_t _currentGameplayCoins = 0;
  int _currentFood = 0;
  int _currentDifficultyLevel = 1;
  int _towerLevel = 1;
  int _hireWarriorCounter = 0;
  float _battleTimer = 0;
  float _foughtSeconds = 0;  // of this battle, not paused
  float _gemsBattleTimerSeconds = 0;
  bool _isGemsTimerRunning = false;
  float _nextGemUnlockTime = 0;
  int _gemsToDropBattleAfterTimer = 0;
  int _gemsPricePer5Minutes = 0;
  float _lastRewardedChestTimestamp = -FLT_MAX;
  bool _isStartingBattle = false;
  int _hireWarriorCost = 0;
  // The end of a lost battle, waiting out its delay; killed when a new battle
  // starts or the game returns to the menu first.
  engine::TweenHandle _endGameDelay;
  void ShowGameOverPopUp(bool rewardChest);
  // Runs a 0.5 s fade of a holder's transparency group from `from` to `to`,
  // then done. A new fade of the same holder replaces the one in `fade`: the
  // old one stops where it is and its completion never runs, so a quick tap
  // between screens cannot finish a switch the player has already undone.
  void FadeHolder(engine::GameObject* holder, engine::TweenHandle& fade, float from, float to,
                  std::function<void()> done);
  engine::TweenHandle _mainMenuFade;
  engine::TweenHandle _inGameMenuFade;
  // The pause popup closes whenever a battle starts or ends up in the menu.
  void HidePausePopUp();
  std::string _dataError;
  bool _startupRunning = false;
};

}  // namespace GameManager
