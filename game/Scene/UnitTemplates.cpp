/*
 * Registers a builder function for each warrior, enemy, projectile and effect under its prefab
 * path; the objects themselves are made only when a builder is called. The id text decides nearly
 * everything: kind, sprite path, world folder and projectile look are all parsed from it. Unit
 * builders carry a copy of their recipe and assemble the shadow, body, health bar, animator,
 * controller and sounds from it. RegisterAll clears the path list and then registers effects,
 * warriors and enemies in that order, adding a projectile for each unit that shoots.
 */
#include "Scene/UnitTemplates.h"

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/EnemyScripts/EnemyController.h"
#include "Scripts/EnemyScripts/EnemyType.h"
#include "Scripts/GameManager/GameTypes.h"
#include "Scripts/Gameplay/DamageFadeToWhite.h"
#include "Scripts/Gameplay/HealthBarScript.h"
#include "Scripts/Gameplay/ProjectileController.h"
#include "Scripts/Utilities/SortingLayerBaseOnYAxis.h"
#include "Scripts/WarriorScripts/WarriorController.h"
#include "Scene/UnitSounds.h"
#include "Scene/UnitTemplates.Parts.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Scene::UnitTemplates {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using GameManager::WarriorType;

namespace {

// Sorting orders within one unit; the depth sorting shifts them all alike.
constexpr int kShadowOrder = 0;
constexpr int kBodyOrder = 10;
constexpr int kFlashOrder = 11;
constexpr int kBarBackOrder = 20;
constexpr int kBarWhiteOrder = 21;
// Red lies over white at the same place and width, so white shows only where the red bar is the
// shorter one.
constexpr int kBarRedOrder = 22;

constexpr float kBarWidth = 0.8f;
constexpr float kBossBarWidth = 1.6f;
constexpr float kBarHeight = 0.11f;

// What a builder needs to know about one unit, copied into its callback so it stays valid after
// registration. `height` is the drawn height in world units; the width follows from the picture's
// proportions.
struct UnitRecipe {
  std::string id;
  std::string tag;
  std::string sprite;
  WarriorType kind = WarriorType::Melee;
  bool enemy = false;
  bool boss = false;
  float height = 1.0f;
};

// A function-local static is created on first use, so the list exists whenever the first
// registration happens.
std::vector<std::string>& Paths() {
  static std::vector<std::string> paths;
  return paths;
}

void Register(std::string path, std::function<GameObject*(engine::Scene&, Transform*)> build) {
  // The copy must be taken before the next line moves `path` away.
  Paths().push_back(path);
  engine::Resources::RegisterTemplate({std::move(path), std::move(build)});
}

// Decides both whether a unit gets a spawn point and whether a projectile is registered for it, so
// the two stay in step.
bool Shoots(WarriorType kind) { return kind == WarriorType::Range || kind == WarriorType::AreaDamage; }

// One bar of the health bar: its transform sits at the bar's left end and is
// scaled in x, the picture hangs to its right.
Transform* AddBarFill(engine::Scene& scene, GameObject* bar, const char* name, const char* sprite, float width,
                      int order) {
  // Half the width left for the pivot and half right for the picture puts a full bar in the
  // middle. At width 0.8 the pivot sits at -0.4 and the bar spans -0.4 to 0.4; scaling the pivot
  // to 0.5 in x leaves -0.4 to 0, with the left end fixed.
  GameObject* pivot = Child(scene, bar, name, {-width / 2, 0});
  GameObject* fill = Child(scene, pivot, "Fill", {width / 2, 0});
  AddSprite(fill, sprite, {width, kBarHeight}, order);
  return &pivot->transform();
}

void AddHealthBar(engine::Scene& scene, GameObject* root, const UnitRecipe& recipe, float top) {
  const float width = recipe.boss ? kBossBarWidth : kBarWidth;
  GameObject* bar = Child(scene, root, "HealthBar", {0, top + 0.14f});
  // The back is 0.04 larger each way, which leaves a rim of 0.02 on each side of the bars.
  AddSprite(Child(scene, bar, "Back"), "Sprites/UI/HealthBarBack", {width + 0.04f, kBarHeight + 0.04f},
            kBarBackOrder);
  auto* script = bar->AddComponent<Gameplay::HealthBarScript>();
  script->WhiteBar = AddBarFill(scene, bar, "WhiteBar", "Sprites/UI/HealthBarWhite", width, kBarWhiteOrder);
  script->RedBar = AddBarFill(scene, bar, "RedBar", "Sprites/UI/HealthBarRed", width, kBarRedOrder);
  // Hidden at full health: the first hit shows it. Hidden, it also stays out of the unit's outline.
  bar->SetActive(false);
}

// The clips every unit plays; see the header for how attacks drive them.
void BuildAnimator(engine::Animator* animator, Transform* body, const UnitRecipe& recipe) {
  // The body's resting pose is captured once, so the body must already be placed and scaled. Each
  // clip offsets from this pose, not from the current one, so movement never adds up over time.
  const Vector3 base = body->localPosition();
  const Vector3 scale = body->localScale();
  const float forward = recipe.enemy ? -1.0f : 1.0f;  // warriors face up the field, enemies down
  // `dy` lifts the body and `squash` trades height for width: 0.02 makes it 2% wider and 2% lower,
  // while a negative value stretches it upwards.
  auto place = [body, base, scale](float dy, float squash) {
    body->SetLocalPosition({base.x, base.y + dy, base.z});
    body->SetLocalScale({scale.x * (1 + squash), scale.y * (1 - squash), scale.z});
  };
  const float pi = engine::kPi;

  animator->AddBool("isAttacking");
  animator->AddTrigger(WarriorScripts::WarriorController::kAttackStartTrigger);
  const std::string rest = recipe.boss ? "Idle" : "Walk";
  if (recipe.boss) {
    animator->AddState("Idle", 1.6f, true, [place, pi](float t) { place(0, 0.02f * std::sin(2 * pi * t)); });
    // The absolute sine gives two hops per loop, with peaks at t = 0.25 and 0.75 and the feet down
    // at 0, 0.5 and 1. A loop of 0.9 s is therefore one step every 0.45 s.
    animator->AddState("BossWalk", 0.9f, true,
                       [place, pi](float t) { place(0.06f * std::fabs(std::sin(2 * pi * t)), 0); });
    animator->AddBool("isWalking");
    animator->AddTransition("Idle", "BossWalk", "isWalking", true);
    animator->AddTransition("BossWalk", "Idle", "isWalking", false);
  } else {
    animator->AddState("Walk", 0.6f, true,
                       [place, pi](float t) { place(0.035f * std::fabs(std::sin(2 * pi * t)), 0); });
  }

  const bool healer = recipe.kind == WarriorType::Healer;
  const std::string act = healer ? "Heal" : "Attack";
  if (healer) {
    animator->AddState(act, kAttackClipLength, false,
                       [place, pi](float t) { place(0.05f * std::sin(pi * t), -0.08f * std::sin(pi * t)); });
  } else {
    const float reach = recipe.boss ? 0.25f : 0.14f;
    animator->AddState(act, kAttackClipLength, false, [place, pi, reach, forward](float t) {
      // Wind up, strike at the hit frame, settle back.
      const float lunge = t < 0.5f ? -0.3f * std::sin(2 * pi * t) : std::sin(pi * (t - 0.5f) * 2);
      // With a reach of 0.14 a warrior first draws back 0.042 at t = 0.25, passes its resting
      // place at 0.5, lunges 0.14 forward at 0.75 and is back at 1. For enemies `forward` flips
      // the signs, so they lunge downwards.
      place(forward * reach * lunge, 0.06f * std::sin(pi * t));
    });
  }
  // Uses the same healer test as the clip name, so the event always matches the act. The event is
  // named by a string, so the compiler does not catch a renamed handler.
  animator->AddEvent(act, kAttackHitTime, healer ? "DoHealWarriors" : "DoAttack");

  const std::string trigger = WarriorScripts::WarriorController::kAttackStartTrigger;
  // A boss can rest in either of two states, and each needs its own way into the attack; other
  // units have only "Walk".
  for (const std::string& from : recipe.boss ? std::vector<std::string>{"Idle", "BossWalk"} : std::vector{rest}) {
    animator->AddTransition(from, act, trigger, true);
  }
  // Lets a new trigger start the act again from within itself, so repeated attacks need not pass
  // through the resting state.
  animator->AddTransition(act, act, trigger, true);
  animator->AddTransition(act, rest, "isAttacking", false);
}

GameObject* BuildUnit(engine::Scene& scene, Transform* parent, const UnitRecipe& recipe) {
  GameObject* root = scene.CreateGameObject(recipe.id, parent);
  root->SetTag(recipe.tag);

  const engine::SpritePtr picture = engine::Sprite::Load(recipe.sprite);
  const Vector2 native = picture ? picture->worldSize() : Vector2{0.8f, 1.0f};
  // Scales both sides by one factor. A picture of 1.2 by 1.5 at height 1.05 is scaled by 0.7 and
  // drawn 0.84 by 1.05.
  const Vector2 drawn = native * (recipe.height / native.y);

  AddSprite(Child(scene, root, "Shadow"), "Sprites/UI/Shadow", {0.75f * drawn.x, 0.2f * drawn.x}, kShadowOrder);

  // The pivot stands at the feet.
  GameObject* body = Child(scene, root, "Body", {0, drawn.y / 2});
  AddSprite(body, recipe.sprite, drawn, kBodyOrder);
  // A child of the body, so it follows each hop and squash without clips of its own.
  GameObject* flash = Child(scene, body, "Flash");
  engine::SpriteRenderer* overlay = AddSprite(flash, recipe.sprite, drawn, kFlashOrder);
  // AddSprite has just scaled the flash to full size, but the body above it already carries that
  // scale. Without this reset a body scale of 0.7 would apply twice and shrink the flash to 0.49.
  flash->transform().SetLocalScale({1, 1, 1});
  overlay->greyscale = true;
  // Zero alpha keeps the flash invisible over the body until its colour is changed.
  overlay->color = {1, 1, 1, 0};
  auto* fade = flash->AddComponent<Gameplay::DamageFadeToWhite>();
  fade->spriteRenderers.emplace_back(overlay);

  AddHealthBar(scene, root, recipe, drawn.y);

  GameObject* spawnPoint = nullptr;
  // Stays null for units that do not shoot, and the controllers below are given that null.
  if (Shoots(recipe.kind)) spawnPoint = Child(scene, root, "ProjectileSpawnPoint", {0, 0.6f * drawn.y});
  GameObject* healPoint = nullptr;
  if (recipe.kind == WarriorType::Healer) healPoint = Child(scene, root, "HealItemSpawnPoint", {0, 0.5f * drawn.y});

  auto* body2d = root->AddComponent<engine::Rigidbody2D>();
  // Without this, gravity would pull units down the battlefield.
  body2d->gravityScale = 0;
  auto* agent = root->AddComponent<engine::NavMeshAgent>();
  agent->radius = recipe.boss ? 0.5f : 0.22f;
  agent->avoidancePriority = recipe.boss ? 10 : 50;
  // Has to come after the body is placed and scaled, because BuildAnimator copies that pose.
  BuildAnimator(root->AddComponent<engine::Animator>(), &body->transform(), recipe);
  root->AddComponent<Utilities::SortingLayerBaseOnYAxis>()->type = Utilities::TypeSorting::Update;

  if (recipe.enemy) {
    auto* enemy = root->AddComponent<EnemyScripts::EnemyController>();
    enemy->warriorID = recipe.id;
    enemy->isBoss = recipe.boss;
    enemy->projectileSpawnPoint = spawnPoint;
    enemy->HealItemSpawnPoint = healPoint ? &healPoint->transform() : nullptr;
    AddUnitSounds(*root, *enemy, recipe.kind, true);
  } else {
    auto* warrior = root->AddComponent<WarriorScripts::WarriorController>();
    warrior->warriorID = recipe.id;
    warrior->projectileSpawnPoint = spawnPoint;
    warrior->HealItemSpawnPoint = healPoint ? &healPoint->transform() : nullptr;
    warrior->HealerAnimationTime = 0.5f;
    AddUnitSounds(*root, *warrior, recipe.kind, false);
  }
  return root;
}

// Warrior numbers: 1 knight, 2 archer, 3 shield-bearer, 4 cleric, 5 mage.
WarriorType WarriorKind(int number) {
  switch (number) {
    case 2: return WarriorType::Range;
    case 3: return WarriorType::Tank;
    case 4: return WarriorType::Healer;
    case 5: return WarriorType::AreaDamage;
    // Covers number 1 as well as any number not listed.
    default: return WarriorType::Melee;
  }
}

// Enemy ids read "<enemy|boss>_<world|tutorial>_<w>_<kind>[_<tier>]".
WarriorType EnemyKind(std::string_view id) {
  // The prefix is tested first, so a boss stays a boss even if its id also names another kind.
  if (id.starts_with("boss_")) return WarriorType::Boss;
  if (id.find("_range_") != std::string_view::npos) return WarriorType::Range;
  if (id.find("_areaDamage_") != std::string_view::npos) return WarriorType::AreaDamage;
  if (id.find("_healer_") != std::string_view::npos) return WarriorType::Healer;
  if (id.find("_tank_") != std::string_view::npos) return WarriorType::Tank;
  return WarriorType::Melee;
}

// Reads the number after the second underscore. In "enemy_world_2_tank_1" the underscores are at 5
// and 11, the rest is "2_tank_1", and stoi stops at the next underscore and gives 2. It throws if
// no number stands there.
int EnemyWorld(std::string_view id) {
  const size_t first = id.find('_');
  const size_t second = id.find('_', first + 1);
  return std::stoi(std::string(id.substr(second + 1)));
}

struct ProjectileLook {
  const char* sprite;
  float length;
  bool parabolic;
  bool spin;
  bool explodes;
};

// The first match wins, so the order carries meaning: a tutorial enemy throws rocks even if its id
// says areaDamage, and an areaDamage enemy throws fireballs in whichever world it belongs to.
// Shooters that match nothing get the ice shard.
ProjectileLook LookFor(std::string_view shooter) {
  if (shooter.starts_with("warrior_2")) return {"Sprites/Projectiles/Arrow", 0.5f, false, false, false};
  if (shooter.starts_with("warrior_5")) return {"Sprites/Projectiles/Fireball", 0.4f, true, true, true};
  if (shooter.find("tutorial") != std::string_view::npos) return {"Sprites/Projectiles/Rock", 0.3f, true, true, false};
  if (shooter.find("areaDamage") != std::string_view::npos) return {"Sprites/Projectiles/Fireball", 0.45f, true, true, true};
  if (shooter.find("world_1") != std::string_view::npos) return {"Sprites/Projectiles/Bolt", 0.45f, false, false, false};
  if (shooter.find("world_2") != std::string_view::npos) return {"Sprites/Projectiles/Venom", 0.35f, true, false, false};
  return {"Sprites/Projectiles/IceShard", 0.45f, false, false, false};
}

void RegisterProjectile(const std::string& shooter) {
  // Chosen once at registration and copied into the builder; its sprite path points at a string
  // literal, so the copy stays valid.
  const ProjectileLook look = LookFor(shooter);
  const std::string name = shooter + "_projectile";
  Register("Prefabs/Projectiles/" + name, [name, look](engine::Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateGameObject(name, parent);
    const engine::SpritePtr picture = engine::Sprite::Load(look.sprite);
    const Vector2 native = picture ? picture->worldSize() : Vector2{1, 1};
    // Fits the longer side to `length` and keeps the proportions: a picture of 1 by 0.25 with
    // length 0.5 is drawn 0.5 by 0.125.
    const float fit = look.length / std::max(native.x, native.y);
    AddSprite(root, look.sprite, native * fit, kProjectileOrder);
    auto* projectile = root->AddComponent<Gameplay::ProjectileController>();
    projectile->isParabolic = look.parabolic;
    projectile->ParrabolaMultiplier = 0.6f;
    projectile->Rotate = look.spin;
    projectile->RotationSpeed = 0.3f;
    if (look.explodes) {
      // Looked up when the projectile is built, so the explosion must be registered by then.
      projectile->ExplosionEffectTemplate = engine::Resources::LoadTemplate(kExplosionPath);
      projectile->ExplosionDestroyDelay = 0.5f;
    }
    return root;
  });
}

}  // namespace

