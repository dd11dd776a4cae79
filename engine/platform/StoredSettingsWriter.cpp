/*
 * Runs commits one at a time on a worker thread. Submit leaves a commit in commit_ and wakes Run,
 * which writes it with the mutex released, then swaps it for outcome_ under the lock. Take hands
 * that outcome out once. It must be collected before the next Submit, because a later result
 * overwrites outcome_.
 */
#include "engine/platform/StoredSettingsWriter.h"

#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <utility>

namespace engine {

void StoredSettingsWriter::Hooks::Committed(const std::string& trace) {
  ++commits;
  lastThread = std::this_thread::get_id();
  if (!tracePath.empty()) std::ofstream(tracePath, std::ios::app) << trace << '\n';
  // The trace stream is a temporary closed at the end of its own statement, so its line is written
  // out before SIGKILL ends the process.
  if (killAfter > 0 && commits == killAfter) ::kill(::getpid(), SIGKILL);
}

StoredSettingsWriter::StoredSettingsWriter(StoredSettingsFile& file, Hooks& hooks)
    : file_(file), hooks_(hooks), thread_([this] { Run(); }) {}

StoredSettingsWriter::~StoredSettingsWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void StoredSettingsWriter::Submit(Commit commit) {
  {
    std::lock_guard lock(mutex_);
    // Counted before the move below empties commit.writes.
    inFlight_ = commit.writes.size();
    commit_ = std::move(commit);
  }
  wake_.notify_one();
}

bool StoredSettingsWriter::busy() const {
  std::lock_guard lock(mutex_);
  return commit_.has_value() || outcome_.has_value();
}

std::size_t StoredSettingsWriter::inFlight() const {
  std::lock_guard lock(mutex_);
  return inFlight_;
}

void StoredSettingsWriter::Wait() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return !commit_.has_value(); });
}

std::optional<StoredSettingsWriter::Outcome> StoredSettingsWriter::Take() {
  std::lock_guard lock(mutex_);
  if (commit_ || !outcome_) return std::nullopt;
  std::optional<Outcome> taken = std::move(outcome_);
  // A moved-from optional still holds a value, so without this reset busy() would stay true.
  outcome_.reset();
  inFlight_ = 0;
  return taken;
}

void StoredSettingsWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // The commit under way is written even when stopping, so quitting waits for it.
    wake_.wait(lock, [&] { return stopping_ || commit_.has_value(); });
    if (!commit_) break;
    // Only the contents are moved out: commit_ itself stays engaged during the write, which keeps
    // busy() true and Wait() blocked.
    Commit commit = std::move(*commit_);
    lock.unlock();
    Outcome outcome;
    outcome.flushAfter = commit.flushAfter;
    outcome.result = file_.Write(commit.writes, outcome.error, StoredSettingsFile::kMomentaryLockWaitMs);
    if (outcome.result == StoredSettingsFile::WriteResult::Written) {
      hooks_.Committed(commit.trace);
    } else {
      outcome.unwritten = std::move(commit.writes);
    }
    lock.lock();
    outcome_ = std::move(outcome);
    commit_.reset();
    done_.notify_all();
  }
}

}  // namespace engine
