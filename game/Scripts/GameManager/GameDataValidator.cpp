#include "Scripts/GameManager/GameDataValidator.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Scripts/EnemyScripts/EnemyType.h"
#include "Scripts/GameManager/GameTypes.h"
#include "engine/json/JsonError.h"

namespace GameManager {

namespace {

using engine::JsonNode;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The number as the file spells it, for messages.
std::string NumberText(const JsonNode& node) { return "the number " + node.raw()->dump(); }

// Collects problems and offers the typed checks every file needs. Each check
// returns the value when it is fit, and nothing after reporting it otherwise.
class Checker {
 public:
  std::vector<std::string> problems;

  void Report(const JsonNode& at, const std::string& message) {
    const std::string& source = at.source().empty() ? std::string("(no document)") : at.source();
    problems.push_back(source + ": " + (at.path().empty() ? std::string("(root)") : at.path()) + ": " + message);
  }

  // Runs a read of the JSON layer and turns its error into a problem.
  template <class Read>
  auto Try(Read read) -> std::optional<decltype(read())> {
    try {
      return read();
    } catch (const engine::JsonError& e) {
      problems.push_back(e.what());
      return std::nullopt;
    }
  }

  bool Object(const JsonNode& node) {
    if (node.IsObject()) return true;
    Try([&] { return node.Keys(); });
    return false;
  }

  bool Array(const JsonNode& node) {
    if (node.IsArray()) return true;
    Try([&] { return node.Elements(); });
    return false;
  }

  std::optional<std::string> Text(const JsonNode& node) {
    return Try([&] { return node.AsString(); });
  }

  std::optional<std::int32_t> Int(const JsonNode& node, std::int32_t min) {
    auto value = Try([&] { return node.AsInt(); });
    if (value && *value < min) {
      Report(node, "expected a whole number of at least " + std::to_string(min) + ", found " + NumberText(node));
      return std::nullopt;
    }
    return value;
  }

  // A float that is at least 0, or above 0 when positive is set.
  std::optional<float> Float(const JsonNode& node, bool positive = false) {
    auto value = Try([&] { return node.AsFloat(); });
    if (value && (positive ? *value <= 0.0f : *value < 0.0f)) {
      Report(node, std::string(positive ? "expected a number above 0" : "expected a number of at least 0") +
                       ", found " + NumberText(node));
      return std::nullopt;
    }
    return value;
  }

  // A float the warriors menu also shows as a whole number, so it must fit one.
  void WholeShownFloat(const JsonNode& node, bool positive = false) {
    auto value = Float(node, positive);
    if (value && *value >= 2147483648.0f) {
      Report(node, "expected a number below 2147483648 (it is shown as a whole number), found " + NumberText(node));
    }
  }

  template <std::size_t N>
  std::optional<std::size_t> Enum(const JsonNode& node, const std::array<std::string_view, N>& names) {
    return Try([&] { return node.AsEnumIndex(std::span<const std::string_view>(names)); });
  }

