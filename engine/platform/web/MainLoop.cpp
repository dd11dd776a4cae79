#include "engine/platform/MainLoop.h"

#include <SDL.h>
#include <emscripten.h>

#include <utility>

#include "engine/platform/web/BrowserStorage.h"

namespace engine {

namespace {
struct Loop {
  std::function<bool()> step;
  std::function<int()> finish;
  std::function<bool()> ready;  // cleared once the first frame ran
};

// Each frame's time on the game's thread, for the page's benchmark
// (tools/web/bench.sh): the count, the longest, those over 16.7 ms, and the
// ten longest with their frame numbers.
EM_JS(void, mk_frame_time, (double ms), {
  const f = Module.mergekeepFrames ||
    (Module.mergekeepFrames = { count: 0, longestMs: 0, over16ms: 0, longest: [] });
  f.count++;
  if (ms > f.longestMs) f.longestMs = ms;
  if (ms > 1000 / 60) f.over16ms++;
  if (f.longest.length < 10 || ms > f.longest[f.longest.length - 1].ms) {
    f.longest.push({ frame: f.count, ms: Math.round(ms * 10) / 10 });
    f.longest.sort((a, b) => b.ms - a.ms);
    f.longest.length = Math.min(f.longest.length, 10);
  }
  if (f.count === 1) Module.mergekeepFirstFrameMs = performance.now();
});

EM_JS(void, mk_report_exit, (int code), {
  if (Module.onMergekeepExit) Module.onMergekeepExit(code);
});

void Frame(void* arg) {
  auto* loop = static_cast<Loop*>(arg);
  if (loop->ready) {
    if (!loop->ready()) return;
    loop->ready = nullptr;
  }
  const double started = emscripten_get_now();
  const bool more = loop->step();
  mk_frame_time(emscripten_get_now() - started);
  // A player's action committed during the frame goes to the browser's storage now.
  BrowserStorage::SyncIfChanged();
  if (more) return;
  emscripten_cancel_main_loop();
  const int code = loop->finish();
  BrowserStorage::Sync();
  mk_report_exit(code);
}
}  // namespace

int MainLoop::Run(std::function<bool()> step, std::function<int()> finish, std::function<bool()> ready) {
  // Lives as long as the page.
  auto* loop = new Loop{std::move(step), std::move(finish), std::move(ready)};
  // One call per animation frame; the caller's stack stays in place.
  emscripten_set_main_loop_arg(Frame, loop, 0, 1);
  return 0;
}

bool MainLoop::PacesFrames() { return true; }

// The canvas has the device's pixels, not the page's CSS pixels.
std::uint32_t MainLoop::WindowFlags() { return SDL_WINDOW_ALLOW_HIGHDPI; }

}  // namespace engine
