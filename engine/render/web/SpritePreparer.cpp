#include "engine/render/SpritePreparer.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/PixelOps.h"
#include "engine/render/Sprite.h"

namespace engine {

// A page has no threads, but it has workers: the pictures are drawn by the
// rasterising worker (raster.js, tools/web/RasterWorker.cpp) in a few Web
// Workers, each given one picture at a time, and their answers come in
// between the game's frames. A sprite that needs its pixels before a worker
// has answered draws them itself, as the desktop does for a picture nobody
// started; one whose worker is under way cannot be waited for in a page (the
// answer comes only after the frame), so it draws them too, and the worker's
// answer is dropped.
namespace {

constexpr int kMaxWorkers = 3;

struct Job {
  std::uint64_t id;
  std::string file;
  int width, height;
};

struct Workers {
  double started = 0;  // ms, emscripten_get_now()
  std::vector<worker_handle> handles;
  std::vector<std::uint64_t> working;  // per worker: the sprite under way, 0 when idle
  std::deque<Job> queue;
  std::unordered_map<std::uint64_t, SpritePreparer::Prepared> done;
  std::unordered_set<std::uint64_t> forgotten;
};

Workers*& Current() {
  static Workers* workers = nullptr;
  return workers;
}

EM_JS(int, mk_logical_cores, (), { return navigator.hardwareConcurrency || 2; });

bool UnderWay(const Workers& w, std::uint64_t id) {
  return std::find(w.working.begin(), w.working.end(), id) != w.working.end();
}

bool Queued(const Workers& w, std::uint64_t id) {
  return std::any_of(w.queue.begin(), w.queue.end(), [&](const Job& j) { return j.id == id; });
}

void Dispatch();

// A worker's answer: width, height, flags and the pixels (tools/web/RasterWorker.cpp).
void Answered(char* data, int size, void* arg) {
  Workers* w = Current();
  if (!w) return;
  const auto index = static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(arg));
  if (index >= w->working.size()) return;
  const std::uint64_t id = w->working[index];
  w->working[index] = 0;
  SpritePreparer::Prepared result;
  std::int32_t header[3] = {0, 0, 0};
  if (data && size >= static_cast<int>(sizeof header)) std::memcpy(header, data, sizeof header);
  const std::size_t row = static_cast<std::size_t>(std::max(header[0], 0)) * 4;
  if ((header[2] & 1) && header[0] > 0 && header[1] > 0 &&
      static_cast<std::size_t>(size) >= sizeof header + row * static_cast<std::size_t>(header[1])) {
    result.pixels = PixelOps::NewArgb(header[0], header[1]);
    if (result.pixels) {
      for (int y = 0; y < header[1]; ++y) {
        std::memcpy(static_cast<char*>(result.pixels->pixels) + result.pixels->pitch * y,
                    data + sizeof header + row * y, row);
      }
      result.opaque = (header[2] & 2) != 0;
      result.solidWhite = (header[2] & 4) != 0;
    }
  }
  if (id == 0 || w->forgotten.erase(id) > 0) {
    if (result.pixels) SDL_FreeSurface(result.pixels);
  } else {
    w->done[id] = result;  // no pixels: it failed, and the sprite draws as nothing
  }
  Dispatch();
}

// Each idle worker takes the next picture: its size and the file's bytes.
void Dispatch() {
  Workers* w = Current();
  if (!w) return;
  for (std::size_t i = 0; i < w->handles.size() && !w->queue.empty(); ++i) {
    if (w->working[i] != 0) continue;
    Job job = std::move(w->queue.front());
    w->queue.pop_front();
    std::ifstream in(job.file, std::ios::binary);
    std::vector<char> message(8);
    const std::int32_t size[2] = {job.width, job.height};
    std::memcpy(message.data(), size, sizeof size);
    message.insert(message.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
      w->done[job.id] = {};
      continue;
    }
    w->working[i] = job.id;
    emscripten_call_worker(w->handles[i], "mk_raster", message.data(), static_cast<int>(message.size()), Answered,
                           reinterpret_cast<void*>(static_cast<std::uintptr_t>(i)));
  }
}

}  // namespace

