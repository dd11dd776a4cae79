// Coins, gems, food, the battle's own counters and the battle gem timer.
// None of these check for negative balances: callers check before they spend.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/GameManager/GameOverPopUpController.h"
#include "Scripts/Utilities/StoredSettingsForms.h"
#include "Scripts/Utilities/StringUtilities.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Resources.h"
#include "engine/platform/StoredSettings.h"

namespace GameManager {

namespace {
using Utilities::StoredSettingsForms;

// Drop effects are authored with the battle; without their template the
// currency still changes and only the effect is missing.
void SpawnEffect(engine::Scene& scene, const std::string& path, engine::Vector3 position) {
  const engine::ObjectTemplate* tpl = engine::Resources::LoadTemplate(path);
  if (!tpl) {
    engine::Debug::LogWarning("Missing object template " + path);
    return;
  }
  scene.Instantiate(*tpl, position);
}

constexpr const char* kOwedBattleCoins = "OwedBattleCoins";

// Sums of stored amounts stop at the ends of the range instead of wrapping.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT64_MAX : INT64_MIN;
  return sum;
}

// Callers that add food without a place to show it pass the zero point.
bool IsZeroPoint(engine::Vector3 p) { return p.x * p.x + p.y * p.y + p.z * p.z < 1e-5f * 1e-5f; }
}  // namespace

std::int64_t GameManagerController::Gems() const { return StoredSettingsForms::GetLong("Gems"); }

void GameManagerController::SetGems(std::int64_t v) {
  StoredSettingsForms::SetLong("Gems", v);
  engine::StoredSettings::instance().Save();
}

float GameManagerController::NextGemRemainingTime() const {
  return _nextGemUnlockTime - static_cast<float>(engine::Time::time());
}

float GameManagerController::NextGemProgress() const {
  return 1.0f - (_nextGemUnlockTime - static_cast<float>(engine::Time::time())) / _gemsBattleTimerSeconds;
}

void GameManagerController::CollectFood(int foodAmount, engine::Vector3 effectPosition) {
  // Food is a 32-bit count: a long battle's earnings stop at its top.
  _currentFood = static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(_currentFood) + foodAmount,
                                                           std::numeric_limits<int>::min(),
                                                           std::numeric_limits<int>::max()));
  if (!IsZeroPoint(effectPosition)) SpawnEffect(scene(), "Prefabs/Effects/FoodDropped", effectPosition);
}

void GameManagerController::TakeFood(int foodAmount) { _currentFood -= foodAmount; }

// Our choice for enemy kills: an ordinary enemy's death pays its "CoinsPerKill"
// (from "JSON/enemiesData") as battle coins through this call, at the enemy's
// position; the boss pays none. The end-of-battle popup pays the battle coins out.
void GameManagerController::CollectGameplayCoins(std::int64_t coinsAmount, engine::Vector3 effectPosition) {
  _currentGameplayCoins += coinsAmount;
  SpawnEffect(scene(), "Prefabs/Effects/CoinDropped", effectPosition);
}

void GameManagerController::CollectCoins(std::int64_t coinsAmount) {
  _currentCoins = SaturatingAdd(_currentCoins, coinsAmount);
  StoredSettingsForms::SetLong("CurrentCoins", _currentCoins);
}

void GameManagerController::OweBattleCoins() {
  if (_currentGameplayCoins > 0) StoredSettingsForms::SetLong(kOwedBattleCoins, _currentGameplayCoins);
}

void GameManagerController::CollectBattleCoins() {
  engine::StoredSettings::Batch batch;
  CollectCoins(_currentGameplayCoins);
  StoredSettingsForms::DeleteLong(kOwedBattleCoins);
  _currentGameplayCoins = 0;
}

// Called by the start-up: a popup that was open when the game ended still pays.
void GameManagerController::PayOwedBattleCoins() {
  if (!StoredSettingsForms::HasLong(kOwedBattleCoins)) return;
  const std::int64_t owed = StoredSettingsForms::GetLong(kOwedBattleCoins);
  engine::StoredSettings::Batch batch;
  if (owed > 0) CollectCoins(owed);
  StoredSettingsForms::DeleteLong(kOwedBattleCoins);
  engine::Debug::Log("Paid " + std::to_string(std::max<std::int64_t>(owed, 0)) +
                     " battle coins that an end popup showed but never paid");
}

void GameManagerController::TakeCoins(std::int64_t coinsAmount) {
  _currentCoins = SaturatingAdd(_currentCoins, coinsAmount == INT64_MIN ? INT64_MAX : -coinsAmount);
  StoredSettingsForms::SetLong("CurrentCoins", _currentCoins);
}

// Gems at the top of their range (an edited save) stay there instead of wrapping negative.
void GameManagerController::AddGems(int amount, bool inBattle) {
  SetGems(SaturatingAdd(Gems(), amount));
  // The battle counts awards, not gems.
  if (inBattle) {
    _currentGameplayGems += 1;
    _currentGameplayGemsWon = SaturatingAdd(_currentGameplayGemsWon, amount);
    // Gems given as the battle ends (the tutorial's) come after the end popup
    // has shown its earnings: it shows them too.
    if (gameOverPopUpControllerInst) gameOverPopUpControllerInst->RefreshEarnings();
  }
}

void GameManagerController::SpendGem(int amount) { SetGems(SaturatingAdd(Gems(), -static_cast<std::int64_t>(amount))); }

// Asked once for every enemy that dies, the boss included.
bool GameManagerController::GiveGemsOnDrop() {
  if (_isGemsTimerRunning) return false;
  engine::Debug::Log("Drop Gem!");
  SetGems(SaturatingAdd(Gems(), _gemsToDropBattleAfterTimer));
  _currentGameplayGems += 1;
  _currentGameplayGemsWon = SaturatingAdd(_currentGameplayGemsWon, _gemsToDropBattleAfterTimer);
  // Its first step runs now, so a second death in this frame already finds the timer running.
  StartRoutine(GemsTimer());
  return true;
}

// Not tied to a battle: it runs on through pauses and into the next battle.
engine::Routine GameManagerController::GemsTimer() {
  _isGemsTimerRunning = true;
  _nextGemUnlockTime = static_cast<float>(engine::Time::time()) + _gemsBattleTimerSeconds;
  engine::Debug::Log("_gemsTimer : " + Utilities::StringUtilities::floatToString(_gemsBattleTimerSeconds));
  co_await engine::WaitForSeconds{_gemsBattleTimerSeconds};
  _isGemsTimerRunning = false;
}

}  // namespace GameManager
