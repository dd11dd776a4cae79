/*
 * Maps a unit's kind and side to clip names and hangs the matching clip components on a unit
 * template.
 */
#include "Scene/UnitSounds.h"

#include "Scripts/Audio/PlayAudioClip.h"
#include "Scripts/Gameplay/UnitBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Scene {

using GameManager::WarriorType;

const char* AttackClipName(WarriorType kind) {
  switch (kind) {
    case WarriorType::Melee: return "AttackMelee";
    case WarriorType::Range: return "AttackRange";
    case WarriorType::Tank: return "AttackTank";
    case WarriorType::Healer: return "AttackHeal";
    case WarriorType::AreaDamage: return "AttackArea";
    case WarriorType::Boss: return "AttackBoss";
  }
  // Reached only by a value outside the listed kinds, which then sounds like a melee unit.
  return "AttackMelee";
}

const char* DeathClipName(WarriorType kind, bool enemy) {
  // Tested before the side, so a boss keeps its own clip whatever `enemy` says.
  if (kind == WarriorType::Boss) return "DeathBoss";
  return enemy ? "DeathEnemy" : "DeathWarrior";
}

void AddUnitSounds(engine::GameObject& root, Gameplay::UnitBase& unit, WarriorType kind, bool enemy) {
  root.AddComponent<Audio::PlayAudioClip>()->SelectedAudioClip = AttackClipName(kind);
  // A separate object keeps the death clip from being mistaken for the attack clip on the root.
  engine::GameObject* die = root.scene().CreateGameObject("DieSound", &root.transform());
  auto* death = die->AddComponent<Audio::PlayAudioClip>();
  death->SelectedAudioClip = DeathClipName(kind, enemy);
  unit.DiePlayAudioClip = death;
}

}  // namespace Scene
