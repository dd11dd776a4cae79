/*
 * Hands jobs from the posting thread to one detached worker through mutex-guarded state that both
 * sides hold by shared_ptr. Post counts a job in and wakes the worker, which runs it unlocked,
 * then stores its notes and counts it finished; Drain waits on those two counters. Without
 * threads, Post runs the job itself and both counters stay at zero.
 */
#include "engine/platform/LaunchQueue.h"

#include <exception>
#include <thread>

#include "engine/platform/PlatformThreads.h"

namespace engine {

struct LaunchQueue::Shared {
  mutable std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable done;
  std::deque<Job> jobs;
  std::uint64_t posted = 0;
  std::uint64_t finished = 0;
  bool stopping = false;
  std::vector<std::string> notes;
};

LaunchQueue::LaunchQueue(std::chrono::milliseconds closingWait)
    : shared_(std::make_shared<Shared>()), closingWait_(closingWait), threaded_(PlatformThreads::Available()) {
  // The thread captures the shared state and not this, so it can go on after the queue is
  // destroyed.
  if (threaded_) std::thread([shared = shared_] { Work(shared); }).detach();
}

LaunchQueue::~LaunchQueue() {
  if (!threaded_) return;
  Drain(closingWait_);
  std::unique_lock lock(shared_->mutex);
  shared_->stopping = true;
  // Jobs that did not get to run are dropped; one that is running finishes
  // on its own, and the thread ends after it.
  shared_->jobs.clear();
  lock.unlock();
  shared_->wake.notify_all();
}

void LaunchQueue::Post(Job job) {
  if (!threaded_) {
    std::vector<std::string> notes;
    job(notes);
    std::lock_guard lock(shared_->mutex);
    for (std::string& n : notes) shared_->notes.push_back(std::move(n));
    return;
  }
  {
    std::lock_guard lock(shared_->mutex);
    shared_->jobs.push_back(std::move(job));
    ++shared_->posted;
  }
  shared_->wake.notify_one();
}

bool LaunchQueue::Drain(std::chrono::milliseconds limit) {
  std::unique_lock lock(shared_->mutex);
  // Fixed at entry, so jobs posted during the wait do not prolong it: with 5 posted and 3
  // finished, two more end it.
  const std::uint64_t target = shared_->posted;
  return shared_->done.wait_for(lock, limit, [&] { return shared_->finished >= target; });
}

std::size_t LaunchQueue::pending() const {
  std::lock_guard lock(shared_->mutex);
  return static_cast<std::size_t>(shared_->posted - shared_->finished);
}

std::vector<std::string> LaunchQueue::TakeNotes() {
  std::lock_guard lock(shared_->mutex);
  std::vector<std::string> notes;
  notes.swap(shared_->notes);
  return notes;
}

void LaunchQueue::Work(const std::shared_ptr<Shared>& shared) {
  std::unique_lock lock(shared->mutex);
  for (;;) {
    shared->wake.wait(lock, [&] { return shared->stopping || !shared->jobs.empty(); });
    if (shared->stopping) return;
    Job job = std::move(shared->jobs.front());
    shared->jobs.pop_front();
    // Released while the job runs, so Post, pending and TakeNotes do not wait for a slow job.
    lock.unlock();
    std::vector<std::string> notes;
    try {
      job(notes);
    } catch (const std::exception& e) {
      notes.push_back(std::string("a background launch failed: ") + e.what());
    }
    lock.lock();
    // Notes are stored before the count rises, under the same lock, so after a successful Drain
    // they are there for TakeNotes.
    for (std::string& n : notes) shared->notes.push_back(std::move(n));
    ++shared->finished;
    shared->done.notify_all();
  }
}

}  // namespace engine
