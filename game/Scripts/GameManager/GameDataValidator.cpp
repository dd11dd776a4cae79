/*
 * Walks the five parsed data files and collects one line of text for each value the game could not
 * work with. A single checker is handed to every function here and gathers the problems, while
 * each function decides which keys to read and what range or name they need. The general data goes
 * first, because the number of worlds and of difficulty levels found there sets how far the later
 * loops run. Wave data is then compared with the enemy data, and enemies, warriors and chests are
 * checked entry by entry. A value that fails to read comes back empty, and checks that depend on
 * it are skipped or fall back to a narrower form.
 */
#include "Scripts/GameManager/GameDataValidator.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Scripts/EnemyScripts/EnemyType.h"
#include "Scripts/GameManager/AttackTiming.h"
#include "Scripts/GameManager/GameDataChecker.h"
#include "Scripts/GameManager/GameTypes.h"
#include "engine/json/JsonError.h"

namespace GameManager {

namespace {

using engine::JsonNode;
using Checker = GameDataChecker;

std::string Quoted(std::string_view text) { return GameDataChecker::Quoted(text); }

// Bounds on what the game multiplies, sums or loops over, so that no accepted
// file can overflow a 32-bit number, wrap food negative or hang a battle.
// They sit far above any sensible balance.
constexpr std::int32_t kMaxAmount = 1000000;       // food, coins, gems and cards per event or step
constexpr std::int32_t kMaxWorlds = 1000;
constexpr std::int32_t kMaxDifficultyLevels = 1000;
// Higher than the limit for a whole battle, so a single group of 800 passes here and is caught by
// the total in CheckWorldWaves.
constexpr std::int32_t kMaxEnemiesPerGroup = 1000;
// What one battle may bring in all its waves together: a group of many in
// every wave would otherwise fill the field with thousands (today's worlds
// bring at most 45).
constexpr std::int64_t kMaxEnemiesPerBattle = 500;
// Health a battle can wear down (the strongest boss today has 64,000).
constexpr float kMaxHealth = 10000000.0f;
constexpr std::int32_t kMaxMinutesToOpen = 100000;  // about ten weeks
// Together with the longest wait this keeps the full gem price of a chest inside an int: 100000
// minutes make 20000 steps, and 20000 * 10000 is 200,000,000.
constexpr std::int32_t kMaxGemsPer5Minutes = 10000;
// Holds for a chest's drop weight and for a tier's draw weight alike. Three weights at the limit
// add up to 3,000,000, far inside 32 bits.
constexpr std::int32_t kMaxWeight = 1000000;
constexpr float kMaxFoodPerHealthPoint = 1000.0f;
// A slot that produced warriors faster than this would flood the battlefield
// (today's warriors take 5 seconds and more).
constexpr float kMinSpawnSeconds = 0.5f;
// The reason shown when a cooldown is too short, shared by enemies and warriors. Both numbers are
// cut to whole ones, not rounded, so a share that is not a whole percent shows slightly low.
const std::string kCooldownWhy = "an attack stops after " + std::to_string(static_cast<int>(kAttackStopShare * 100)) +
                                 "% of its cooldown, and its hit lands " +
                                 std::to_string(static_cast<int>(kAttackHitSeconds * 1000)) + " ms after its start";

bool IsBossId(std::string_view id) { return id.substr(0, 5) == "boss_"; }

std::string BossIdOfWorld(int world) {
  return world == 0 ? std::string("boss_tutorial_0_melee") : "boss_world_" + std::to_string(world) + "_melee";
}

// The closing underscore matters: without it the prefix of world 1 would also match the ids of
// world 10.
std::string EnemyPrefixOfWorld(int world) {
  return world == 0 ? std::string("enemy_tutorial_0_") : "enemy_world_" + std::to_string(world) + "_";
}

// What the later checks need to know from the general data.
struct Limits {
  // Empty when the general data gave no usable count; the waves of the worlds are then not checked
  // at all.
  std::optional<std::int32_t> worlds;
  // Empty when it did not read; CheckEnemy then looks at the first difficulty only.
  std::optional<std::int32_t> maxDifficulty;
};

// Returns what was read up to the point where it had to stop: a broken "Gameplay" still leaves the
// world count usable for the wave checks.
Limits CheckGeneralData(Checker& c, const JsonNode& root) {
  Limits limits;
  if (!c.Object(root)) return limits;
  limits.worlds = c.Int(root["Worlds"], 1, kMaxWorlds);
  c.Int(root["GemsPricePer5Minutes"], 0, kMaxGemsPer5Minutes);
  const JsonNode gameplay = root["Gameplay"];
  if (!c.Object(gameplay)) return limits;
  c.Int(gameplay["StartFood"], 0, kMaxAmount);
  c.Float(gameplay["GemsBattleTimerSeconds"]);
  c.Int(gameplay["GemsToDropBattleAfterTimer"], 0, kMaxAmount);
  c.Int(gameplay["HireWarriorFoodCost"], 0, kMaxAmount);
  // Levels count from 1, and WinGame goes back to level 1 once the level passes this number, so
  // every enemy needs stats for each level from 1 up to it.
  limits.maxDifficulty = c.Int(gameplay["MaxDifficultyLevel"], 1, kMaxDifficultyLevels);
  c.Int(gameplay["SellWarriorForFood"], 0, kMaxAmount);
  const JsonNode tower = gameplay["PlayerTowerStats"];
  if (c.Object(tower)) {
    c.Float(tower["maxHealth"], true, kMaxHealth);
    c.Int(tower["HealthUpgradeValue"], 0, kMaxAmount);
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
  // An id shorter than the prefix compares as different, so it is reported here without a length
  // check of its own.
  if (id->compare(0, prefix.size(), prefix) != 0) {
    c.Report(node, "expected an enemy of world " + std::to_string(world) + " (an id starting with " + Quoted(prefix) +
                       "), found the text " + Quoted(*id));
    return;
  }
  // When the enemy data is not an object at all, CheckEnemiesData deals with that once; without
  // this guard every group of every wave would add its own line.
  if (enemies.IsObject() && !enemies.Has(*id)) {
    c.Report(node, Quoted(*id) + " has no entry in " + enemies.source());
  }
}

// Checks one world's boss and waves. The two parts are independent, so a broken boss entry does
// not hide problems in the waves.
void CheckWorldWaves(Checker& c, const JsonNode& world, const JsonNode& enemies, int number) {
  if (!c.Object(world)) return;
  const JsonNode boss = world["Boss_Wave"];
  if (c.Object(boss)) {
    const JsonNode bossType = boss["BossType"];
    if (auto id = c.Text(bossType)) {
      // Each world has exactly one permitted boss id, such as "boss_world_3_melee" for world 3, so
      // the whole text is compared and not just a prefix.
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
  std::int64_t battleEnemies = 0;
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
      // A group of none (or fewer) places nothing but still costs its delay.
      const auto count = c.Int(group["EnemiesCount"], std::numeric_limits<std::int32_t>::min(), kMaxEnemiesPerGroup);
      // Only positive counts are added. Otherwise groups of 600 and -200 would sum to 400 and slip
      // under the battle limit.
      if (count && *count > 0) battleEnemies += *count;
      // Runs whatever the count is, so a group that places nothing must still name a valid enemy
      // of this world.
      CheckEnemyReference(c, group["EnemyType"], enemies, number);
    }
  }
  // Ten groups of 60 each pass their own limit but make 600 together, which is reported. The line
  // goes to the whole "Waves" entry because no single group is at fault.
  if (battleEnemies > kMaxEnemiesPerBattle) {
    c.Report(waves, "the waves bring " + std::to_string(battleEnemies) + " enemies into one battle, at most " +
                        std::to_string(kMaxEnemiesPerBattle) + " can be played");
  }
}

void CheckEnemySpawnData(Checker& c, const JsonNode& root, const JsonNode& enemies, const Limits& limits) {
  if (!c.Object(root)) return;
  const JsonNode worlds = root["Worlds"];
  if (!c.Object(worlds) || !limits.worlds) return;
  // Worlds count from 0, unlike waves and groups, which count from 1: with 3 worlds the keys are
  // World_0 to World_2. Entries beyond the count are not looked at.
  for (int w = 0; w < *limits.worlds; ++w) CheckWorldWaves(c, worlds["World_" + std::to_string(w)], enemies, w);
}

// Whether an enemy is a boss is decided by its id, and "Type" must then agree in both directions.
// That choice also picks which reward keys are checked.
void CheckEnemy(Checker& c, const std::string& id, const JsonNode& enemy, const Limits& limits) {
  if (!c.Object(enemy)) return;
  const bool boss = IsBossId(id);
  const JsonNode typeNode = enemy["Type"];
  auto typeIndex = c.Enum(typeNode, kWarriorTypeNames);
  // The position in the table of names is cast straight to the enum, so kWarriorTypeNames must
  // keep the order of WarriorType.
  const auto type = typeIndex ? std::optional<WarriorType>(static_cast<WarriorType>(*typeIndex)) : std::nullopt;
  if (type && boss && *type != WarriorType::Boss) {
    c.Report(typeNode, "expected the text \"Boss\" for a boss, found the text " + Quoted(ToString(*type)));
  } else if (type && !boss && *type == WarriorType::Boss) {
    c.Report(typeNode, "expected the type of an ordinary enemy, found the text \"Boss\" (only boss ids are bosses)");
  }
  c.Text(enemy["Name"]);
  // A type that did not read counts as not shooting, so the wrong type does not lead to a second
  // complaint about the projectile.
  const bool shoots = type && (*type == WarriorType::Range || *type == WarriorType::AreaDamage);
  c.Float(enemy["ProjectileSpeed"], shoots);
  if (boss) {
    c.Float(enemy["FoodPer_1_HP"], false, kMaxFoodPerHealthPoint);
  } else {
    c.Int(enemy["FoodPerKill"], 0, kMaxAmount);
    c.Int(enemy["CoinsPerKill"], 0, kMaxAmount);
  }
  const JsonNode stats = enemy["Stats"];
  if (!c.Object(stats)) return;
  // Without a readable maximum only Difficulty_1 is checked, since nothing tells how many levels
  // there should be.
  const int levels = limits.maxDifficulty.value_or(1);
  for (int d = 1; d <= levels; ++d) {
    const JsonNode s = stats["Difficulty_" + std::to_string(d)];
    if (!c.Object(s)) continue;
    c.Float(s["maxHealth"], true, kMaxHealth);
    // An empty type compares as different from Healer, so an enemy with an unreadable type is
    // still checked for attack damage but not for healing points or area range.
    if (type != WarriorType::Healer) c.Float(s["attackDamage"]);
    if (type == WarriorType::Healer) c.Float(s["healingPoints"]);
    c.Float(s["attackRange"]);
    c.FloatAtLeast(s["attackCooldown"], kMinAttackCooldown, kCooldownWhy);
    c.Float(s["moveSpeed"]);
    if (type == WarriorType::AreaDamage) c.Float(s["areaRange"], true);
  }
}

// Goes by the keys of the file and not by the waves, so an enemy that no wave names is checked as
// well.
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
  c.FloatAtLeast(warrior["SpawnTime"], kMinSpawnSeconds, "a deck slot's warriors appear at most twice a second");
  c.Float(warrior["ProjectileSpeed"], type == WarriorType::Range || type == WarriorType::AreaDamage);
  c.Int(warrior["UpgradeCardsAmount"], 1, kMaxAmount);
  c.Int(warrior["UpgradeCostCoinsBase"], 0, kMaxAmount);
  c.Int(warrior["UpgradeCostCoinsStep"], 0, kMaxAmount);
  c.Int(warrior["UpgradeDamageStep"], 0, kMaxAmount);
  c.Int(warrior["UpgradeHealthStep"], 0, kMaxAmount);
  c.Int(warrior["UpgradeHealingStep"], 0, kMaxAmount);
  const JsonNode stats = warrior["Stats"];
  if (!c.Object(stats)) return;
  c.WholeShownFloat(stats["maxHealth"], true, kMaxHealth);
  c.WholeShownFloat(stats["attackDamage"]);
  // Checked for every warrior, healer or not, while CheckEnemy asks for healing points from
  // healers only.
  c.WholeShownFloat(stats["healingPoints"]);
  c.Float(stats["attackRange"]);
  c.FloatAtLeast(stats["attackCooldown"], kMinAttackCooldown, kCooldownWhy);
  c.Float(stats["moveSpeed"]);
  // Read for every type, with the flag set for AreaDamage only; enemies of other types are not
  // asked for it at all.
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
  // The loop above sees only keys that exist, so this second pass looks for ids that are absent.
  // Calling Object on the absent member is what reports it.
  for (int i = 1; i <= 15; ++i) {
    const std::string id = ToString(static_cast<AllWarriorsEnum>(i));
    if (!root.Has(id)) c.Object(root[id]);
  }
}

// "From" .. "To" of a coin or card range.
void CheckRange(Checker& c, const JsonNode& range) {
  if (!c.Object(range)) return;
  auto from = c.Int(range["From"], 0, kMaxAmount);
  auto to = c.Int(range["To"], 0, kMaxAmount);
  // Compared only when both ends read. Equal ends are accepted: DrawFromRange leaves out "To" but
  // gives "From" for an empty range, so 5 to 5 yields 5.
  if (from && to && *from > *to) {
    c.Report(range, "\"From\" (" + std::to_string(*from) + ") is above \"To\" (" + std::to_string(*to) + ")");
  }
}

// The chest's weight of being won after a battle, when it reads.
std::optional<std::int32_t> CheckChest(Checker& c, const JsonNode& chest) {
  if (!c.Object(chest)) return std::nullopt;
  const auto dropWeight = c.Int(chest["ChanceToDropAfterBattle"], 0, kMaxWeight);
  // A chest that waits no time at all has nothing to start or to open early.
  c.Int(chest["MinutesToOpen"], 1, kMaxMinutesToOpen);
  const JsonNode currency = chest["CurrencyToDropAmounts"];
  if (c.Object(currency)) CheckRange(c, currency["Coins"]);
  bool dropsCards = false;
  const JsonNode items = chest["ItemsToDrop"];
  if (c.Array(items)) {
    if (items.Count() == 0) c.Report(items, "expected at least one item: an opened chest would give nothing");
    for (const JsonNode& item : items.Elements()) {
      // Any text other than "Currency" counts as a card reward, matching CollectChest, which draws
      // one card prize for each such item.
      if (auto text = c.Text(item)) dropsCards = dropsCards || *text != "Currency";
    }
  }
  const JsonNode chances = chest["CardToDropChances"];
  const JsonNode amounts = chest["CardToDropAmounts"];
  std::vector<std::string> drawable;
  std::int64_t weights = 0;
  if (c.Object(chances)) {
    for (const std::string& tier : chances.Keys()) {
      if (!ParseWarriorTier(tier)) {
        c.Report(chances[tier], "expected a tier name as key, one of \"Common\", \"Rare\", \"Epic\"");
        continue;
      }
      // Added before the weight is read, so a tier with a weight of 0 must have its amounts too.
      drawable.push_back(tier);
      if (auto weight = c.Int(chances[tier], 0, kMaxWeight)) weights += *weight;
    }
    if (dropsCards && chances.Count() == 0) {
      c.Report(chances, "expected at least one tier: \"ItemsToDrop\" holds card rewards");
    } else if (dropsCards && weights == 0 && drawable.size() == chances.Count()) {
      c.Report(chances, "the chances add up to 0, so no tier can be drawn for the card rewards of \"ItemsToDrop\"");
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
    // DrawCardPrize looks up the amounts under the tier it has just drawn, so each tier in the
    // chances needs a range. Extra tiers in the amounts do no harm and are accepted.
    for (const std::string& tier : drawable) {
      if (!amounts.Has(tier)) c.Report(amounts, "has no entry for " + Quoted(tier) + ", which \"CardToDropChances\" can draw");
    }
  }
  // The notification helper refuses an empty title, so no notification would ever show.
  const JsonNode title = chest["NotificationTitle"];
  if (auto text = c.Text(title); text && text->empty()) {
    c.Report(title, "expected a text that is not empty: it is the title of the chest's notification");
  }
  c.Text(chest["NotificationBody"]);
  return dropWeight;
}

// Goes through the keys to find unknown names, then through the fixed list of types, so a chest
// missing from the file is noticed as well.
void CheckChestsData(Checker& c, const JsonNode& root) {
  if (!c.Object(root)) return;
  for (const std::string& key : root.Keys()) {
    if (!ParseChestType(key)) c.Report(root[key], "expected a chest type name as key, one of \"Common\", \"Rare\", \"Epic\"");
  }
  std::int64_t dropWeights = 0;
  bool allRead = true;
  for (ChestType type : kAllChestTypes) {
    const auto weight = CheckChest(c, root[ToString(type)]);
    // An unreadable weight is added as 0 below, so this flag keeps it from looking like a real 0:
    // weights of 0, 0 and a text give no line about the sum.
    allRead = allRead && weight.has_value();
    dropWeights += weight.value_or(0);
  }
  if (allRead && dropWeights == 0) {
    c.Report(root, "the \"ChanceToDropAfterBattle\" of every chest is 0, so no battle can win a chest");
  }
}

}  // namespace

// The order of the calls is the order of the problems in the result. CheckGeneralData has to run
// first because the enemy checks need its limits.
std::vector<std::string> GameDataValidator::FindProblems(const GameDataFiles& files) {
  Checker c;
  const Limits limits = CheckGeneralData(c, files.generalData);
  CheckEnemySpawnData(c, files.enemySpawnData, files.enemiesData, limits);
  CheckEnemiesData(c, files.enemiesData, limits);
  CheckWarriorsData(c, files.warriorsData);
  CheckChestsData(c, files.chestsData);
  // The list is a member of the local checker, which a plain return would copy; the move hands it
  // over instead.
  return std::move(c.problems);
}

// Runs the full set of checks and keeps the front of the list, so it costs as much as
// FindProblems. The test for an empty list must come before front().
std::optional<std::string> GameDataValidator::FirstProblem(const GameDataFiles& files) {
  auto problems = FindProblems(files);
  if (problems.empty()) return std::nullopt;
  return std::move(problems.front());
}

}  // namespace GameManager
