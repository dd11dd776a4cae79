#pragma once

#include "Scripts/GameManager/AttackTiming.h"

#include <string>
#include <vector>

// The object templates of everything that fights on the battlefield, and of
// the effects they leave behind. Registered once at start-up, before anything
// is spawned:
//   "Prefabs/Warriors/<warrior id>"               every warrior (tag "Warrior")
//   "Prefabs/Enemies/World_{w}/{enemy id}"        every enemy (tag "Enemy") and boss
//                                                 (tag "Enemy_Boss"); world 0 is the tutorial
//   "Prefabs/Projectiles/<shooter id>_projectile" one per ranged and area-damage unit
//   "Prefabs/Effects/..."                         hit, death, drop, explosion and heal effects
//
// A unit is built as: the root (controller, navigation agent, animator, 2D
// body, depth sorting) with a "Shadow", a "Body" sprite (about one world unit
// tall, a boss about two, its pivot at the feet) holding the white "Flash"
// overlay, a "HealthBar" that stays hidden until the first hit, and, where the
// unit needs them, a "ProjectileSpawnPoint" and a "HealItemSpawnPoint".
//
// The animator's states: "Walk" (a boss: "Idle" and "BossWalk", driven by
// "isWalking") and "Attack" (a healer: "Heal"). Every attack start raises the
// trigger "attackStart", which plays the clip once from its beginning; its
// hit frame calls DoAttack (DoHealWarriors) exactly once. "isAttacking"
// turning false ends the clip.
namespace Scene::UnitTemplates {

// The effects the game manager's heal pools hand out.
inline constexpr const char* kHealItemPath = "Prefabs/Effects/HealItem";
inline constexpr const char* kHealerEffectPath = "Prefabs/Effects/HealerEffect";
inline constexpr const char* kHealItemEnemyPath = "Prefabs/Effects/HealItemEnemy";
inline constexpr const char* kHealerEffectEnemyPath = "Prefabs/Effects/HealerEffectEnemy";

// Seconds into the attack and heal clips at which the hit lands, and their lengths.
inline constexpr float kAttackClipLength = 0.5f;
inline constexpr float kAttackHitTime = GameManager::kAttackHitSeconds;  // the data check relies on it

// Every template path this registers, in registration order.
std::vector<std::string> RegisteredPaths();

}  // namespace Scene::UnitTemplates

namespace Scene {

// Registers every unit, projectile and effect template with engine::Resources.
// Registering again replaces them (tests do this freely).
void RegisterUnitTemplates();

}  // namespace Scene
