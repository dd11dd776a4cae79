#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Runs slow jobs (starting programs and waiting for them) one after another,
// in the order they were posted, on a thread of its own, so the game's frame
// never waits for them. Jobs must not log: the log belongs to the game's
// thread, so a job adds lines to the notes it is handed, and the game's
// thread takes and logs them.
// Without threads on the platform every job runs at once where it is posted.
class LaunchQueue {
 public:
  using Job = std::function<void(std::vector<std::string>& notes)>;

  static constexpr std::chrono::milliseconds kClosingWait{3000};

  explicit LaunchQueue(std::chrono::milliseconds closingWait = kClosingWait);
  // Waits for what was posted, up to the closing wait; a job still stuck
  // after that is left to finish (or not) on its own without holding the
  // game up, and the jobs behind it are dropped.
  ~LaunchQueue();
  LaunchQueue(const LaunchQueue&) = delete;
  LaunchQueue& operator=(const LaunchQueue&) = delete;

  // Returns at once; the job runs after every job posted before it.
  void Post(Job job);
  // Blocks until every job posted so far has run, or until the limit has
  // passed; whether they all ran.
  bool Drain(std::chrono::milliseconds limit);
  // Jobs posted and not yet finished.
  std::size_t pending() const;

  // The lines the finished jobs left for the log, oldest first; forgets them.
  std::vector<std::string> TakeNotes();

 private:
  struct Shared;
  static void Work(const std::shared_ptr<Shared>& shared);

  // Shared with the thread, which may outlive the queue when a job hangs.
  std::shared_ptr<Shared> shared_;
  std::chrono::milliseconds closingWait_;
  bool threaded_ = false;
};

}  // namespace engine
