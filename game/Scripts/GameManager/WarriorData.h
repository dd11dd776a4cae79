/*
 * Holds one warrior's stats as plain fields and offers the four fractional ones again as whole
 * tenths, either as a number or as text.
 */
#pragma once

#include <cmath>
#include <string>

#include "Scripts/GameManager/GameTypes.h"
#include "engine/render/Sprite.h"

namespace GameManager {

// One warrior at its stored level, built fresh by GetWarriorData.
struct WarriorData {
  std::string Name;
  WarriorTier Tier = WarriorTier::Common;
  // The type is qualified because the field has the enum's name and hides it inside the struct.
  GameManager::WarriorType WarriorType = GameManager::WarriorType::Melee;
  int Level = 1;
  int Attack = 0;
  int HealingPoints = 0;
  int Health = 0;
  float AttackSpeed = 0;
  float Speed = 0;
  float Range = 0;
  float AreaDamage = 0;
  std::string Description;
  engine::SpritePtr Icon;
  int Cards = 0;
  int NextLevelCards = 0;

  // Tenths, as the info and upgrade popups show them (1.25 s → 12).
  int AttackSpeedInt() const { return Tenths(AttackSpeed); }
  int SpeedInt() const { return Tenths(Speed); }
  int RangeInt() const { return Tenths(Range); }
  int AreaDamageInt() const { return Tenths(AreaDamage); }
  std::string AttackSpeedString() const { return std::to_string(AttackSpeedInt()); }
  std::string SpeedString() const { return std::to_string(SpeedInt()); }
  std::string RangeString() const { return std::to_string(RangeInt()); }
  std::string AreaDamageString() const { return std::to_string(AreaDamageInt()); }

 private:
  // Rounds down, not to nearest: 2.38 becomes 23, and a negative value moves away from zero, so
  // -0.05 becomes -1.
  static int Tenths(float v) { return static_cast<int>(std::floor(v * 10.0f)); }
};

}  // namespace GameManager
