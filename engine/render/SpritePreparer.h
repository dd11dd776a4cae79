#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
  // A worker's pixels, measured there too (a backdrop's two megabytes are
  // not scanned on the main thread).
  struct Prepared {
    SDL_Surface* pixels = nullptr;  // null: rasterising failed
    bool opaque = false;
    bool solidWhite = false;
  };

  // Job ids with this bit set are not a sprite's: a resized copy drawn
  // straight from an SVG (ScaledSpriteCache). Poll and Forget take them as
  // they take a sprite's; TakeFinished leaves them to their Poll.
  static constexpr std::uint64_t kOtherJob = 1ull << 63;

  static void Start();
  // Stops the worker; queued jobs are dropped, finished ones freed.
  static void Stop();
  static bool running();

  // Used by Sprite: the prepared pixels for sprite id (ownership passes to
  // the caller); false when the caller must rasterise them itself.
  static bool Take(std::uint64_t spriteId, Prepared& out);
  // A sprite is gone: its job and result go too.
  static void Forget(std::uint64_t spriteId);
  // Used by Sprite for pixels it gave up and needs again, without waiting:
  // true with the pixels in out (ownership passes; null if rasterising
  // failed) once a worker has them, false while they are queued or under way
  // (a first ask queues them ahead of everything else). False too when the
  // preparer is not running.
  static bool Poll(std::uint64_t spriteId, const std::string& file, int width, int height, Prepared& out);
  // A picture first asked for while the preparer runs (a card list filled
  // in once the data is read): queued behind everything already waiting, so
  // the frame that first shows it finds it ready. Nothing when not running.
  static void Queue(std::uint64_t spriteId, const std::string& file, int width, int height);
  // Every finished result nobody took yet (ownership passes), so they can be
  // counted against the pictures' memory budget.
  struct Finished {
    std::uint64_t id;
    Prepared prepared;
  };
  static std::vector<Finished> TakeFinished();
  // Jobs still queued or under way (tests, benchmarks).
  static int pending();
  // The window may show its first frame: the pictures prepared ahead are
  // ready, or as many as kSettleSeconds after Start gave (a page's frame
  // cannot wait for its workers, so it waits before the first one). Where a
  // frame can wait for a worker it is at once.
  static constexpr double kSettleSeconds = 1.5;
  static bool Settled();
};

}  // namespace engine
