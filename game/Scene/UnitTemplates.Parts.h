#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

// Building blocks shared by the unit and the effect templates.
namespace Scene::UnitTemplates {

// Projectiles and effects draw in front of every unit (units sort by height,
// at most about ±100000 on this battlefield).
inline constexpr int kProjectileOrder = 150000;
inline constexpr int kEffectOrder = 200000;

inline constexpr const char* kExplosionPath = "Prefabs/Effects/Explosion";

inline engine::GameObject* Child(engine::Scene& scene, engine::GameObject* parent, const char* name,
                                 engine::Vector2 offset = {0, 0}) {
  engine::GameObject* child = scene.CreateGameObject(name, &parent->transform());
  child->transform().SetLocalPosition({offset.x, offset.y, 0});
  return child;
}

// The picture at spritePath (a white square when it is missing) drawn size
// world units big, by scaling the object that carries it.
inline engine::SpriteRenderer* AddSprite(engine::GameObject* object, const std::string& spritePath,
                                         engine::Vector2 size, int order) {
  engine::SpritePtr sprite = engine::Sprite::Load(spritePath);
  if (!sprite) sprite = engine::Sprite::White();
  const engine::Vector2 native = sprite->worldSize();
  object->transform().SetLocalScale({size.x / native.x, size.y / native.y, 1});
  return object->AddComponent<engine::SpriteRenderer>(sprite, order);
}

using RegisterFn = std::function<void(std::string, std::function<engine::GameObject*(engine::Scene&, engine::Transform*)>)>;

// The hit, death, drop, explosion and heal effects (UnitTemplates.Effects.cpp).
void RegisterEffects(const RegisterFn& registerTemplate);
// Everything, effects first so projectiles can point at their explosion.
void RegisterAll();

}  // namespace Scene::UnitTemplates
