/*
 * Converts the shared enums from their stored names, and AllWarriorsEnum back to its name as well.
 * Every conversion relies on a name table listing its entries in the order of the enum values,
 * starting at 0.
 */
#include "Scripts/GameManager/GameTypes.h"

namespace GameManager {

namespace {
// Compares the names one by one and casts the matching index to the enum: "Rare" sits at index 1
// of the tier names, giving WarriorTier::Rare.
template <typename E, size_t N>
std::optional<E> ParseByName(const std::array<std::string_view, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}

// Must stay in step with AllWarriorsEnum, since ToString indexes it directly: warrior_1_rare is
// value 6 and entry 6.
constexpr std::array<std::string_view, 16> kAllWarriorNames{
    "none",           "warrior_1_common", "warrior_2_common", "warrior_3_common", "warrior_4_common",
    "warrior_5_common", "warrior_1_rare", "warrior_2_rare",   "warrior_3_rare",   "warrior_4_rare",
    "warrior_5_rare", "warrior_1_epic",   "warrior_2_epic",   "warrior_3_epic",   "warrior_4_epic",
    "warrior_5_epic"};
}  // namespace

std::string ToString(AllWarriorsEnum w) { return std::string(kAllWarriorNames[static_cast<int>(w)]); }

std::optional<WarriorTier> ParseWarriorTier(std::string_view name) {
  return ParseByName<WarriorTier>(kWarriorTierNames, name);
}
std::optional<WarriorType> ParseWarriorType(std::string_view name) {
  return ParseByName<WarriorType>(kWarriorTypeNames, name);
}
std::optional<ChestType> ParseChestType(std::string_view name) {
  return ParseByName<ChestType>(kChestTypeNames, name);
}
std::optional<AllWarriorsEnum> ParseAllWarriorsEnum(std::string_view name) {
  return ParseByName<AllWarriorsEnum>(kAllWarriorNames, name);
}

}  // namespace GameManager