void SpritePreparer::Start() {
  if (Current()) return;
  std::vector<Sprite::PendingRaster> pending = Sprite::PendingRasters();
  std::sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) {
    return static_cast<long>(a.width) * a.height > static_cast<long>(b.width) * b.height;
  });
  auto* w = new Workers();
  w->started = emscripten_get_now();
  for (const auto& p : pending) w->queue.push_back({p.id, p.file, p.width, p.height});
  // The game's thread keeps a core of its own.
  const int count = std::clamp(mk_logical_cores() - 1, 1, kMaxWorkers);
  for (int i = 0; i < count; ++i) w->handles.push_back(emscripten_create_worker("raster.js"));
  w->working.assign(w->handles.size(), 0);
  Current() = w;
  Dispatch();
}

void SpritePreparer::Stop() {
  Workers* w = Current();
  if (!w) return;
  for (worker_handle h : w->handles) emscripten_destroy_worker(h);
  for (auto& [id, result] : w->done) {
    if (result.pixels) SDL_FreeSurface(result.pixels);
  }
  delete w;
  Current() = nullptr;
}

bool SpritePreparer::running() { return Current() != nullptr; }

bool SpritePreparer::Take(std::uint64_t spriteId, Prepared& out) {
  out = {};
  Workers* w = Current();
  if (!w) return false;
  if (auto it = w->done.find(spriteId); it != w->done.end()) {
    out = it->second;
    w->done.erase(it);
    // A failed job is tried once more by the caller.
    return out.pixels != nullptr;
  }
  if (UnderWay(*w, spriteId)) w->forgotten.insert(spriteId);
  std::erase_if(w->queue, [&](const Job& j) { return j.id == spriteId; });
  return false;
}

void SpritePreparer::Forget(std::uint64_t spriteId) {
  Workers* w = Current();
  if (!w) return;
  std::erase_if(w->queue, [&](const Job& j) { return j.id == spriteId; });
  if (auto it = w->done.find(spriteId); it != w->done.end()) {
    if (it->second.pixels) SDL_FreeSurface(it->second.pixels);
    w->done.erase(it);
  }
  if (UnderWay(*w, spriteId)) w->forgotten.insert(spriteId);
}

bool SpritePreparer::Poll(std::uint64_t spriteId, const std::string& file, int width, int height, Prepared& out) {
  out = {};
  Workers* w = Current();
  if (!w) return false;
  if (auto it = w->done.find(spriteId); it != w->done.end()) {
    out = it->second;
    w->done.erase(it);
    return true;
  }
  if (UnderWay(*w, spriteId)) return false;
  // Needed on screen now: ahead of the pictures prepared on speculation.
  auto queued = std::find_if(w->queue.begin(), w->queue.end(), [&](const Job& j) { return j.id == spriteId; });
  if (queued != w->queue.end()) {
    Job job = std::move(*queued);
    w->queue.erase(queued);
    w->queue.push_front(std::move(job));
    return false;
  }
  w->queue.push_front({spriteId, file, width, height});
  Dispatch();
  return false;
}

void SpritePreparer::Queue(std::uint64_t spriteId, const std::string& file, int width, int height) {
  Workers* w = Current();
  if (!w) return;
  if (w->done.contains(spriteId) || UnderWay(*w, spriteId) || Queued(*w, spriteId)) return;
  w->queue.push_back({spriteId, file, width, height});
  Dispatch();
}

std::vector<SpritePreparer::Finished> SpritePreparer::TakeFinished() {
  std::vector<Finished> out;
  Workers* w = Current();
  if (!w) return out;
  out.reserve(w->done.size());
  // Jobs of other kinds (kOtherJob) wait for whoever asked for them.
  for (auto it = w->done.begin(); it != w->done.end();) {
    if (it->first & kOtherJob) {
      ++it;
      continue;
    }
    out.push_back({it->first, it->second});
    it = w->done.erase(it);
  }
  return out;
}

bool SpritePreparer::Settled() {
  Workers* w = Current();
  return !w || pending() == 0 || emscripten_get_now() - w->started >= kSettleSeconds * 1000;
}

int SpritePreparer::pending() {
  Workers* w = Current();
  if (!w) return 0;
  const auto busy = std::count_if(w->working.begin(), w->working.end(), [](std::uint64_t id) { return id != 0; });
  return static_cast<int>(w->queue.size() + static_cast<std::size_t>(busy));
}

}  // namespace engine
