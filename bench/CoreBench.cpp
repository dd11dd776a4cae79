// The scene's frame on its own: Scene::Step over a battle-sized crowd of
// objects whose behaviours do a little work in Update, as units do.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

using namespace engine;

// Walks its object along a wobbling path and keeps a running total, reading
// the frame time and its transform like a unit's Update does.
class Wanderer : public Component {
 public:
  explicit Wanderer(float phase) : phase_(phase) {}
  void Update() override {
    phase_ += Time::deltaTime();
    Transform& t = transform();
    Vector3 p = t.localPosition();
    p.x += std::sin(phase_) * 0.01f;
    p.y += std::cos(phase_ * 0.7f) * 0.01f;
    t.SetLocalPosition(p);
    distance_ += Vector3::Distance(p, Vector3::zero());
  }
  float distance() const { return distance_; }

 private:
  float phase_;
  float distance_ = 0;
};

void BM_SceneStep(benchmark::State& state) {
  Time::Reset();
  Random::Seed(3);
  Scene scene;
  const int count = static_cast<int>(state.range(0));
  Wanderer* last = nullptr;
  for (int i = 0; i < count; ++i) {
    GameObject* o = scene.CreateGameObject("unit" + std::to_string(i));
    o->transform().SetLocalPosition({Random::Range(-5.0f, 5.0f), Random::Range(-9.0f, 9.0f), 0});
    last = o->AddComponent<Wanderer>(Random::Range(0.0f, 6.28f));
  }
  scene.Step(1.0f / 60);  // Start runs once, outside the timing
  for (auto _ : state) {
    scene.Step(1.0f / 60);
  }
  benchmark::DoNotOptimize(last->distance());
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SceneStep)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A unit's parts looked up by class, as the targeting does for every
// candidate every frame: the class sought sits behind several others.
struct PartA : Component {};
struct PartB : Component {};
struct PartC : Component {};
struct PartD : Component {};
struct PartE : Component {};
struct Sought : Component {
  int value = 1;
};

void BM_GetComponent(benchmark::State& state) {
  Scene scene;
  std::vector<GameObject*> units;
  for (int i = 0; i < 300; ++i) {
    GameObject* o = scene.CreateGameObject("unit");
    o->AddComponent<PartA>();
    o->AddComponent<PartB>();
    o->AddComponent<PartC>();
    o->AddComponent<PartD>();
    o->AddComponent<PartE>();
    o->AddComponent<Sought>();
    units.push_back(o);
  }
  long total = 0;
  for (auto _ : state) {
    for (GameObject* o : units) {
      if (Sought* s = o->GetComponent<Sought>()) total += s->value;
      if (o->GetComponent<Wanderer>()) ++total;
    }
  }
  benchmark::DoNotOptimize(total);
  state.SetItemsProcessed(state.iterations() * static_cast<long>(units.size()));
}
BENCHMARK(BM_GetComponent)->Unit(benchmark::kMicrosecond);

// A battle frame's search by tag while effects come and go: a few objects
// are created and destroyed between the searches, among thousands untagged.
void BM_FindByTagWithChurn(benchmark::State& state) {
  Time::Reset();
  Scene scene;
  for (int i = 0; i < 4000; ++i) scene.CreateGameObject("menu");
  for (int i = 0; i < 150; ++i) scene.CreateGameObject("enemy")->SetTag("Enemy");
  std::size_t found = 0;
  for (auto _ : state) {
    {
      Scene::HandlerScope frame(scene);  // destruction waits for the end, as in a frame
      for (int i = 0; i < 4; ++i) scene.Destroy(scene.CreateGameObject("effect"));
    }
    found += scene.FindGameObjectsWithTag("Enemy").size();
    found += scene.FindGameObjectsWithTag("Warrior").size();
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_FindByTagWithChurn)->Unit(benchmark::kMicrosecond);

}  // namespace
