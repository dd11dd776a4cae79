// The frame that needs a backdrop again after the pictures' budget freed it
// (the menu's background on the way back from a battle), drawn into an
// output the size of the 540×960 window on the software path: rasterised
// again inside the frame (what the frame would cost without the workers),
// asked of the workers (the frame goes on without it), and the frame once a
// worker brought it back (only the copy). Then the budget's own work after a
// frame of 100 small pictures and a backdrop, with nothing to free.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "engine/core/Debug.h"
#include "engine/render/RasterBudget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpritePreparer.h"

namespace {

using namespace engine;

enum Mode { kRasterisedInTheFrame = 0, kAskedOfTheWorkers = 1, kBackFromTheWorkers = 2 };

const Rect kWholeCanvas{0, 0, Renderer::kLogicalWidth, Renderer::kLogicalHeight};

void BM_FrameThatNeedsAnEvictedBackdrop(benchmark::State& state) {
  const auto mode = static_cast<Mode>(state.range(0));
  Debug::SetStderrEnabled(false);
  Sprite::ClearCache();
  Sprite::SetRasterScale(0.5f);
  auto renderer = Renderer::Offscreen(540, 960);
  SpritePtr backdrop = Sprite::Load("Sprites/UI/MenuBackground");
  renderer->BeginFrame(Color::black());
  renderer->DrawSprite(*backdrop, kWholeCanvas);
  if (mode != kRasterisedInTheFrame) SpritePreparer::Start();
  for (auto _ : state) {
    state.PauseTiming();
    backdrop->EvictPixels();
    if (mode == kBackFromTheWorkers) {
      backdrop->Surface(false);  // asks the workers
      while (backdrop->pixelsAway()) {
        SDL_Delay(1);
        Sprite::KeepWithinBudget();
      }
    }
    renderer->BeginFrame(Color::black());
    state.ResumeTiming();

    renderer->DrawSprite(*backdrop, kWholeCanvas);
    renderer->EndFrame();

    state.PauseTiming();
    // The workers' job for the next round starts from nothing.
    while (backdrop->pixelsAway() && mode == kAskedOfTheWorkers) {
      SDL_Delay(1);
      Sprite::KeepWithinBudget();
    }
    state.ResumeTiming();
  }
  SpritePreparer::Stop();
  backdrop.reset();
  Sprite::SetRasterScale(1);
  Sprite::ClearCache();
}
BENCHMARK(BM_FrameThatNeedsAnEvictedBackdrop)
    ->ArgName("mode")
    ->Arg(kRasterisedInTheFrame)
    ->Arg(kAskedOfTheWorkers)
    ->Arg(kBackFromTheWorkers)
    // Each round waits for a worker outside the timing: a fixed count keeps the run short.
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);

void BM_BudgetAfterAFrame(benchmark::State& state) {
  RasterBudget budget(8u << 20);
  for (std::uint64_t k = 1; k <= 101; ++k) budget.Hold(k, k == 1 ? (2u << 20) : (16u << 10));
  for (auto _ : state) {
    for (std::uint64_t k = 1; k <= 101; ++k) budget.Drawn(k);
    benchmark::DoNotOptimize(budget.TakeOverBudget());
    budget.NextFrame();
  }
}
BENCHMARK(BM_BudgetAfterAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
