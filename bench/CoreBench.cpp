// The scene's frame on its own: Scene::Step over a battle-sized crowd of
// objects whose behaviours do a little work in Update, as units do.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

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

}  // namespace
