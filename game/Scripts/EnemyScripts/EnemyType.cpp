/*
 * Converts enemy ids between enum value and text through one table whose positions are the enum
 * values. ToString indexes it directly and ParseEnemyType searches it, so both depend on the table
 * keeping the enum's order.
 */
#include "Scripts/EnemyScripts/EnemyType.h"

namespace EnemyScripts {

// Add a name at the position of its enum value and raise kEnemyTypeCount with it. Too many names
// fail to compile, but too few leave empty entries at the end.
const std::array<std::string_view, kEnemyTypeCount> kEnemyTypeNames{
    "none",
    "enemy_tutorial_0_melee_common",
    "enemy_tutorial_0_range_common",
    "enemy_tutorial_0_tank_common",
    "boss_tutorial_0_melee",
    "enemy_world_1_melee_common",
    "enemy_world_1_range_common",
    "enemy_world_1_tank_common",
    "enemy_world_1_melee_rare",
    "enemy_world_1_range_rare",
    "enemy_world_1_tank_rare",
    "enemy_world_1_melee_epic",
    "enemy_world_1_range_epic",
    "enemy_world_1_tank_epic",
    "boss_world_1_melee",
    "enemy_world_2_melee_common",
    "enemy_world_2_range_common",
    "enemy_world_2_tank_common",
    "enemy_world_2_melee_rare",
    "enemy_world_2_range_rare",
    "enemy_world_2_healer_rare",
    "enemy_world_2_melee_epic",
    "enemy_world_2_range_epic",
    "enemy_world_2_healer_epic",
    "boss_world_2_melee",
    "enemy_world_3_melee_common",
    "enemy_world_3_range_common",
    "enemy_world_3_tank_common",
    "enemy_world_3_healer_rare",
    "enemy_world_3_areaDamage_rare",
    "enemy_world_3_melee_rare",
    "enemy_world_3_melee_epic",
    "enemy_world_3_range_epic",
    "enemy_world_3_areaDamage_epic",
    "boss_world_3_melee",
};

// A negative value turns into a huge index, so the one comparison catches both ends and gives an
// empty string.
std::string ToString(EnemyType type) {
  const auto index = static_cast<std::size_t>(type);
  return index < kEnemyTypeNames.size() ? std::string(kEnemyTypeNames[index]) : std::string();
}

std::optional<EnemyType> ParseEnemyType(std::string_view name) {
  for (std::size_t i = 0; i < kEnemyTypeNames.size(); ++i) {
    if (kEnemyTypeNames[i] == name) return static_cast<EnemyType>(i);
  }
  return std::nullopt;
}

}  // namespace EnemyScripts
