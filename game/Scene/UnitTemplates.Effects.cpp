// The effects units leave behind: hit and death flashes, dropped food, coins
// and gems, the area-damage explosion and the heal effects of the four pools.
#include <algorithm>
#include <cmath>
#include <string>

#include "Scene/UnitTemplates.Parts.h"
#include "Scene/UnitTemplates.h"
#include "Scripts/Gameplay/DropCoinEffectController.h"
#include "Scripts/Gameplay/HitEffectParticleController.h"
#include "engine/anim/Animator.h"

namespace Scene::UnitTemplates {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

struct EffectLook {
  const char* sprite;
  float size;
  Color tint;
  float clipLength;  // the "Play" clip: a pop that grows and fades
  float grow;        // extra scale reached at the end of the clip
  float rise;        // world units the picture climbs over the clip
};

// An effect object: the picture on a child, animated by the root's "Play" clip,
// which restarts whenever the object is activated again (pooled effects).
GameObject* BuildEffect(engine::Scene& scene, Transform* parent, const std::string& name, const EffectLook& look) {
  GameObject* root = scene.CreateGameObject(name, parent);
  GameObject* picture = Child(scene, root, "Sprite");
  engine::SpriteRenderer* renderer = AddSprite(picture, look.sprite, {look.size, look.size}, kEffectOrder);
  renderer->color = look.tint;
  Transform* t = &picture->transform();
  const Vector3 scale = t->localScale();
  auto* animator = root->AddComponent<engine::Animator>();
  animator->AddState("Play", look.clipLength, false, [t, renderer, scale, look](float p) {
    const float s = 0.6f + (0.4f + look.grow) * std::min(1.0f, p * 3);
    t->SetLocalScale({scale.x * s, scale.y * s, 1});
    t->SetLocalPosition({0, look.rise * p, 0});
    Color c = look.tint;
    c.a = look.tint.a * (p < 0.5f ? 1.0f : 1 - (p - 0.5f) * 2);
    renderer->color = c;
  });
  return root;
}

// A dropped coin or food icon that hops aside and removes itself.
GameObject* BuildDrop(engine::Scene& scene, Transform* parent, const std::string& name, const char* sprite) {
  GameObject* root = scene.CreateGameObject(name, parent);
  AddSprite(Child(scene, root, "Sprite"), sprite, {0.4f, 0.4f}, kEffectOrder);
  auto* drop = root->AddComponent<Gameplay::DropCoinEffectController>();
  drop->dropDuration = 0.7f;
  drop->randomXRange = 0.6f;
  drop->jumpPower = 0.8f;
  return root;
}

}  // namespace

void RegisterEffects(const RegisterFn& registerTemplate) {
  const Color plain = Color::white();
  auto oneShot = [&](const std::string& path, const std::string& name, EffectLook look, float lifetime) {
    registerTemplate(path, [name, look, lifetime](engine::Scene& scene, Transform* parent) {
      GameObject* root = BuildEffect(scene, parent, name, look);
      root->AddComponent<Gameplay::HitEffectParticleController>()->timeToDestroy = lifetime;
      return root;
    });
  };
  oneShot("Prefabs/Effects/DamageEffect", "DamageEffect", {"Sprites/Effects/Hit", 0.45f, plain, 0.3f, 0.3f, 0}, 0.35f);
  oneShot("Prefabs/Effects/DieEffect", "DieEffect", {"Sprites/Effects/Die", 0.9f, plain, 0.6f, 0.2f, 0.1f}, 0.65f);
  oneShot(kExplosionPath, "Explosion", {"Sprites/Effects/Hit", 1.2f, Color(1.0f, 0.6f, 0.25f), 0.45f, 0.5f, 0}, 1.0f);

  registerTemplate("Prefabs/Effects/FoodDropped", [](engine::Scene& scene, Transform* parent) {
    return BuildDrop(scene, parent, "FoodDropped", "Sprites/Effects/Food");
  });
  registerTemplate("Prefabs/Effects/CoinDropped", [](engine::Scene& scene, Transform* parent) {
    return BuildDrop(scene, parent, "CoinDropped", "Sprites/Effects/Coin");
  });
  // Removed by the enemy that dropped it, two seconds later.
  registerTemplate("Prefabs/Effects/GemsDropped", [plain](engine::Scene& scene, Transform* parent) {
    return BuildEffect(scene, parent, "GemsDropped", {"Sprites/Effects/Gem", 0.5f, plain, 2.0f, 0.2f, 0.8f});
  });

  // Pooled: the pools activate and deactivate them.
  auto pooled = [&](const char* path, const std::string& name, EffectLook look) {
    registerTemplate(path, [name, look](engine::Scene& scene, Transform* parent) {
      return BuildEffect(scene, parent, name, look);
    });
  };
  const Color enemyTint(0.75f, 0.45f, 1.0f);
  pooled(kHealItemPath, "HealItem", {"Sprites/Effects/Heal", 0.6f, plain, 0.6f, 0.2f, 0.4f});
  pooled(kHealerEffectPath, "HealerEffect", {"Sprites/Projectiles/HealOrb", 0.9f, plain, 0.5f, 0.6f, 0});
  pooled(kHealItemEnemyPath, "HealItemEnemy", {"Sprites/Effects/Heal", 0.6f, enemyTint, 0.6f, 0.2f, 0.4f});
  pooled(kHealerEffectEnemyPath, "HealerEffectEnemy", {"Sprites/Projectiles/HealOrb", 0.9f, enemyTint, 0.5f, 0.6f, 0});
}

}  // namespace Scene::UnitTemplates
