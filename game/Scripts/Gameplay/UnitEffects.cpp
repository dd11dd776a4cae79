/*
 * Creates one-off effects from templates and replays pooled ones, keeping no state of its own.
 */
#include "Scripts/Gameplay/UnitEffects.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Resources.h"

namespace Gameplay {

engine::GameObject* UnitEffects::Spawn(engine::GameObject& unit, const char* path, float hitHeight) {
  const engine::ObjectTemplate* tpl = engine::Resources::LoadTemplate(path);
  if (!tpl) {
    engine::Debug::LogWarning(std::string("Missing object template ") + path);
    return nullptr;
  }
  engine::GameObject* effect = unit.scene().Instantiate(*tpl, &unit.transform());
  if (!effect) return nullptr;
  engine::Transform& t = effect->transform();
  // Detached so that the effect outlives the unit, which Die() destroys right after spawning one.
  t.SetParent(nullptr, true);
  const engine::Vector3 pivot = unit.transform().position();
  // A pivot at y 2 with hitHeight 0.5 puts the effect at 2.5.
  t.SetPosition({pivot.x, pivot.y + hitHeight, 0});
  const engine::Vector3 s = t.localScale();
  // A mirrored unit passes on a negative scale; -1 becomes 1 here.
  t.SetLocalScale({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  return effect;
}

void UnitEffects::Play(engine::Transform& effect, engine::Vector3 at) {
  effect.SetPosition(at);
  for (engine::Animator* animator : effect.gameObject().GetComponentsInChildren<engine::Animator>()) {
    // Animators without a "Play" state are skipped.
    if (animator->HasState("Play")) animator->Play("Play");
  }
}

}  // namespace Gameplay
