#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The enums every part of the game shares, with their member names as the
// data files and stored entries spell them.
namespace GameManager {

enum class WarriorTier { Common = 0, Rare = 1, Epic = 2 };
enum class WarriorType { Melee = 0, Range = 1, Tank = 2, Healer = 3, AreaDamage = 4, Boss = 5 };
enum class ChestType { Common = 0, Rare = 1, Epic = 2 };
enum class DifficultyInGame { Easy = 0, Medium = 1, Hard = 2 };
enum class WarriorCardStatus { PlayerDeck = 0, Available = 1, Locked = 2 };

enum class AllWarriorsEnum {
  none = 0,
  warrior_1_common, warrior_2_common, warrior_3_common, warrior_4_common, warrior_5_common,
  warrior_1_rare, warrior_2_rare, warrior_3_rare, warrior_4_rare, warrior_5_rare,
  warrior_1_epic, warrior_2_epic, warrior_3_epic, warrior_4_epic, warrior_5_epic,
};

inline constexpr std::array<std::string_view, 3> kWarriorTierNames{"Common", "Rare", "Epic"};
inline constexpr std::array<std::string_view, 6> kWarriorTypeNames{"Melee", "Range", "Tank",
                                                                   "Healer", "AreaDamage", "Boss"};
inline constexpr std::array<std::string_view, 3> kChestTypeNames{"Common", "Rare", "Epic"};
inline constexpr std::array<WarriorTier, 3> kAllTiers{WarriorTier::Common, WarriorTier::Rare, WarriorTier::Epic};
inline constexpr std::array<ChestType, 3> kAllChestTypes{ChestType::Common, ChestType::Rare, ChestType::Epic};

inline std::string ToString(WarriorTier t) { return std::string(kWarriorTierNames[static_cast<int>(t)]); }
inline std::string ToString(WarriorType t) { return std::string(kWarriorTypeNames[static_cast<int>(t)]); }
inline std::string ToString(ChestType t) { return std::string(kChestTypeNames[static_cast<int>(t)]); }
std::string ToString(AllWarriorsEnum w);  // "none" or the warrior id

// Exact, case-sensitive member names; nothing for anything else.
std::optional<WarriorTier> ParseWarriorTier(std::string_view name);
std::optional<WarriorType> ParseWarriorType(std::string_view name);
std::optional<ChestType> ParseChestType(std::string_view name);
std::optional<AllWarriorsEnum> ParseAllWarriorsEnum(std::string_view name);

// One reward of a chest: "coins" or a warrior id, and the amount.
using RewardItem = std::pair<std::string, int>;
using RewardList = std::vector<RewardItem>;

}  // namespace GameManager
