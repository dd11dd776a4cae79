// The frame that first shows a full-canvas picture (the battlefield when a
// battle starts), drawn into an output the size of the 540×960 window on the
// software path: rasterised at the file's 1080×1920 and scaled down as
// before, rasterised at the drawn size on first use, and prepared ahead by
// the worker threads so the frame only copies it.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "engine/core/Debug.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpritePreparer.h"

namespace {

using namespace engine;

enum Mode { kFileSizeThenScaled = 0, kDrawnSizeOnFirstUse = 1, kPreparedAhead = 2 };

void BM_FirstFrameOfABackdrop(benchmark::State& state) {
  const auto mode = static_cast<Mode>(state.range(0));
  Debug::SetStderrEnabled(false);
  auto renderer = Renderer::Offscreen(540, 960);
  for (auto _ : state) {
    state.PauseTiming();
    Sprite::ClearCache();
    Sprite::SetRasterScale(mode == kFileSizeThenScaled ? 1.0f : 0.5f);
    SpritePtr backdrop = Sprite::Load("Sprites/Battlefield/World_0");
    if (mode == kPreparedAhead) {
      SpritePreparer::Start();
      while (SpritePreparer::pending() > 0) SDL_Delay(1);
    }
    renderer->BeginFrame(Color::black());
    state.ResumeTiming();

    renderer->DrawSprite(*backdrop, {0, 0, Renderer::kLogicalWidth, Renderer::kLogicalHeight});
    renderer->EndFrame();

    state.PauseTiming();
    SpritePreparer::Stop();
    backdrop.reset();
    state.ResumeTiming();
  }
  Sprite::SetRasterScale(1);
  Sprite::ClearCache();
}
BENCHMARK(BM_FirstFrameOfABackdrop)
    ->ArgName("mode")
    ->Arg(kFileSizeThenScaled)
    ->Arg(kDrawnSizeOnFirstUse)
    ->Arg(kPreparedAhead)
    ->Unit(benchmark::kMillisecond);

}  // namespace
