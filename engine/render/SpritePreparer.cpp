/*
 * Draws SVGs into pixels on a few threads and hands the results to whoever asks by id. A job moves
 * from queue to working to done, and a caller then takes the pixels and owns them. One mutex
 * guards these lists, and the drawing itself runs outside it. Take may block until a job under way
 * ends, while Poll and TakeFinished do not wait for drawing. Between Stop and the next Start there
 * is no worker state, and requests do nothing.
 */
#include "engine/render/SpritePreparer.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/platform/PlatformThreads.h"
#include "engine/render/PixelOps.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

constexpr unsigned kMaxThreads = 4;

struct Job {
  std::uint64_t id;
  std::string file;
  int width, height;
};

// The state shared by the callers and the threads. The mutex guards all of it except threads,
// which only Start and Stop touch.
struct Worker {
  std::mutex mutex;
  // Serves two kinds of waiter, idle threads and callers in Take, so it is signalled with
  // notify_all: waking just one could pick the wrong kind.
  std::condition_variable changed;
  std::deque<Job> queue;
  // Owns its surfaces until they are taken, forgotten or freed by Stop.
  std::unordered_map<std::uint64_t, SpritePreparer::Prepared> done;
  // Ids whose job was under way when Forget came; the thread frees that result instead of storing
  // it.
  std::unordered_set<std::uint64_t> forgotten;
  std::unordered_set<std::uint64_t> working;  // the sprites under way
  bool stop = false;
  std::vector<std::thread> threads;

  void Run() {
    std::unique_lock lock(mutex);
    while (true) {
      changed.wait(lock, [this] { return stop || !queue.empty(); });
      if (stop) return;
      Job job = std::move(queue.front());
      queue.pop_front();
      // Done under the same lock as the pop, so no caller can find the job in neither list and
      // start it a second time.
      working.insert(job.id);
      // Drawing is the slow part; holding the lock through it would stall callers and the other
      // threads.
      lock.unlock();
      SpritePreparer::Prepared result;
      result.pixels = Sprite::RasteriseFile(job.file, job.width, job.height);
      if (result.pixels) {
        result.opaque = PixelOps::IsOpaque(result.pixels);
        result.solidWhite = PixelOps::IsSolidWhite(result.pixels);
      }
      lock.lock();
      working.erase(job.id);
      // The erase stands first so the mark is used up even while stopping.
      if (forgotten.erase(job.id) > 0 || stop) {
        if (result.pixels) SDL_FreeSurface(result.pixels);
      } else {
        done[job.id] = result;  // no pixels: it failed, and the sprite draws as nothing
      }
      // Wakes a Take that waits for this id to leave working.
      changed.notify_all();
    }
  }
};

// Null means not running. The pointer is outside the mutex, so Start and Stop must not overlap
// with other calls.
Worker*& Current() {
  static Worker* worker = nullptr;
  return worker;
}

}  // namespace

void SpritePreparer::Start() {
  // Without threads every sprite rasterises its own pixels when first drawn.
  if (Current() || !PlatformThreads::Available()) return;
  std::vector<Sprite::PendingRaster> pending = Sprite::PendingRasters();
  std::sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) {
    return static_cast<long>(a.width) * a.height > static_cast<long>(b.width) * b.height;
  });
  auto* worker = new Worker();
  // No lock needed: the threads do not exist yet.
  for (const auto& p : pending) worker->queue.push_back({p.id, p.file, p.width, p.height});
  // A few threads: the first frame's pictures come sooner, and a battle's
  // backdrops are ready long before the player taps Battle.
  const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
  // Leaves one core for the main thread: 4 cores give 3 threads, 8 give the cap of 4. An unknown
  // count reads as 0, is raised to 2 and gives 1.
  const unsigned threads = std::min(kMaxThreads, cores - 1);
  for (unsigned i = 0; i < threads; ++i) worker->threads.emplace_back([worker] { worker->Run(); });
  Current() = worker;
}

void SpritePreparer::Stop() {
  Worker* worker = Current();
  if (!worker) return;
  {
    std::lock_guard lock(worker->mutex);
    // Set under the lock, so a thread between testing its condition and falling asleep cannot miss
    // the signal.
    worker->stop = true;
    worker->queue.clear();
  }
  worker->changed.notify_all();
  // A drawing under way is finished first, then freed by its thread. After the joins nobody else
  // uses done, so it is read without the lock.
  for (std::thread& t : worker->threads) t.join();
  for (auto& [id, result] : worker->done) {
    if (result.pixels) SDL_FreeSurface(result.pixels);
  }
  delete worker;
  Current() = nullptr;
}