  // The members of node must be prefix + 1 .. prefix + N, N being their count.
  // Gives the numbers in order when they are; the game addresses them by name.
  std::optional<std::size_t> Numbered(const JsonNode& node, const std::string& prefix) {
    if (!Object(node)) return std::nullopt;
    const std::size_t count = node.Count();
    for (std::size_t n = 1; n <= count; ++n) {
      if (node.Has(prefix + std::to_string(n))) continue;
      std::string message = "expected the members " + prefix + "1 .. " + prefix + std::to_string(count) +
                            " without gaps, but " + prefix + std::to_string(n) + " is missing";
      auto inRun = [&](const std::string& key) {
        for (std::size_t m = 1; m <= count; ++m) {
          if (key == prefix + std::to_string(m)) return true;
        }
        return false;
      };
      for (const std::string& key : node.Keys()) {
        if (!inRun(key)) {
          message += "; " + Quoted(key) + " is out of that run and would never be read";
          break;
        }
      }
      Report(node, message);
      return std::nullopt;
    }
    return count;
  }
};

bool IsBossId(std::string_view id) { return id.substr(0, 5) == "boss_"; }

std::string BossIdOfWorld(int world) {
  return world == 0 ? std::string("boss_tutorial_0_melee") : "boss_world_" + std::to_string(world) + "_melee";
}

std::string EnemyPrefixOfWorld(int world) {
  return world == 0 ? std::string("enemy_tutorial_0_") : "enemy_world_" + std::to_string(world) + "_";
}

// What the later checks need to know from the general data.
struct Limits {
  std::optional<std::int32_t> worlds;
  std::optional<std::int32_t> maxDifficulty;
};

Limits CheckGeneralData(Checker& c, const JsonNode& root) {
  Limits limits;
  if (!c.Object(root)) return limits;
  limits.worlds = c.Int(root["Worlds"], 1);
  c.Int(root["GemsPricePer5Minutes"], 0);
  const JsonNode gameplay = root["Gameplay"];
  if (!c.Object(gameplay)) return limits;
  c.Int(gameplay["StartFood"], 0);
  c.Float(gameplay["GemsBattleTimerSeconds"]);
  c.Int(gameplay["GemsToDropBattleAfterTimer"], 0);
  c.Int(gameplay["HireWarriorFoodCost"], 0);
  limits.maxDifficulty = c.Int(gameplay["MaxDifficultyLevel"], 1);
  c.Int(gameplay["SellWarriorForFood"], 0);
  const JsonNode tower = gameplay["PlayerTowerStats"];
  if (c.Object(tower)) {
    c.Float(tower["maxHealth"], true);
    c.Int(tower["HealthUpgradeValue"], 0);
  }
  return limits;
}

// An enemy id a wave or a boss names: a known id, of the world's own folder of
// templates, with an entry in the enemy data.
void CheckEnemyReference(Checker& c, const JsonNode& node, const JsonNode& enemies, int world) {
  auto id = c.Text(node);
  if (!id) return;
  const auto type = EnemyScripts::ParseEnemyType(*id);
  if (!type || *type == EnemyScripts::EnemyType::none) {
    c.Report(node, "expected an enemy id (a name of EnemyType such as \"enemy_world_1_melee_common\"), found the text " +
                       Quoted(*id));
    return;
  }
  const std::string prefix = EnemyPrefixOfWorld(world);
  if (id->compare(0, prefix.size(), prefix) != 0) {
    c.Report(node, "expected an enemy of world " + std::to_string(world) + " (an id starting with " + Quoted(prefix) +
                       "), found the text " + Quoted(*id));
    return;
  }
  if (enemies.IsObject() && !enemies.Has(*id)) {
    c.Report(node, Quoted(*id) + " has no entry in " + enemies.source());
  }
}

void CheckWorldWaves(Checker& c, const JsonNode& world, const JsonNode& enemies, int number) {
  if (!c.Object(world)) return;
  const JsonNode boss = world["Boss_Wave"];
  if (c.Object(boss)) {
    const JsonNode bossType = boss["BossType"];
    if (auto id = c.Text(bossType)) {
      const std::string expected = BossIdOfWorld(number);
      if (*id != expected) {
        c.Report(bossType, "expected the text " + Quoted(expected) + " (the boss of world " + std::to_string(number) +
                               "), found the text " + Quoted(*id));
      } else if (enemies.IsObject() && !enemies.Has(*id)) {
        c.Report(bossType, Quoted(*id) + " has no entry in " + enemies.source());
      }
    }
    c.Float(boss["StartDelay"]);
  }
  const JsonNode waves = world["Waves"];
  auto waveCount = c.Numbered(waves, "Wave_");
  if (!waveCount) return;
  for (std::size_t n = 1; n <= *waveCount; ++n) {
    const JsonNode wave = waves["Wave_" + std::to_string(n)];
    if (!c.Object(wave)) continue;
    c.Float(wave["StartDelay"]);
    const JsonNode groups = wave["EnemiesToSpawn"];
    auto groupCount = c.Numbered(groups, "Spawn_");
    if (!groupCount) continue;
    for (std::size_t k = 1; k <= *groupCount; ++k) {
      const JsonNode group = groups["Spawn_" + std::to_string(k)];
      if (!c.Object(group)) continue;
      c.Float(group["SpawnDelay"]);
      c.Int(group["EnemiesCount"], 1);
      CheckEnemyReference(c, group["EnemyType"], enemies, number);
    }
  }
}

void CheckEnemySpawnData(Checker& c, const JsonNode& root, const JsonNode& enemies, const Limits& limits) {
  if (!c.Object(root)) return;
  const JsonNode worlds = root["Worlds"];
  if (!c.Object(worlds) || !limits.worlds) return;
  for (int w = 0; w < *limits.worlds; ++w) CheckWorldWaves(c, worlds["World_" + std::to_string(w)], enemies, w);
}

void CheckEnemy(Checker& c, const std::string& id, const JsonNode& enemy, const Limits& limits) {
  if (!c.Object(enemy)) return;
  const bool boss = IsBossId(id);
  const JsonNode typeNode = enemy["Type"];
  auto typeIndex = c.Enum(typeNode, kWarriorTypeNames);
  const auto type = typeIndex ? std::optional<WarriorType>(static_cast<WarriorType>(*typeIndex)) : std::nullopt;
  if (type && boss && *type != WarriorType::Boss) {
    c.Report(typeNode, "expected the text \"Boss\" for a boss, found the text " + Quoted(ToString(*type)));
  } else if (type && !boss && *type == WarriorType::Boss) {
    c.Report(typeNode, "expected the type of an ordinary enemy, found the text \"Boss\" (only boss ids are bosses)");
  }
  c.Text(enemy["Name"]);
  const bool shoots = type && (*type == WarriorType::Range || *type == WarriorType::AreaDamage);
  c.Float(enemy["ProjectileSpeed"], shoots);
  if (boss) {
    c.Float(enemy["FoodPer_1_HP"]);
  } else {
    c.Int(enemy["FoodPerKill"], 0);
    c.Int(enemy["CoinsPerKill"], 0);
  }
  const JsonNode stats = enemy["Stats"];
  if (!c.Object(stats)) return;
  const int levels = limits.maxDifficulty.value_or(1);
  for (int d = 1; d <= levels; ++d) {
    const JsonNode s = stats["Difficulty_" + std::to_string(d)];
    if (!c.Object(s)) continue;
    c.Float(s["maxHealth"], true);
    if (type != WarriorType::Healer) c.Float(s["attackDamage"]);
    if (type == WarriorType::Healer) c.Float(s["healingPoints"]);
    c.Float(s["attackRange"]);
    c.Float(s["attackCooldown"]);
    c.Float(s["moveSpeed"]);
    if (type == WarriorType::AreaDamage) c.Float(s["areaRange"], true);
  }
}

void CheckEnemiesData(Checker& c, const JsonNode& root, const Limits& limits) {
  if (!c.Object(root)) return;
  for (const std::string& id : root.Keys()) {
    const JsonNode enemy = root[id];
    const auto type = EnemyScripts::ParseEnemyType(id);
    if (!type || *type == EnemyScripts::EnemyType::none) {
      c.Report(enemy, "not an enemy id (the members are named after EnemyType, such as \"enemy_world_1_melee_common\")");
      continue;
    }
    CheckEnemy(c, id, enemy, limits);
  }
}

void CheckWarrior(Checker& c, AllWarriorsEnum id, const JsonNode& warrior) {
  if (!c.Object(warrior)) return;
  c.Text(warrior["Name"]);
  c.Text(warrior["Info"]);
  const JsonNode tierNode = warrior["Tier"];
  if (auto tier = c.Enum(tierNode, kWarriorTierNames)) {
    // Ids 1..5 are Common, 6..10 Rare, 11..15 Epic.
    const std::size_t expected = (static_cast<std::size_t>(id) - 1) / 5;
    if (*tier != expected) {
      c.Report(tierNode, "expected the text " + Quoted(kWarriorTierNames[expected]) +
                             " (the tier in the warrior id), found the text " + Quoted(kWarriorTierNames[*tier]));
    }
  }
  auto typeIndex = c.Enum(warrior["Type"], kWarriorTypeNames);
  const auto type = typeIndex ? std::optional<WarriorType>(static_cast<WarriorType>(*typeIndex)) : std::nullopt;
  c.Float(warrior["SpawnTime"], true);
  c.Float(warrior["ProjectileSpeed"], type == WarriorType::Range || type == WarriorType::AreaDamage);
  c.Int(warrior["UpgradeCardsAmount"], 1);
  c.Int(warrior["UpgradeCostCoinsBase"], 0);
  c.Int(warrior["UpgradeCostCoinsStep"], 0);
  c.Int(warrior["UpgradeDamageStep"], 0);
  c.Int(warrior["UpgradeHealthStep"], 0);
  c.Int(warrior["UpgradeHealingStep"], 0);
  const JsonNode stats = warrior["Stats"];
  if (!c.Object(stats)) return;
  c.WholeShownFloat(stats["maxHealth"], true);
  c.WholeShownFloat(stats["attackDamage"]);
  c.WholeShownFloat(stats["healingPoints"]);
  c.Float(stats["attackRange"]);
  c.Float(stats["attackCooldown"]);
  c.Float(stats["moveSpeed"]);
  c.Float(stats["areaRange"], type == WarriorType::AreaDamage);
  if (type == WarriorType::Healer) c.Float(stats["healingInterval"]);
}

void CheckWarriorsData(Checker& c, const JsonNode& root) {
  if (!c.Object(root)) return;
  // The top-level keys are the catalogue, walked in file order by the menus.
  for (const std::string& key : root.Keys()) {
    const JsonNode warrior = root[key];
    const auto id = ParseAllWarriorsEnum(key);
    if (!id || *id == AllWarriorsEnum::none) {
      c.Report(warrior, "not a warrior id (expected \"warrior_<1..5>_<common|rare|epic>\")");
      continue;
    }
    CheckWarrior(c, *id, warrior);
  }
  for (int i = 1; i <= 15; ++i) {
    const std::string id = ToString(static_cast<AllWarriorsEnum>(i));
    if (!root.Has(id)) c.Object(root[id]);
  }
}

// "From" .. "To" of a coin or card range.
void CheckRange(Checker& c, const JsonNode& range) {
  if (!c.Object(range)) return;
  auto from = c.Int(range["From"], 0);
  auto to = c.Int(range["To"], 0);
  if (from && to && *from > *to) {
    c.Report(range, "\"From\" (" + std::to_string(*from) + ") is above \"To\" (" + std::to_string(*to) + ")");
  }
}

void CheckChest(Checker& c, const JsonNode& chest) {
  if (!c.Object(chest)) return;
  c.Int(chest["ChanceToDropAfterBattle"], 0);
  c.Int(chest["MinutesToOpen"], 0);
  const JsonNode currency = chest["CurrencyToDropAmounts"];
  if (c.Object(currency)) CheckRange(c, currency["Coins"]);
  bool dropsCards = false;
  const JsonNode items = chest["ItemsToDrop"];
  if (c.Array(items)) {
    for (const JsonNode& item : items.Elements()) {
      if (auto text = c.Text(item)) dropsCards = dropsCards || *text != "Currency";
    }
  }
  const JsonNode chances = chest["CardToDropChances"];
  const JsonNode amounts = chest["CardToDropAmounts"];
  std::vector<std::string> drawable;
  if (c.Object(chances)) {
    for (const std::string& tier : chances.Keys()) {
      if (!ParseWarriorTier(tier)) {
        c.Report(chances[tier], "expected a tier name as key, one of \"Common\", \"Rare\", \"Epic\"");
        continue;
      }
      drawable.push_back(tier);
      c.Int(chances[tier], 0);
    }
    if (dropsCards && chances.Count() == 0) {
      c.Report(chances, "expected at least one tier: \"ItemsToDrop\" holds card rewards");
    }
  }
  if (c.Object(amounts)) {
    for (const std::string& tier : amounts.Keys()) {
      if (!ParseWarriorTier(tier)) {
        c.Report(amounts[tier], "expected a tier name as key, one of \"Common\", \"Rare\", \"Epic\"");
        continue;
      }
      CheckRange(c, amounts[tier]);
    }
    for (const std::string& tier : drawable) {
      if (!amounts.Has(tier)) c.Report(amounts, "has no entry for " + Quoted(tier) + ", which \"CardToDropChances\" can draw");
    }
  }
  c.Text(chest["NotificationTitle"]);
  c.Text(chest["NotificationBody"]);
}

void CheckChestsData(Checker& c, const JsonNode& root) {
  if (!c.Object(root)) return;
  for (const std::string& key : root.Keys()) {
    if (!ParseChestType(key)) c.Report(root[key], "expected a chest type name as key, one of \"Common\", \"Rare\", \"Epic\"");
  }
  for (ChestType type : kAllChestTypes) CheckChest(c, root[ToString(type)]);
}

}  // namespace

std::vector<std::string> GameDataValidator::FindProblems(const GameDataFiles& files) {
  Checker c;
  const Limits limits = CheckGeneralData(c, files.generalData);
  CheckEnemySpawnData(c, files.enemySpawnData, files.enemiesData, limits);
  CheckEnemiesData(c, files.enemiesData, limits);
  CheckWarriorsData(c, files.warriorsData);
  CheckChestsData(c, files.chestsData);
  return std::move(c.problems);
}

std::optional<std::string> GameDataValidator::FirstProblem(const GameDataFiles& files) {
  auto problems = FindProblems(files);
  if (problems.empty()) return std::nullopt;
  return std::move(problems.front());
}

}  // namespace GameManager
