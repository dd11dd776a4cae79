// Target choice for a battle's worth of units in one frame: every warrior looks
// for its nearest enemy and every enemy for its nearest warrior (or the tower),
// once by the plain scan over the candidate list and once through a grid per
// side that is rebuilt for the frame. Arguments: units in all, layout (0: the
// armies meet in the middle, 1: they stand apart, as when a wave walks in).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "Scripts/Gameplay/TowerTarget.h"
#include "Scripts/Gameplay/UnitBase.h"
#include "Scripts/Gameplay/UnitGrid.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Gameplay::UnitBase;
using Gameplay::UnitGrid;

class BenchTower : public engine::Component, public Gameplay::TowerTarget {
 public:
  bool IsTowerDead() const override { return false; }
};

struct Battle {
  engine::Scene scene;
  std::vector<UnitBase*> warriors, enemies;
  std::vector<GameObject*> warriorTargets, enemyTargets;  // what each side may aim at

  Battle(int count, int layout) {
    engine::Time::Reset();
    std::mt19937 rng(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    const float warriorTop = layout == 0 ? 2.0f : -4.0f;
    for (int i = 0; i < count; ++i) {
      const bool warrior = i % 2 == 0;
      const float y = warrior ? uniform(-9, warriorTop) : uniform(-warriorTop, 9);
      UnitBase* unit = MakeUnit({uniform(-5.4f, 5.4f), y, 0}, uniform(0.5f, 1.4f), i % 3 == 0);
      (warrior ? warriors : enemies).push_back(unit);
      (warrior ? enemyTargets : warriorTargets).push_back(&unit->gameObject());
    }
    GameObject* tower = scene.CreateGameObject("Tower");
    tower->transform().SetPosition({0, -9.5f, 0});
    tower->AddComponent<BenchTower>();
    enemyTargets.push_back(tower);
  }

  UnitBase* MakeUnit(Vector3 pivot, float size, bool mirrored) {
    scene.BeginBuild();
    GameObject* root = scene.CreateGameObject("Unit");
    root->transform().SetPosition(pivot);
    if (mirrored) root->transform().SetLocalScale({-1, 1, 1});
    GameObject* body = scene.CreateGameObject("Body", &root->transform());
    body->transform().SetLocalPosition({0, size / 2, 0});
    body->transform().SetLocalScale({size * 0.7f, size, 1});
    body->AddComponent<engine::SpriteRenderer>(engine::Sprite::White());
    auto* unit = root->AddComponent<UnitBase>();
    scene.EndBuild();
    return unit;
  }
};

void BM_TargetingScan(benchmark::State& state) {
  Battle battle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    float d = 0;
    for (UnitBase* w : battle.warriors) benchmark::DoNotOptimize(w->GetNearestTarget(battle.warriorTargets, d));
    for (UnitBase* e : battle.enemies) benchmark::DoNotOptimize(e->GetNearestTarget(battle.enemyTargets, d));
  }
  state.counters["units"] = static_cast<double>(state.range(0));
}

void BM_TargetingGrid(benchmark::State& state) {
  Battle battle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  UnitGrid enemiesGrid, warriorsGrid;
  // The index must give the scan's answers; a benchmark of wrong answers is worthless.
  enemiesGrid.Build(battle.warriorTargets);
  warriorsGrid.Build(battle.enemyTargets);
  for (UnitBase* w : battle.warriors) {
    float a = 0, b = 0;
    if (w->GetNearestTarget(enemiesGrid, a) != w->GetNearestTarget(battle.warriorTargets, b) || a != b) {
      state.SkipWithError("grid and scan disagree");
      return;
    }
  }
  for (auto _ : state) {
    enemiesGrid.Build(battle.warriorTargets);
    warriorsGrid.Build(battle.enemyTargets);
    float d = 0;
    for (UnitBase* w : battle.warriors) benchmark::DoNotOptimize(w->GetNearestTarget(enemiesGrid, d));
    for (UnitBase* e : battle.enemies) benchmark::DoNotOptimize(e->GetNearestTarget(warriorsGrid, d));
  }
  state.counters["units"] = static_cast<double>(state.range(0));
}

// Every warrior measures its outline distance to an enemy each frame. With
// moving = 1 every unit steps a little before the measures, as in a battle,
// so their outline points are placed afresh.
void BM_UnitDistance(benchmark::State& state) {
  Battle battle(static_cast<int>(state.range(0)), 0);
  const bool moving = state.range(1) != 0;
  // The measure must be the smallest pairwise distance; a benchmark of wrong answers is worthless.
  for (std::size_t i = 0; i < battle.warriors.size(); ++i) {
    UnitBase* w = battle.warriors[i];
    UnitBase* e = battle.enemies[i % battle.enemies.size()];
    float expected = UnitBase::kNoDistance;
    for (const engine::Transform* p : w->_cornerTransforms) {
      for (const engine::Transform* q : e->_cornerTransforms) {
        expected = std::min(expected, UnitBase::PlanarDistance(p->position(), q->position()));
      }
    }
    if (w->GetTargetDistance(&e->gameObject()) != expected) {
      state.SkipWithError("distance differs from the plain scan");
      return;
    }
  }
  float step = 0.001f;
  for (auto _ : state) {
    if (moving) {
      for (UnitBase* u : battle.warriors) u->transform().SetPosition(u->transform().position() + Vector3{0, step, 0});
      for (UnitBase* u : battle.enemies) u->transform().SetPosition(u->transform().position() - Vector3{0, step, 0});
      step = -step;
    }
    for (std::size_t i = 0; i < battle.warriors.size(); ++i) {
      UnitBase* e = battle.enemies[i % battle.enemies.size()];
      benchmark::DoNotOptimize(battle.warriors[i]->GetTargetDistance(&e->gameObject()));
    }
  }
  state.counters["units"] = static_cast<double>(state.range(0));
}

}  // namespace

BENCHMARK(BM_TargetingScan)->ArgsProduct({{200, 1000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TargetingGrid)->ArgsProduct({{200, 1000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnitDistance)->ArgsProduct({{200}, {0, 1}})->Unit(benchmark::kMicrosecond);