bool SpritePreparer::running() { return Current() != nullptr; }

bool SpritePreparer::Take(std::uint64_t spriteId, Prepared& out) {
  out = {};
  Worker* worker = Current();
  if (!worker) return false;
  std::unique_lock lock(worker->mutex);
  // The wait releases the mutex, which lets the thread store its result. Ids that are queued or
  // unknown pass straight through.
  worker->changed.wait(lock, [&] { return !worker->working.contains(spriteId); });
  if (auto it = worker->done.find(spriteId); it != worker->done.end()) {
    out = it->second;
    worker->done.erase(it);
    // A failed job is tried once more by the caller.
    return out.pixels != nullptr;
  }
  // The caller draws it now, so the queued job would only repeat the work.
  std::erase_if(worker->queue, [&](const Job& j) { return j.id == spriteId; });
  return false;
}

void SpritePreparer::Forget(std::uint64_t spriteId) {
  Worker* worker = Current();
  if (!worker) return;
  std::lock_guard lock(worker->mutex);
  std::erase_if(worker->queue, [&](const Job& j) { return j.id == spriteId; });
  if (auto it = worker->done.find(spriteId); it != worker->done.end()) {
    if (it->second.pixels) SDL_FreeSurface(it->second.pixels);
    worker->done.erase(it);
  }
  // Marked only while under way: a mark left for an idle id would throw away the result of a later
  // job with that id.
  if (worker->working.contains(spriteId)) worker->forgotten.insert(spriteId);
}

// Unlike Take, this returns true for a failed job as well, with null pixels, so the caller must
// check them.
bool SpritePreparer::Poll(std::uint64_t spriteId, const std::string& file, int width, int height,
                          Prepared& out) {
  out = {};
  Worker* worker = Current();
  if (!worker) return false;
  std::lock_guard lock(worker->mutex);
  if (auto it = worker->done.find(spriteId); it != worker->done.end()) {
    out = it->second;
    worker->done.erase(it);
    return true;
  }
  if (worker->working.contains(spriteId)) return false;
  // Needed on screen now: ahead of the pictures prepared on speculation.
  auto queued = std::find_if(worker->queue.begin(), worker->queue.end(), [&](const Job& j) { return j.id == spriteId; });
  if (queued != worker->queue.end()) {
    // Moved forward with the size it was queued with; the width and height passed now are not
    // used. Of several ids polled in a row, the last stands first.
    if (queued != worker->queue.begin()) {
      Job job = std::move(*queued);
      worker->queue.erase(queued);
      worker->queue.push_front(std::move(job));
    }
    return false;
  }
  worker->queue.push_front({spriteId, file, width, height});
  worker->changed.notify_all();
  return false;
}

void SpritePreparer::Queue(std::uint64_t spriteId, const std::string& file, int width, int height) {
  Worker* worker = Current();
  if (!worker) return;
  std::lock_guard lock(worker->mutex);
  // One job per id: a result not yet taken counts too, or the picture would be drawn twice.
  if (worker->done.contains(spriteId) || worker->working.contains(spriteId)) return;
  if (std::any_of(worker->queue.begin(), worker->queue.end(), [&](const Job& j) { return j.id == spriteId; })) {
    return;
  }
  worker->queue.push_back({spriteId, file, width, height});
  worker->changed.notify_all();
}

std::vector<SpritePreparer::Finished> SpritePreparer::TakeFinished() {
  std::vector<Finished> out;
  Worker* worker = Current();
  if (!worker) return out;
  std::lock_guard lock(worker->mutex);
  out.reserve(worker->done.size());
  // Jobs of other kinds (kOtherJob) wait for whoever asked for them.
  for (auto it = worker->done.begin(); it != worker->done.end();) {
    // Id 7 is handed out, while 7 with the top bit set stays in done until Poll or Forget.
    if (it->first & kOtherJob) {
      ++it;
      continue;
    }
    out.push_back({it->first, it->second});
    it = worker->done.erase(it);
  }
  return out;
}

// A frame waits for the worker under way itself (Take).
bool SpritePreparer::Settled() { return true; }

// Results in done are not counted, so 0 can still leave pixels to be taken.
int SpritePreparer::pending() {
  Worker* worker = Current();
  if (!worker) return 0;
  std::lock_guard lock(worker->mutex);
  return static_cast<int>(worker->queue.size() + worker->working.size());
}

}  // namespace engine