std::vector<std::string> RegisteredPaths() { return Paths(); }

void RegisterAll() {
  // Keeps the list free of duplicates if registration runs again.
  Paths().clear();
  RegisterEffects(Register);

  for (int n = 1; n <= 15; ++n) {
    const std::string id = GameManager::ToString(static_cast<GameManager::AllWarriorsEnum>(n));
    // Takes the single digit right after "warrior_", so "warrior_2_common" gives 2. A number of
    // two digits would be cut to its first.
    const int number = id[std::string_view("warrior_").size()] - '0';
    UnitRecipe recipe{id, "Warrior", "Sprites/Units/Warriors/" + id, WarriorKind(number), false, false, 1.0f};
    if (recipe.kind == WarriorType::Tank) recipe.height = 1.05f;
    Register("Prefabs/Warriors/" + id, [recipe](engine::Scene& scene, Transform* parent) {
      return BuildUnit(scene, parent, recipe);
    });
    if (Shoots(recipe.kind)) RegisterProjectile(id);
  }

  // Starts at 1, so entry 0 of the name table gets no template.
  for (int v = 1; v < EnemyScripts::kEnemyTypeCount; ++v) {
    const std::string id(EnemyScripts::kEnemyTypeNames[v]);
    const WarriorType kind = EnemyKind(id);
    const bool boss = kind == WarriorType::Boss;
    UnitRecipe recipe{id, boss ? "Enemy_Boss" : "Enemy", "Sprites/Units/Enemies/" + id, kind, true, boss, 1.0f};
    if (boss) recipe.height = 2.0f;
    if (kind == WarriorType::Tank) recipe.height = 1.1f;
    // The world number becomes a folder: "enemy_world_2_tank_1" is registered as
    // "Prefabs/Enemies/World_2/enemy_world_2_tank_1".
    Register("Prefabs/Enemies/World_" + std::to_string(EnemyWorld(id)) + "/" + id,
             [recipe](engine::Scene& scene, Transform* parent) { return BuildUnit(scene, parent, recipe); });
    if (Shoots(kind)) RegisterProjectile(id);
  }
}

}  // namespace Scene::UnitTemplates

namespace Scene {

void RegisterUnitTemplates() { UnitTemplates::RegisterAll(); }

}  // namespace Scene
