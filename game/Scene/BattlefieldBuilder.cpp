#include "Scene/BattlefieldBuilder.h"

#include <algorithm>
#include <string>

#include "Scene/BattlefieldLayout.h"
#include "Scene/UnitTemplates.h"
#include "Scripts/EnemyScripts/EnemySpawnerController.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/Utilities/ItemPool.h"
#include "Scripts/WarriorScripts/WarriorsTowerController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace Scene {

namespace {

using GameManager::GameManagerController;
namespace Layout = BattlefieldLayout;

// Drawing order of the battlefield's own sprites: the backdrops behind
// everything, the tower behind the units that walk up to it (units sort by
// height from 0 upwards), its health bar in front of it.
constexpr int kBackdropOrder = -100000;
constexpr int kTowerOrder = -50000;
constexpr int kTowerBarOrder = kTowerOrder + 2;

// The tower's health bar, in world units, centred this far below the tower's
// pivot, over its base where no unit ever stands.
constexpr float kBarWidth = 2.4f;
constexpr float kBarHeight = 0.22f;
constexpr float kBarOffsetY = -1.9f;

// Pools of the heal effects. Their templates come with the unit templates,
// which must be registered before the battlefield is built; a pool whose
// template is missing is left out (healers then show no effect).
struct HealPoolEntry {
  const char* name;
  const char* templatePath;
  Utilities::ItemPool* GameManagerController::*field;
};
constexpr HealPoolEntry kHealPools[] = {
    {"HealItemPool", UnitTemplates::kHealItemPath, &GameManagerController::HealItemPool},
    {"HealerEffectPool", UnitTemplates::kHealerEffectPath, &GameManagerController::HealerEffectPool},
    {"HealItemEnemyPool", UnitTemplates::kHealItemEnemyPath, &GameManagerController::HealItemEnemyPool},
    {"HealerEffectEnemyPool", UnitTemplates::kHealerEffectEnemyPath, &GameManagerController::HealerEffectEnemyPool},
};

engine::Transform* Point(engine::Scene& scene, engine::Transform* parent, const char* name, engine::Vector3 at) {
  engine::GameObject* point = scene.CreateGameObject(name, parent);
  point->transform().SetPosition(at);
  return &point->transform();
}

// One backdrop per world, scaled to cover the whole view; hidden until a
// battle in its world shows it. The scene is built before the data files are
// read, so the worlds are counted by their pictures: World_0, World_1, ... up
// to the first missing one.
void BuildEnvironments(engine::Scene& scene, engine::Transform* parent) {
  for (int w = 0;; ++w) {
    const std::string path = "Sprites/Battlefield/World_" + std::to_string(w);
    if (!engine::Resources::Find(path, {".svg", ".png"})) break;
    engine::GameObject* env = scene.CreateGameObject("__World_" + std::to_string(w) + "_Environment", parent);
    engine::SpritePtr sprite = engine::Sprite::Load(path);
    env->AddComponent<engine::SpriteRenderer>(sprite, kBackdropOrder);
    env->transform().SetPosition(Layout::kCameraPosition);
    if (sprite && sprite->worldSize().x > 0 && sprite->worldSize().y > 0) {
      const float scale = std::max(Layout::kViewWidth / sprite->worldSize().x, Layout::kViewHeight / sprite->worldSize().y);
      env->transform().SetLocalScale({scale, scale, 1});
    }
    env->SetActive(false);
  }
}

// A bar that empties towards its left end: the filler's pivot sits on the
// bar's left edge, so scaling it in x keeps that edge in place.
void BuildTowerBar(engine::Scene& scene, WarriorScripts::WarriorsTowerController& tower) {
  engine::GameObject* holder = scene.CreateGameObject("HPBar_Holder", &tower.transform());
  holder->transform().SetLocalPosition({0, kBarOffsetY, 0});
  engine::SpritePtr white = engine::Sprite::White();
  const float whiteSize = white ? white->worldSize().x : 1;

  engine::GameObject* back = scene.CreateGameObject("HPBar_Back", &holder->transform());
  back->transform().SetLocalScale({kBarWidth / whiteSize, kBarHeight / whiteSize, 1});
  auto* backRenderer = back->AddComponent<engine::SpriteRenderer>(white, kTowerBarOrder - 1);
  backRenderer->color = engine::Color::FromHex("#2A1E1E");

  engine::GameObject* filler = scene.CreateGameObject("HPBarFiller", &holder->transform());
  filler->transform().SetLocalPosition({-kBarWidth / 2, 0, 0});
  engine::GameObject* fill = scene.CreateGameObject("HPBarFill", &filler->transform());
  fill->transform().SetLocalPosition({kBarWidth / 2, 0, 0});
  fill->transform().SetLocalScale({kBarWidth / whiteSize, kBarHeight / whiteSize, 1});
  auto* fillRenderer = fill->AddComponent<engine::SpriteRenderer>(white, kTowerBarOrder);
  fillRenderer->color = engine::Color::FromHex("#4FD04F");

  tower.HPBar_Holder = holder;
  tower.HPBarFiller = filler;
}

// The tower's health as a number, on the battle HUD just above the bar (the
// HUD is where text is drawn).
void BuildTowerText(GameManagerController& manager, WarriorScripts::WarriorsTowerController& tower) {
  if (!manager.InGameMenuHolder) return;
  const float barTop = Layout::kTowerPosition.y + kBarOffsetY + kBarHeight / 2;
  const engine::Vector2 at = Layout::CanvasPoint({Layout::kTowerPosition.x, barTop, 0});
  tower.HPText = engine::UIFactory::CreateText(manager.InGameMenuHolder, "HPText",
                                               {at.x - 150, at.y - 52, 300, 50}, "0", 40);
  if (tower.HPText) {
    tower.HPText->bold = true;
    tower.HPText->outline = engine::Color::black();
    // It belongs to the field: under every control and popup of the HUD.
    tower.HPText->transform().SetAsFirstSibling();
  }
}

WarriorScripts::WarriorsTowerController* BuildTower(engine::Scene& scene, engine::Transform* parent,
                                                     GameManagerController& manager) {
  engine::GameObject* object = scene.CreateGameObject("WarriorsTower", parent);
  object->SetTag("Warrior_Base");
  object->transform().SetPosition(Layout::kTowerPosition);
  engine::SpritePtr standing = engine::Sprite::Load("Sprites/Battlefield/Tower");
  engine::SpritePtr fallen = engine::Sprite::Load("Sprites/Battlefield/TowerDestroyed");
  auto* renderer = object->AddComponent<engine::SpriteRenderer>(standing, kTowerOrder);

  // The tower's look follows "Die": standing, or its ruin once it has fallen.
  auto* animator = object->AddComponent<engine::Animator>();
  engine::Handle<engine::SpriteRenderer> look(renderer);
  animator->AddState("Standing", 1, true, [look, standing](float) {
    if (look) look->sprite = standing;
  });
  animator->AddState("Destroyed", 1, true, [look, fallen](float) {
    if (look) look->sprite = fallen;
  });
  animator->AddBool("Die", false);
  animator->AddTransition("Standing", "Destroyed", "Die", true);
  animator->AddTransition("Destroyed", "Standing", "Die", false);

  auto* tower = object->AddComponent<WarriorScripts::WarriorsTowerController>();
  tower->towerDestroyAnimator = animator;
  BuildTowerBar(scene, *tower);
  BuildTowerText(manager, *tower);
  return tower;
}

void BuildHealPools(engine::Scene& scene, engine::Transform* parent, GameManagerController& manager) {
  for (const HealPoolEntry& entry : kHealPools) {
    const engine::ObjectTemplate* tpl = engine::Resources::LoadTemplate(entry.templatePath);
    if (!tpl) continue;
    auto* pool = scene.CreateGameObject(entry.name, parent)->AddComponent<Utilities::ItemPool>();
    pool->InstanceTemplate = tpl;
    pool->InstanceLifetime = 1.0f;
    manager.*entry.field = pool;
  }
}

}  // namespace

