// One frame of navigation on the battlefield: the crowd step plus writing the
// positions back, for a battle's worth of agents. Two armies start at the two
// ends and walk through each other, so avoidance has real work to do.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;
constexpr float kHalfWidth = 5.0f, kHalfHeight = 9.0f;

struct Battle {
  Scene scene;
  std::vector<NavMeshAgent*> agents;
  std::vector<Vector2> goals;
  NavCrowd* crowd = nullptr;

  explicit Battle(int count) {
    Time::Reset();
    NavMesh::main().Build({{-kHalfWidth, -kHalfHeight}, {kHalfWidth, -kHalfHeight}, {kHalfWidth, kHalfHeight},
                           {-kHalfWidth, kHalfHeight}});
    const int columns = 25;
    for (int i = 0; i < count; ++i) {
      const bool up = i % 2 == 0;
      const int k = i / 2;
      const float x = -4.8f + 9.6f * static_cast<float>(k % columns) / (columns - 1);
      const float y = (up ? -8.8f : 8.8f) + (up ? 0.4f : -0.4f) * static_cast<float>(k / columns);
      GameObject* g = scene.CreateGameObject("Unit");
      g->transform().SetPosition({x, y, 0});
      NavMeshAgent* a = g->AddComponent<NavMeshAgent>();
      a->radius = 0.18f;
      a->speed = 1.5f;
      agents.push_back(a);
      goals.push_back({x, up ? 8.5f : -8.5f});
      a->SetDestination(goals.back());
    }
    crowd = NavCrowd::Find(scene);
  }
  ~Battle() { NavMesh::main().Clear(); }
};

void BM_NavCrowdStep(benchmark::State& state) {
  Battle battle(static_cast<int>(state.range(0)));
  int frame = 0;
  for (auto _ : state) {
    battle.crowd->Step(kFrame);
    // Turn the armies round before they settle, so every frame is a walking one.
    if (++frame % 600 == 0) {
      for (size_t i = 0; i < battle.agents.size(); ++i) {
        battle.goals[i].y = -battle.goals[i].y;
        battle.agents[i]->SetDestination(battle.goals[i]);
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NavCrowdStep)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// As units do in battle: every agent is given its (moving) target's position every frame.
void BM_NavCrowdStepChasing(benchmark::State& state) {
  Battle battle(static_cast<int>(state.range(0)));
  int frame = 0;
  for (auto _ : state) {
    const float drift = 0.01f * static_cast<float>(++frame % 100);
    for (size_t i = 0; i < battle.agents.size(); ++i) {
      battle.agents[i]->SetDestination({battle.goals[i].x + drift, battle.goals[i].y});
    }
    battle.crowd->Step(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NavCrowdStepChasing)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A melee: the armies stand packed where they met, each unit holding its
// place (given its own position as goal every frame, as fighting units are),
// so the step is the crowd's neighbour search and collisions alone.
void BM_NavCrowdStepMelee(benchmark::State& state) {
  Battle battle(static_cast<int>(state.range(0)));
  const int columns = 25;
  for (size_t i = 0; i < battle.agents.size(); ++i) {
    const float x = -4.8f + 0.4f * static_cast<float>(i % columns);
    const float y = -8.4f + 0.4f * static_cast<float>(i / columns);
    battle.agents[i]->transform().SetPosition({x, y, 0});
  }
  for (auto _ : state) {
    for (NavMeshAgent* a : battle.agents) a->SetDestination(a->transform().position());
    battle.crowd->Step(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NavCrowdStepMelee)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The end of a busy battle: warriors packed shoulder to shoulder in one
// block (touching, as the crowd leaves them), almost all standing, a few
// still pushing through to goals beyond the block. Detour's neighbour search
// finds many agents in every cell it reads here.
void BM_NavCrowdStepPacked(benchmark::State& state) {
  Time::Reset();
  NavMesh::main().Build({{-kHalfWidth, -kHalfHeight}, {kHalfWidth, -kHalfHeight}, {kHalfWidth, kHalfHeight},
                         {-kHalfWidth, kHalfHeight}});
  Scene scene;
  std::vector<NavMeshAgent*> agents;
  const int count = static_cast<int>(state.range(0));
  const int columns = 20;
  const float spacing = 0.44f;
  for (int i = 0; i < count; ++i) {
    const float x = -0.5f * spacing * (columns - 1) + spacing * static_cast<float>(i % columns) +
                    ((i / columns) % 2 ? 0.5f * spacing : 0.0f);
    const float y = -6.0f + 0.87f * spacing * static_cast<float>(i / columns);
    GameObject* g = scene.CreateGameObject("Unit");
    g->transform().SetPosition({x, y, 0});
    NavMeshAgent* a = g->AddComponent<NavMeshAgent>();
    a->radius = 0.22f;
    a->speed = 1.1f;
    agents.push_back(a);
  }
  NavCrowd* crowd = NavCrowd::Find(scene);
  int frame = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < agents.size(); ++i) {
      NavMeshAgent* a = agents[i];
      // One in eight walks for a point past the far side of the block.
      if (i % 8 == 0) {
        a->SetDestination({a->transform().position().x, (frame / 300) % 2 ? -8.5f : 8.5f});
      } else {
        a->SetDestination(a->transform().position());
      }
    }
    crowd->Step(kFrame);
    ++frame;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  NavMesh::main().Clear();
}
BENCHMARK(BM_NavCrowdStepPacked)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
