#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/ProgramRunner.h"

// Records the programs it is asked to start instead of starting them. While
// held, every start waits (a minute at most, so a fault fails a test rather
// than hanging it) until Release.
class FakeProgramRunner : public engine::ProgramRunner {
 public:
  int Run(const std::vector<std::string>& argv) override { return Record(argv, runExitCode); }
  pid_t SpawnDetached(const std::vector<std::string>& argv) override { return Record(argv, spawnPid); }

  void Hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
  }
  void Release() {
    {
      std::lock_guard lock(mutex_);
      held_ = false;
    }
    released_.notify_all();
  }
  std::vector<std::vector<std::string>> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  void Forget() {
    std::lock_guard lock(mutex_);
    calls_.clear();
  }

  // What Run and SpawnDetached answer (read on the queue's thread, so set them before use).
  int runExitCode = 0;
  pid_t spawnPid = -1;

 private:
  int Record(const std::vector<std::string>& argv, int answer) {
    std::unique_lock lock(mutex_);
    released_.wait_for(lock, std::chrono::minutes(1), [&] { return !held_; });
    calls_.push_back(argv);
    return answer;
  }

  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool held_ = false;
  std::vector<std::vector<std::string>> calls_;
};