void BuildBattlefield(engine::Scene& scene, GameManagerController& manager) {
  engine::GameObject* root = scene.CreateGameObject("Battlefield");
  engine::Transform* field = &root->transform();
  if (engine::Camera* camera = engine::Camera::main(scene)) {
    camera->orthographicSize = Layout::kCameraSize;
    camera->transform().SetPosition(Layout::kCameraPosition);
  }

  if (!engine::NavMesh::main().Build(Layout::WalkablePolygon())) {
    engine::Debug::LogError("Battlefield navigation mesh could not be built: " + engine::NavMesh::main().lastError());
  }

  engine::GameObject* environments = scene.CreateGameObject("GameplayEnviornmentParent", field);
  manager.GameplayEnviornmentParent = &environments->transform();
  BuildEnvironments(scene, &environments->transform());

  manager.warriorsTowerControllerInst = BuildTower(scene, field, manager);
  manager.spawnPointWarrior = Point(scene, field, "spawnPointWarrior", Layout::kWarriorSpawnPoint);

  engine::GameObject* spawnerObject = scene.CreateGameObject("EnemySpawner", field);
  auto* spawner = spawnerObject->AddComponent<EnemyScripts::EnemySpawnerController>();
  spawner->spawnPoint = Point(scene, &spawnerObject->transform(), "spawnPoint", Layout::kEnemySpawnPoint);
  spawner->bossSpawnPoint = Point(scene, &spawnerObject->transform(), "bossSpawnPoint", Layout::kBossSpawnPoint);
  spawner->bossStopPoint = Point(scene, &spawnerObject->transform(), "bossStopPoint", Layout::kBossStopPoint);
  manager.enemySpawnerControllerInst = spawner;

  BuildHealPools(scene, field, manager);
}

}  // namespace Scene
