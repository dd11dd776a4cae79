#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Scripts/GameManager/GameManagerController.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/json/JsonDocument.h"
#include "engine/platform/Resources.h"
#include "engine/platform/StoredSettings.h"
#include "engine/render/Sprite.h"

namespace GameManagerTests {

using GameManager::ChestType;
using GameManager::GameManagerController;
using GameManager::WarriorTier;

inline engine::JsonNode ParseData(const nlohmann::ordered_json& json, const std::string& source) {
  return engine::JsonDocument::Parse(json.dump(), source).root();
}

// One catalogue entry with plain numbers; tests override what they look at.
inline nlohmann::ordered_json WarriorEntry(const std::string& name, const std::string& tier, const std::string& type) {
  return {{"Name", name},
          {"Info", "A warrior"},
          {"Tier", tier},
          {"Type", type},
          {"SpawnTime", 4.0},
          {"ProjectileSpeed", 6.0},
          {"UpgradeCardsAmount", 10},
          {"UpgradeCostCoinsBase", 100},
          {"UpgradeCostCoinsStep", 50},
          {"UpgradeDamageStep", 2},
          {"UpgradeHealthStep", 10},
          {"UpgradeHealingStep", 0},
          {"Stats",
           {{"maxHealth", 50.0},
            {"attackDamage", 5.0},
            {"healingPoints", 0.0},
            {"attackRange", 1.0},
            {"attackCooldown", 1.0},
            {"moveSpeed", 1.0},
            {"areaRange", 0.0},
            {"healingInterval", 0.0}}}};
}

// The fifteen warriors, listed by number and then tier: not the enum's order,
// so a reader that walks the enum instead of the file shows up.
inline nlohmann::ordered_json WarriorCatalogue() {
  nlohmann::ordered_json all = nlohmann::ordered_json::object();
  const std::vector<std::pair<std::string, std::string>> tiers{{"common", "Common"}, {"rare", "Rare"}, {"epic", "Epic"}};
  for (int n = 1; n <= 5; ++n) {
    for (const auto& [lower, name] : tiers) {
      const std::string id = "warrior_" + std::to_string(n) + "_" + lower;
      all[id] = WarriorEntry("Warrior " + std::to_string(n) + " " + name, name, "Melee");
    }
  }
  return all;
}

// Three chest types with every key the chest code reads.
inline nlohmann::ordered_json ChestCatalogue() {
  auto chest = [](int chance, int minutes, int coinsFrom, int coinsTo) {
    return nlohmann::ordered_json{
        {"ChanceToDropAfterBattle", chance},
        {"MinutesToOpen", minutes},
        {"CurrencyToDropAmounts", {{"Coins", {{"From", coinsFrom}, {"To", coinsTo}}}}},
        {"ItemsToDrop", {"Currency", "Card", "Card"}},
        {"CardToDropChances", {{"Common", 70}, {"Rare", 25}, {"Epic", 5}}},
        {"CardToDropAmounts",
         {{"Common", {{"From", 1}, {"To", 4}}}, {"Rare", {{"From", 1}, {"To", 3}}}, {"Epic", {{"From", 1}, {"To", 2}}}}},
        {"NotificationTitle", "Chest ready"},
        {"NotificationBody", "Open it!"}};
  };
  return {{"Common", chest(50, 60, 100, 200)}, {"Rare", chest(30, 120, 300, 500)}, {"Epic", chest(20, 3, 800, 1000)}};
}

// A resources folder of its own holding small pictures at the given paths,
// in place of the game's folder while it lives.
class TempSpriteRoot {
 public:
  explicit TempSpriteRoot(const std::vector<std::string>& spritePaths)
      : previous_(engine::Resources::root()),
        root_(std::filesystem::temp_directory_path() /
              ("mergekeep_sprites_" + std::to_string(::getpid()) + "_" +
               std::to_string(reinterpret_cast<std::uintptr_t>(this)))) {
    for (const std::string& path : spritePaths) {
      const std::filesystem::path file = root_ / (path + ".svg");
      std::filesystem::create_directories(file.parent_path());
      std::ofstream(file) << "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><rect width='8' height='8'/></svg>";
    }
    engine::Resources::SetRoot(root_);
    engine::Sprite::ClearCache();
  }
  ~TempSpriteRoot() {
    engine::Resources::SetRoot(previous_);
    engine::Sprite::ClearCache();
    std::filesystem::remove_all(root_);
  }
  TempSpriteRoot(const TempSpriteRoot&) = delete;
  TempSpriteRoot& operator=(const TempSpriteRoot&) = delete;

 private:
  std::filesystem::path previous_, root_;
};

// A scene with a game manager whose data the test fills itself. The component
// is disabled so that its start-up never runs and the scene can still be
// stepped to move game time.
class GameManagerFixture : public ::testing::Test {
 protected:
  static constexpr double kStartWall = 1'700'000'000;

  void SetUp() override {
    engine::Time::Reset();
    engine::StoredSettings::instance().DeleteAll();
    wallNow_ = kStartWall;
    engine::Time::SetWallSource([this] { return wallNow_; });
    CreateManager();
  }

  void TearDown() override {
    scene_.reset();
    engine::Time::SetWallSource(nullptr);
    engine::StoredSettings::instance().DeleteAll();
  }

  // A second launch of the game: a new scene and manager over the same store.
  void Relaunch() {
    scene_.reset();
    CreateManager();
  }

  std::int64_t WallNow() const { return static_cast<std::int64_t>(wallNow_); }
  void SetWall(double unixSeconds) { wallNow_ = unixSeconds; }
  void AdvanceWall(double seconds) { wallNow_ += seconds; }

  // Runs frames of 1/60 s until at least seconds of game time have passed.
  void StepGameTime(double seconds) {
    const double target = engine::Time::time() + seconds;
    while (engine::Time::time() < target - 1e-9) scene_->Step(1.0f / 60);
  }

  GameManagerController* gm = nullptr;

 private:
  void CreateManager() {
    scene_ = std::make_unique<engine::Scene>();
    gm = scene_->CreateGameObject("GameManager")->AddComponent<GameManagerController>();
    gm->SetEnabled(false);
    gm->warriorsData = ParseData(WarriorCatalogue(), "JSON/warriorsData");
    gm->SetChestsData(ParseData(ChestCatalogue(), "JSON/ChestsData"));
    gm->SetGemsPricePer5Minutes(2);
  }

  double wallNow_ = kStartWall;
  std::unique_ptr<engine::Scene> scene_;
};

}  // namespace GameManagerTests
