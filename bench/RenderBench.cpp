// World drawing on the software path: a battle's worth of SVG sprites drawn
// through the main camera into an offscreen output the size of the window,
// held to 2 ms a frame for 500 sprites in the 540×960 window; and a screen
// fading out (every picture drawn with an alpha), which must stay within a
// frame of a 60 Hz display.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"

namespace {

using namespace engine;

struct Battlefield {
  Scene scene;
  std::vector<Transform*> units;

  explicit Battlefield(int count) {
    Time::Reset();
    Random::Seed(7);
    scene.CreateGameObject("Main Camera")->AddComponent<Camera>();
    GameObject* ground = scene.CreateGameObject("backdrop");
    ground->AddComponent<SpriteRenderer>(Sprite::Load("Sprites/Demo/backdrop"), -30000);
    ground->transform().SetLocalScale({1.05f, 1.05f, 1});
    const char* kinds[] = {"Sprites/Demo/knight", "Sprites/Demo/slime"};
    for (int i = 0; i < count; ++i) {
      GameObject* g = scene.CreateGameObject("unit");
      const float y = Random::Range(-9.0f, 9.0f);
      g->transform().SetPosition({Random::Range(-5.2f, 5.2f), y, 0});
      // Warriors face up the field, enemies down: half of them mirrored.
      g->transform().SetLocalScale({i % 2 ? -1.0f : 1.0f, 1, 1});
      // Lower units in front, as the game's depth sorting orders them.
      g->AddComponent<SpriteRenderer>(Sprite::Load(kinds[i % 2]), -static_cast<int>(y * 100));
      units.push_back(&g->transform());
    }
  }

  // Everyone walks a little each frame, as in a battle.
  void Walk(int frame) {
    for (size_t i = 0; i < units.size(); ++i) {
      Vector3 p = units[i]->localPosition();
      p.y += std::sin(static_cast<float>(frame + i) * 0.1f) * 0.02f;
      units[i]->SetLocalPosition(p);
    }
  }
};

void BM_WorldRendererSoftware(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto renderer = Renderer::Offscreen(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  Battlefield field(count);
  int frame = 0;
  int drawn = 0;
  for (auto _ : state) {
    field.Walk(frame++);
    renderer->BeginFrame(Color::black());
    drawn = WorldRenderer::Draw(field.scene, *renderer);
    renderer->EndFrame();
  }
  state.counters["sprites_drawn"] = drawn;
}

BENCHMARK(BM_WorldRendererSoftware)
    ->Args({500, 540, 960})    // the window's size: the goal is 2 ms a frame
    ->Args({500, 1080, 1920})  // headless runs draw at the logical size
    ->Unit(benchmark::kMillisecond);

// A screen in the middle of a fade: a full-screen backdrop and a dozen
// panels, every one drawn at the fading group's alpha, at the window's size.
void BM_FadingScreenSoftware(benchmark::State& state) {
  auto renderer = Renderer::Offscreen(540, 960);
  SpritePtr backdrop = Sprite::Load("Sprites/Demo/backdrop");
  SpritePtr panel = Sprite::Load("Sprites/Demo/knight");
  const float alpha = static_cast<float>(state.range(0)) / 100;
  for (auto _ : state) {
    renderer->BeginFrame(Color::black());
    renderer->DrawSprite(*backdrop, {0, 0, Renderer::kLogicalWidth, Renderer::kLogicalHeight},
                         Color(1, 1, 1, alpha));
    for (int i = 0; i < 12; ++i) {
      renderer->DrawSprite(*panel, {static_cast<float>(40 + (i % 3) * 340), static_cast<float>(100 + (i / 3) * 440),
                                    320, 420},
                           Color(1, 1, 1, alpha));
    }
    renderer->EndFrame();
  }
}

BENCHMARK(BM_FadingScreenSoftware)
    ->Arg(100)  // settled: drawn without an alpha
    ->Arg(50)   // half way through the fade
    ->Unit(benchmark::kMillisecond);

}  // namespace
