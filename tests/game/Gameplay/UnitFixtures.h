#pragma once

#include "Scripts/Gameplay/TowerTarget.h"
#include "Scripts/Gameplay/UnitBase.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace UnitFixtures {

// Stands in for the player's tower: only the fallen flag matters to units.
class FakeTower : public engine::Component, public Gameplay::TowerTarget {
 public:
  bool isDead = false;
  bool IsTowerDead() const override { return isDead; }
};

// A drawn body below parent: the one-unit white square scaled to size, its
// centre at offset from the parent's pivot.
inline engine::SpriteRenderer* AddBody(engine::Scene& scene, engine::GameObject* parent, engine::Vector2 size,
                                       engine::Vector2 offset = {0, 0}) {
  engine::GameObject* body = scene.CreateGameObject("Body", &parent->transform());
  body->transform().SetLocalPosition({offset.x, offset.y, 0});
  body->transform().SetLocalScale({size.x, size.y, 1});
  return body->AddComponent<engine::SpriteRenderer>(engine::Sprite::White());
}

// A unit as a template builds it: the body first, the UnitBase waking once the
// whole tree exists. size 0 gives a unit that draws nothing.
inline Gameplay::UnitBase* MakeUnit(engine::Scene& scene, engine::Vector3 pivot, engine::Vector2 size,
                                    engine::Vector2 offset = {0, 0}, engine::Vector3 scale = {1, 1, 1}) {
  scene.BeginBuild();
  engine::GameObject* root = scene.CreateGameObject("Unit");
  root->transform().SetPosition(pivot);
  root->transform().SetLocalScale(scale);
  if (size.x > 0 || size.y > 0) AddBody(scene, root, size, offset);
  auto* unit = root->AddComponent<Gameplay::UnitBase>();
  scene.EndBuild();
  return unit;
}

// A tower at pivot whose sprite spans width, so a test can tell pivot from outline.
inline FakeTower* MakeTower(engine::Scene& scene, engine::Vector3 pivot, float width = 6) {
  engine::GameObject* root = scene.CreateGameObject("Tower");
  root->transform().SetPosition(pivot);
  AddBody(scene, root, {width, 2});
  return root->AddComponent<FakeTower>();
}

}  // namespace UnitFixtures
