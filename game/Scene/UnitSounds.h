#pragma once

#include "Scripts/GameManager/GameTypes.h"

namespace engine {
class GameObject;
}
namespace Gameplay {
class UnitBase;
}

namespace Scene {

// A unit template's sounds: its attack clip as the first clip component on
// the unit's own object (the unit takes it when created), and its death clip
// on a child "DieSound", set on the unit. One attack sound per kind of unit.
void AddUnitSounds(engine::GameObject& root, Gameplay::UnitBase& unit, GameManager::WarriorType kind, bool enemy);

// The clip names a unit of that kind plays.
const char* AttackClipName(GameManager::WarriorType kind);
const char* DeathClipName(GameManager::WarriorType kind, bool enemy);

}  // namespace Scene
