/*
 * Checks the validator of the game's data files, mostly by spoiling one thing in a copy of the
 * shipped files and reading the problem it reports. ShippedTrees loads the files as editable
 * trees, a test changes them, and Parse turns them into the form the validator takes. A table of
 * broken cases feeds one parameterized test, while separate tests cover exact wording, the order
 * of several problems and unusual shapes that must pass. The cases name keys of the shipped files,
 * so renaming a key there means changing the cases too. A last group ties the enemy type names to
 * their numbers.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Scripts/EnemyScripts/EnemyType.h"
#include "Scripts/GameManager/GameDataLoader.h"
#include "Scripts/GameManager/GameDataValidator.h"
#include "engine/json/JsonDocument.h"
#include "engine/platform/Resources.h"

using GameManager::GameDataFiles;
using GameManager::GameDataLoader;
using GameManager::GameDataValidator;
using Json = nlohmann::ordered_json;

namespace {

// The values index both Trees and GameDataLoader::kPaths, so their order must stay the load order:
// kGeneral is 0 and kChests is 4. The slots in Parse follow the same order.
enum File { kGeneral, kSpawn, kEnemies, kWarriors, kChests };
using Trees = std::array<Json, 5>;

// The shipped files as editable trees, in load order.
Trees ShippedTrees() {
  // The data folder is a setting shared by the whole process, so it is put back to the default
  // before the shipped files are read.
  engine::Resources::SetDataDir({});
  Trees trees;
  for (std::size_t i = 0; i < trees.size(); ++i) {
    auto text = engine::Resources::LoadText(GameDataLoader::kPaths[i]);
    // An exception is used because gtest's ASSERT macros only work in functions returning void.
    // GoogleTest reports it as a failure of the test that called.
    if (!text) throw std::runtime_error("shipped file missing: " + std::string(GameDataLoader::kPaths[i]));
    // The ordered JSON type keeps the keys as they stand in the file. A plain nlohmann::json would
    // sort them, and the order of the warriors carries meaning.
    trees[i] = Json::parse(*text);
  }
  return trees;
}

// Writes each tree out as text and reads it back with the engine's own parser, so the validator
// gets the same kind of nodes as from a real file. The path passed along becomes the source name
// with which the expected messages begin.
GameDataFiles Parse(const Trees& trees) {
  GameDataFiles files;
  engine::JsonNode* slots[] = {&files.generalData, &files.enemySpawnData, &files.enemiesData, &files.warriorsData,
                               &files.chestsData};
  for (std::size_t i = 0; i < trees.size(); ++i) {
    *slots[i] = engine::JsonDocument::Parse(trees[i].dump(2), std::string(GameDataLoader::kPaths[i])).root();
  }
  return files;
}

// Gives a reference into the tree, so assigning through it edits the tree: Wave(t, 1, 2) is
// Worlds.World_1.Waves.Wave_2 of the spawn file. A key that does not exist is created on the way
// instead of failing, so a wrong number here adds a new branch and leaves the shipped wave as it
// was.
Json& Wave(Trees& t, int world, int wave) {
  return t[kSpawn]["Worlds"]["World_" + std::to_string(world)]["Waves"]["Wave_" + std::to_string(wave)];
}

// One way to spoil the data and the message it must lead to. The change has to make the expected
// problem the first one reported, so it must not upset anything that is checked earlier. Where the
// first key hit depends on the file's order, as with a raised difficulty level, the start names
// only the file and the rest goes into the detail.
struct BrokenCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::function<void(Trees&)> mutate;
  std::string where;   // the problem starts with this: file and key path
  std::string detail;  // and says this
};

// GoogleTest prints the parameter of a failed test through this; without it the output would show
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const BrokenCase& c) { return os << c.name; }

// The table is built on the first call and then kept, so it does not depend on the order in which
// global objects are set up.
const std::vector<BrokenCase>& BrokenCases() {
  // Several values sit just past a limit, so that a shifted limit shows: 1001 enemies against
  // 1000, or a cooldown of 0.27 against 0.28. With 0.27 an attack stops after 0.27 × 0.9 = 0.243
  // s, before its hit at 0.25 s; with 0.28 it lasts 0.252 s. The number 4294967296 is 2 to the
  // power of 32: cut to 32 bits it would become 0 and look like a valid price, so the check has to
  // see the full number.
  static const std::vector<BrokenCase> cases = {
      {"StartFoodRemoved", [](Trees& t) { t[kGeneral]["Gameplay"].erase("StartFood"); },
       "JSON/generalData: Gameplay.StartFood: ", "expected a whole number, found nothing"},
      {"GemPriceOnlyUnderGameplay",
       [](Trees& t) {
         // The price moves from the root into "Gameplay". The value itself stays valid, so this
         // shows that the validator looks for it at the root only.
         t[kGeneral]["Gameplay"]["GemsPricePer5Minutes"] = t[kGeneral]["GemsPricePer5Minutes"];
         t[kGeneral].erase("GemsPricePer5Minutes");
       },
       "JSON/generalData: GemsPricePer5Minutes: ", "found nothing"},
      {"NoWorlds", [](Trees& t) { t[kGeneral]["Worlds"] = 0; }, "JSON/generalData: Worlds: ",
       "expected a whole number from 1 to 1000, found the number 0"},
      {"FractionWhereAWholeNumberIsRead", [](Trees& t) { t[kGeneral]["Gameplay"]["HireWarriorFoodCost"] = 3.5; },
       "JSON/generalData: Gameplay.HireWarriorFoodCost: ", "no fraction), found the number 3.5"},
      {"WholeNumberBeyond32Bits", [](Trees& t) { t[kGeneral]["Gameplay"]["SellWarriorForFood"] = 4294967296LL; },
       "JSON/generalData: Gameplay.SellWarriorForFood: ", "from -2147483648 to 2147483647"},
      {"RootIsNotAnObject", [](Trees& t) { t[kGeneral] = Json::array({1, 2}); }, "JSON/generalData: (root): ",
       "expected an object, found an array of 2 elements"},
      {"WorldMissing", [](Trees& t) { t[kSpawn]["Worlds"].erase("World_3"); },
       "JSON/enemySpawnData: Worlds.World_3: ", "expected an object, found nothing"},
      {"WaveGap",
       [](Trees& t) {
         // Two waves remain, so the expected run is Wave_1 to Wave_2: Wave_2 is missing and Wave_3
         // lies beyond the end. The new object replaces the old one only after both waves have
         // been copied out of it.
         Json& waves = t[kSpawn]["Worlds"]["World_1"]["Waves"];
         Json gapped = Json::object();
         gapped["Wave_1"] = waves["Wave_1"];
         gapped["Wave_3"] = waves["Wave_3"];
         waves = gapped;
       },
       "JSON/enemySpawnData: Worlds.World_1.Waves: ",
       "Wave_1 .. Wave_2 without gaps, but Wave_2 is missing; \"Wave_3\" is out of that run"},
      {"GroupGap",
       [](Trees& t) {
         // The group is renamed from Spawn_1 to Spawn_9, so the number of groups stays the same
         // and only the numbering is broken.
         Json& groups = Wave(t, 2, 1)["EnemiesToSpawn"];
         groups["Spawn_9"] = groups["Spawn_1"];
         groups.erase("Spawn_1");
       },
       "JSON/enemySpawnData: Worlds.World_2.Waves.Wave_1.EnemiesToSpawn: ", "Spawn_1 is missing; \"Spawn_9\""},
      {"UnknownEnemyInAWave",
       [](Trees& t) { Wave(t, 1, 2)["EnemiesToSpawn"]["Spawn_1"]["EnemyType"] = "enemy_world_1_goblin_common"; },
       "JSON/enemySpawnData: Worlds.World_1.Waves.Wave_2.EnemiesToSpawn.Spawn_1.EnemyType: ",
       "expected an enemy id (a name of EnemyType"},
      {"EnemyOfAnotherWorld",
       [](Trees& t) { Wave(t, 1, 1)["EnemiesToSpawn"]["Spawn_1"]["EnemyType"] = "enemy_world_2_melee_common"; },
       "JSON/enemySpawnData: Worlds.World_1.Waves.Wave_1.EnemiesToSpawn.Spawn_1.EnemyType: ",
       "expected an enemy of world 1 (an id starting with \"enemy_world_1_\")"},
      {"WaveEnemyWithoutData",
       [](Trees& t) {
         // The id is a real one and belongs to world 1, so it passes the checks of name and world.
         // Only its missing entry is left to report, and that is reported at the wave which uses
         // it.
         Wave(t, 1, 1)["EnemiesToSpawn"]["Spawn_1"]["EnemyType"] = "enemy_world_1_tank_epic";
         t[kEnemies].erase("enemy_world_1_tank_epic");
       },
       "JSON/enemySpawnData: Worlds.World_1.Waves.Wave_1.EnemiesToSpawn.Spawn_1.EnemyType: ",
       "\"enemy_world_1_tank_epic\" has no entry in JSON/enemiesData"},
      {"GroupTooLargeToPlace", [](Trees& t) { Wave(t, 3, 2)["EnemiesToSpawn"]["Spawn_2"]["EnemiesCount"] = 1001; },
       "JSON/enemySpawnData: Worlds.World_3.Waves.Wave_2.EnemiesToSpawn.Spawn_2.EnemiesCount: ",
       "at most 1000, found the number 1001"},
      {"WrongBossForTheWorld",
       [](Trees& t) { t[kSpawn]["Worlds"]["World_2"]["Boss_Wave"]["BossType"] = "boss_world_1_melee"; },
       "JSON/enemySpawnData: Worlds.World_2.Boss_Wave.BossType: ",
       "expected the text \"boss_world_2_melee\" (the boss of world 2)"},
      {"BossNotOfTypeBoss", [](Trees& t) { t[kEnemies]["boss_world_1_melee"]["Type"] = "Melee"; },
       "JSON/enemiesData: boss_world_1_melee.Type: ", "expected the text \"Boss\" for a boss"},
      {"EnemyTypeInWrongCase", [](Trees& t) { t[kEnemies]["enemy_world_2_healer_rare"]["Type"] = "healer"; },
       "JSON/enemiesData: enemy_world_2_healer_rare.Type: ", "found the text \"healer\""},
      {"UnknownEnemyEntry",
       [](Trees& t) { t[kEnemies]["enemy_world_1_mele_common"] = t[kEnemies]["enemy_world_1_melee_common"]; },
       "JSON/enemiesData: enemy_world_1_mele_common: ", "not an enemy id"},
      {"DifficultyMissing", [](Trees& t) { t[kEnemies]["enemy_world_2_melee_rare"]["Stats"].erase("Difficulty_3"); },
       "JSON/enemiesData: enemy_world_2_melee_rare.Stats.Difficulty_3: ", "expected an object, found nothing"},
      {"HigherMaxDifficultyThanTheEnemiesHave", [](Trees& t) { t[kGeneral]["Gameplay"]["MaxDifficultyLevel"] = 4; },
       "JSON/enemiesData: ", ".Stats.Difficulty_4: expected an object, found nothing"},
      {"TierInLowerCase", [](Trees& t) { t[kWarriors]["warrior_3_rare"]["Tier"] = "rare"; },
       "JSON/warriorsData: warrior_3_rare.Tier: ",
       "expected one of \"Common\", \"Rare\", \"Epic\", found the text \"rare\""},
      {"TierOtherThanTheId", [](Trees& t) { t[kWarriors]["warrior_2_epic"]["Tier"] = "Rare"; },
       "JSON/warriorsData: warrior_2_epic.Tier: ", "expected the text \"Epic\" (the tier in the warrior id)"},
      {"SpawnTimeZero", [](Trees& t) { t[kWarriors]["warrior_1_common"]["SpawnTime"] = 0; },
       "JSON/warriorsData: warrior_1_common.SpawnTime: ", "expected a number of at least 0.5 (a deck slot's warriors appear at most twice a second), found the number 0"},
      {"WarriorMissing", [](Trees& t) { t[kWarriors].erase("warrior_5_epic"); },
       "JSON/warriorsData: warrior_5_epic: ", "expected an object, found nothing"},
      {"UnknownWarrior",
       [](Trees& t) { t[kWarriors]["warrior_6_common"] = t[kWarriors]["warrior_1_common"]; },
       "JSON/warriorsData: warrior_6_common: ", "not a warrior id"},
      {"NoCardsPerLevel", [](Trees& t) { t[kWarriors]["warrior_4_rare"]["UpgradeCardsAmount"] = 0; },
       "JSON/warriorsData: warrior_4_rare.UpgradeCardsAmount: ", "from 1 to 1000000"},
      // An attack stopped before its hit lands never deals damage.
      {"CooldownTooShortForTheHit", [](Trees& t) { t[kWarriors]["warrior_2_rare"]["Stats"]["attackCooldown"] = 0.27; },
       "JSON/warriorsData: warrior_2_rare.Stats.attackCooldown: ",
       "expected a number of at least 0.28 (an attack stops after 90% of its cooldown, and its hit lands 250 ms after "
       "its start), found the number 0.27"},
      {"EnemyCooldownTooShortForTheHit",
       [](Trees& t) { t[kEnemies]["enemy_world_2_range_common"]["Stats"]["Difficulty_3"]["attackCooldown"] = 0.1; },
       "JSON/enemiesData: enemy_world_2_range_common.Stats.Difficulty_3.attackCooldown: ", "at least 0.28"},
      // Amounts the game multiplies or sums stay far from the ends of a 32-bit number.
      {"SellPriceThatWouldOverflow", [](Trees& t) { t[kGeneral]["Gameplay"]["SellWarriorForFood"] = 200000000; },
       "JSON/generalData: Gameplay.SellWarriorForFood: ", "from 0 to 1000000"},
      {"WorldsTooManyToWalk", [](Trees& t) { t[kGeneral]["Worlds"] = 2000000000; },
       "JSON/generalData: Worlds: ", "from 1 to 1000"},
      {"ChestWaitThatWouldOverflowItsGemPrice", [](Trees& t) { t[kChests]["Epic"]["MinutesToOpen"] = 50000000; },
       "JSON/ChestsData: Epic.MinutesToOpen: ", "from 1 to 100000"},
      {"FoodPerKillTooLarge", [](Trees& t) { t[kEnemies]["enemy_world_1_melee_common"]["FoodPerKill"] = 2000000000; },
       "JSON/enemiesData: enemy_world_1_melee_common.FoodPerKill: ", "from 0 to 1000000"},
      {"CoinRangeReversed",
       [](Trees& t) {
         // Both numbers are acceptable alone; only comparing them shows the fault. The nested
         // braces make a JSON object, because each inner pair starts with a text.
         t[kChests]["Rare"]["CurrencyToDropAmounts"]["Coins"] = {{"From", 900}, {"To", 100}};
       },
       "JSON/ChestsData: Rare.CurrencyToDropAmounts.Coins: ", "\"From\" (900) is above \"To\" (100)"},
      {"CardRangeReversed",
       [](Trees& t) { t[kChests]["Epic"]["CardToDropAmounts"]["Epic"] = {{"From", 8}, {"To", 2}}; },
       "JSON/ChestsData: Epic.CardToDropAmounts.Epic: ", "\"From\" (8) is above \"To\" (2)"},
      {"FractionalChance", [](Trees& t) { t[kChests]["Epic"]["ChanceToDropAfterBattle"] = 3.5; },
       "JSON/ChestsData: Epic.ChanceToDropAfterBattle: ", "found the number 3.5"},
      {"NegativeOpenTime", [](Trees& t) { t[kChests]["Common"]["MinutesToOpen"] = -1; },
       "JSON/ChestsData: Common.MinutesToOpen: ", "from 1 to 100000, found the number -1"},
      {"TierKeyInLowerCase",
       [](Trees& t) {
         // The weight is kept under the new key, so the sum of the chances does not change and the
         // spelling is the only fault.
         Json& chances = t[kChests]["Common"]["CardToDropChances"];
         chances["rare"] = chances["Rare"];
         chances.erase("Rare");
       },
       "JSON/ChestsData: Common.CardToDropChances.rare: ", "expected a tier name as key"},
      {"DrawableTierWithoutAmounts", [](Trees& t) { t[kChests]["Rare"]["CardToDropAmounts"].erase("Epic"); },
       "JSON/ChestsData: Rare.CardToDropAmounts: ", "has no entry for \"Epic\""},
      {"ChestTypeKeyInLowerCase",
       [](Trees& t) {
         // The tree now has an unknown key and also lacks "Epic"; the unknown key must be the one
         // reported first.
         t[kChests]["epic"] = t[kChests]["Epic"];
         t[kChests].erase("Epic");
       },
       "JSON/ChestsData: epic: ", "expected a chest type name as key"},
      // Files that read well but could not be played: a battle that never ends or floods the
      // field, a chest that gives nothing, a draw with nothing to draw, a notification never shown.
      {"EveryGroupAThousandStrong",
       [](Trees& t) {
         // The loops go by reference and so edit the tree itself. A count of 1000 is still allowed
         // for a single group, so it is the total of a battle that fails: one such group is
         // already above 500. World_0 is the first world checked, so it is the one named.
         for (auto& [world, waves] : t[kSpawn]["Worlds"].items()) {
           for (auto& [wave, groups] : waves["Waves"].items()) {
             for (auto& [spawn, group] : groups["EnemiesToSpawn"].items()) group["EnemiesCount"] = 1000;
           }
         }
       },
       "JSON/enemySpawnData: Worlds.World_0.Waves: ", "enemies into one battle, at most 500 can be played"},
      {"WarriorsTenTimesASecond", [](Trees& t) { t[kWarriors]["warrior_3_common"]["SpawnTime"] = 0.1; },
       "JSON/warriorsData: warrior_3_common.SpawnTime: ", "expected a number of at least 0.5"},
      {"BossThatCannotBeWornDown",
       [](Trees& t) { t[kEnemies]["boss_world_2_melee"]["Stats"]["Difficulty_1"]["maxHealth"] = 3e38; },
       "JSON/enemiesData: boss_world_2_melee.Stats.Difficulty_1.maxHealth: ", "expected a number of at most 1e+07"},
      {"TowerThatCannotBeWornDown", [](Trees& t) { t[kGeneral]["Gameplay"]["PlayerTowerStats"]["maxHealth"] = 3e38; },
       "JSON/generalData: Gameplay.PlayerTowerStats.maxHealth: ", "expected a number of at most"},
      {"WarriorThatCannotBeWornDown", [](Trees& t) { t[kWarriors]["warrior_1_epic"]["Stats"]["maxHealth"] = 2e9; },
       "JSON/warriorsData: warrior_1_epic.Stats.maxHealth: ", "expected a number of at most"},
      {"ChestWithoutItems", [](Trees& t) { t[kChests]["Rare"]["ItemsToDrop"] = Json::array(); },
       "JSON/ChestsData: Rare.ItemsToDrop: ", "expected at least one item"},
      {"CardTiersAllWeighingNothing",
       [](Trees& t) { t[kChests]["Epic"]["CardToDropChances"] = {{"Common", 0}, {"Rare", 0}, {"Epic", 0}}; },
       "JSON/ChestsData: Epic.CardToDropChances: ", "the chances add up to 0"},
      {"NoChestEverWon",
       [](Trees& t) {
         // All three weights have to be 0 for the draw to have nothing to choose from. No single
         // chest is at fault, so the message points to the root of the file.
         for (const char* type : {"Common", "Rare", "Epic"}) t[kChests][type]["ChanceToDropAfterBattle"] = 0;
       },
       "JSON/ChestsData: (root): ", "the \"ChanceToDropAfterBattle\" of every chest is 0"},
      {"ChestThatWaitsNoTime", [](Trees& t) { t[kChests]["Common"]["MinutesToOpen"] = 0; },
       "JSON/ChestsData: Common.MinutesToOpen: ", "from 1 to 100000, found the number 0"},
      {"NotificationTitleEmpty", [](Trees& t) { t[kChests]["Rare"]["NotificationTitle"] = ""; },
       "JSON/ChestsData: Rare.NotificationTitle: ", "expected a text that is not empty"},
      {"NotificationBodyMissing", [](Trees& t) { t[kChests]["Common"].erase("NotificationBody"); },
       "JSON/ChestsData: Common.NotificationBody: ", "expected a text, found nothing"},
  };
  return cases;
}

class BrokenDataTest : public ::testing::TestWithParam<BrokenCase> {};

// Runs once for each entry of the table, with freshly loaded trees, so no case sees the changes of
// another.
TEST_P(BrokenDataTest, TheFirstProblemNamesTheFileAndTheKey) {
  Trees trees = ShippedTrees();
  GetParam().mutate(trees);
  const auto problem = GameDataValidator::FirstProblem(Parse(trees));
  ASSERT_TRUE(problem.has_value());
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // message begins with the text. The detail below may stand anywhere in it.
  EXPECT_EQ(problem->rfind(GetParam().where, 0), 0u) << *problem;
  EXPECT_NE(problem->find(GetParam().detail), std::string::npos) << *problem;
}

// Names each test after its case, such as one ending in "/WaveGap". The default would be the
// position in the table, which shifts when a case is inserted.
INSTANTIATE_TEST_SUITE_P(GameDataValidator, BrokenDataTest, ::testing::ValuesIn(BrokenCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST(GameDataValidator, TheMessageNamesTheFoundValue) {
  Trees trees = ShippedTrees();
  trees[kWarriors]["warrior_3_rare"]["Stats"]["attackCooldown"] = "fast";
  // Compares the whole message, unlike the table's cases. If no problem were found, the empty
  // optional would be unequal to the text and the test would fail without reading it.
  EXPECT_EQ(GameDataValidator::FirstProblem(Parse(trees)),
            "JSON/warriorsData: warrior_3_rare.Stats.attackCooldown: expected a number, found the text \"fast\"");
}

// The files are spoiled in reverse load order, so the order of the result must come from the
// validator. Exactly three messages also means that one fault gives one line: "soon" is not
// reported a second time as out of range, nor the missing tower block once more for each value
// inside it.
TEST(GameDataValidator, EveryProblemIsReportedOnceInLoadOrder) {
  Trees trees = ShippedTrees();
  trees[kChests]["Common"]["MinutesToOpen"] = "soon";
  trees[kWarriors]["warrior_2_rare"]["SpawnTime"] = -1;
  trees[kGeneral]["Gameplay"].erase("PlayerTowerStats");
  const auto problems = GameDataValidator::FindProblems(Parse(trees));
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0].rfind("JSON/generalData: Gameplay.PlayerTowerStats: ", 0), 0u) << problems[0];
  EXPECT_EQ(problems[1].rfind("JSON/warriorsData: warrior_2_rare.SpawnTime: ", 0), 0u) << problems[1];
  EXPECT_EQ(problems[2].rfind("JSON/ChestsData: Common.MinutesToOpen: ", 0), 0u) << problems[2];
  EXPECT_EQ(GameDataValidator::FirstProblem(Parse(trees)), problems[0]);
}

// Shapes the game handles although the shipped files do not use them.
TEST(GameDataValidator, AcceptsWhatTheGameCanRead) {
  {
    SCOPED_TRACE("one world leaves only the tutorial's waves to check");
    Trees trees = ShippedTrees();
    // The count includes the tutorial's World_0, so with 1 the worlds 1 to 3 are no longer needed.
    // They are erased to prove that nothing asks for them.
    trees[kGeneral]["Worlds"] = 1;
    for (const char* world : {"World_1", "World_2", "World_3"}) trees[kSpawn]["Worlds"].erase(world);
    EXPECT_EQ(GameDataValidator::FirstProblem(Parse(trees)), std::nullopt);
  }
  {
    SCOPED_TRACE("a world without ordinary waves sends its boss at once");
    Trees trees = ShippedTrees();
    // The key stays and its object is empty: a run of no waves has no gap.
    trees[kSpawn]["Worlds"]["World_2"]["Waves"] = Json::object();
    EXPECT_EQ(GameDataValidator::FirstProblem(Parse(trees)), std::nullopt);
  }
  {
    SCOPED_TRACE("the warriors may stand in any order; it is the menu's order");
    Trees trees = ShippedTrees();
    Json reversed = Json::object();
    // Each round puts the current warrior first and adds those gathered so far behind it: from A,
    // B, C come A, then B A, then C B A. This works only because the JSON type keeps the order of
    // insertion.
    for (auto it = trees[kWarriors].items().begin(); it != trees[kWarriors].items().end(); ++it) {
      Json single = Json::object();
      single[it.key()] = it.value();
      single.update(reversed);
      reversed = single;
    }
    trees[kWarriors] = reversed;
    EXPECT_EQ(GameDataValidator::FirstProblem(Parse(trees)), std::nullopt);
  }
}

TEST(EnemyType, NamesAndValuesMatchTheEnemyIds) {
  using EnemyScripts::EnemyType;
  // Goes through the numbers from 0 up to the count, so the enum must have no holes: each number
  // needs a name that parses back to the same value.
  for (int value = 0; value < EnemyScripts::kEnemyTypeCount; ++value) {
    const auto type = static_cast<EnemyType>(value);
    EXPECT_EQ(EnemyScripts::ParseEnemyType(EnemyScripts::ToString(type)), type) << value;
  }
  EXPECT_EQ(EnemyScripts::ToString(EnemyType::boss_tutorial_0_melee), "boss_tutorial_0_melee");
  // Fixed numbers catch an entry inserted or moved in the middle of the enum, which the round trip
  // above would not notice.
  EXPECT_EQ(static_cast<int>(EnemyType::boss_world_1_melee), 14);
  EXPECT_EQ(static_cast<int>(EnemyType::enemy_world_3_areaDamage_rare), 29);
  EXPECT_EQ(static_cast<int>(EnemyType::boss_world_3_melee), 34);
  // Names are matched with their exact case.
  EXPECT_EQ(EnemyScripts::ParseEnemyType("Boss_World_1_Melee"), std::nullopt);
  EXPECT_EQ(EnemyScripts::ParseEnemyType(""), std::nullopt);
}

// A group of no enemies (or a negative count) places nothing but still takes its delay.
TEST(GameDataValidator, GroupsOfNoEnemiesAreAccepted) {
  // The count of a group has an upper limit only, so zero and negative numbers must both pass.
  for (int count : {0, -5}) {
    Trees trees = ShippedTrees();
    Wave(trees, 2, 1)["EnemiesToSpawn"]["Spawn_1"]["EnemiesCount"] = count;
    EXPECT_EQ(GameDataValidator::FirstProblem(Parse(trees)), std::nullopt) << count;
  }
}
