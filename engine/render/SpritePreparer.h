#pragma once

#include <cstdint>

struct SDL_Surface;

namespace engine {

class Sprite;

// Rasterises pictures ahead of use on worker threads, so the frame that
// first shows a picture (the battlefield when a battle starts, a popup's
// backdrop) finds its pixels ready instead of drawing an SVG into memory
// while the player waits. The window starts it once the scene is built, and
// opens its window while the first pictures are drawn: every picture still
// waiting for its pixels is queued, the biggest first.
// A sprite that needs its pixels before the worker got to them takes the
// worker's result if it is done, waits for it if it is under way, and
// otherwise rasterises by itself (the job is then dropped).
class SpritePreparer {
 public:
  static void Start();
  // Stops the worker; queued jobs are dropped, finished ones freed.
  static void Stop();
  static bool running();

  // Used by Sprite: the prepared pixels for sprite id (ownership passes to
  // the caller), or null when the caller must rasterise them itself.
  static SDL_Surface* Take(std::uint64_t spriteId);
  // A sprite is gone: its job and result go too.
  static void Forget(std::uint64_t spriteId);
  // Jobs still queued or under way (tests, benchmarks).
  static int pending();
};

}  // namespace engine
