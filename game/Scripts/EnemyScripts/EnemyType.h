#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace EnemyScripts {

// Every enemy id of the game. The member names are the keys of
// "JSON/enemiesData", the ids the waves of "JSON/enemySpawnData" name, and the
// names of the enemy object templates. The values are fixed so that a setting
// that holds a member by number keeps its meaning.
enum class EnemyType {
  none = 0,
  enemy_tutorial_0_melee_common = 1,
  enemy_tutorial_0_range_common = 2,
  enemy_tutorial_0_tank_common = 3,
  boss_tutorial_0_melee = 4,
  enemy_world_1_melee_common = 5,
  enemy_world_1_range_common = 6,
  enemy_world_1_tank_common = 7,
  enemy_world_1_melee_rare = 8,
  enemy_world_1_range_rare = 9,
  enemy_world_1_tank_rare = 10,
  enemy_world_1_melee_epic = 11,
  enemy_world_1_range_epic = 12,
  enemy_world_1_tank_epic = 13,
  boss_world_1_melee = 14,
  enemy_world_2_melee_common = 15,
  enemy_world_2_range_common = 16,
  enemy_world_2_tank_common = 17,
  enemy_world_2_melee_rare = 18,
  enemy_world_2_range_rare = 19,
  enemy_world_2_healer_rare = 20,
  enemy_world_2_melee_epic = 21,
  enemy_world_2_range_epic = 22,
  enemy_world_2_healer_epic = 23,
  boss_world_2_melee = 24,
  enemy_world_3_melee_common = 25,
  enemy_world_3_range_common = 26,
  enemy_world_3_tank_common = 27,
  enemy_world_3_healer_rare = 28,
  enemy_world_3_areaDamage_rare = 29,
  enemy_world_3_melee_rare = 30,
  enemy_world_3_melee_epic = 31,
  enemy_world_3_range_epic = 32,
  enemy_world_3_areaDamage_epic = 33,
  boss_world_3_melee = 34,
};

inline constexpr int kEnemyTypeCount = 35;  // none included

// Member names indexed by value.
extern const std::array<std::string_view, kEnemyTypeCount> kEnemyTypeNames;

// "none" or the enemy id.
std::string ToString(EnemyType type);
// The member with exactly this name (case-sensitive), "none" included; nothing
// for anything else.
std::optional<EnemyType> ParseEnemyType(std::string_view name);

}  // namespace EnemyScripts
