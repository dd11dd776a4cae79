#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/StoredSettingsFile.h"
#include "engine/platform/StoredValue.h"

namespace engine {

// Commits an action's writes to the store's file on a thread of its own, so
// the frame that closes an action (a won battle writes a few dozen entries)
// never waits for SQLite or the disk. One commit is under way at a time and
// commits land in the order they were given: a kill loses at most the action
// whose commit is under way, and no later action lands before an earlier one.
// The store hands a commit over only while none is under way (it waits for
// the one before otherwise) and collects how it went on its own thread; while
// a commit is under way only this thread uses the file's connection.
class StoredSettingsWriter {
 public:
  // The test hooks of the store's commits (from the environment at Open):
  // after each commit, a line describing the store is appended to tracePath,
  // and the process is killed after commit number killAfter (0: never).
  struct Hooks {
    std::string tracePath;
    long killAfter = 0;
    long commits = 0;
    std::thread::id lastThread;  // the thread that made the last commit
    // Called by whichever thread committed, right after the commit.
    void Committed(const std::string& trace);
  };
  struct Commit {
    std::vector<StoredWrite> writes;
    std::string trace;  // the store as this commit leaves it (only with a trace path)
    bool flushAfter = false;  // the game's flush was asked for once these writes are in
  };
  struct Outcome {
    StoredSettingsFile::WriteResult result = StoredSettingsFile::WriteResult::Written;
    std::string error;
    // What did not reach the file (a lock or a failure), to be tried again.
    std::vector<StoredWrite> unwritten;
    bool flushAfter = false;
  };

  // hooks stays the caller's and is used only by this thread while a commit is under way.
  StoredSettingsWriter(StoredSettingsFile& file, Hooks& hooks);
  ~StoredSettingsWriter();  // lets the commit under way finish
  StoredSettingsWriter(const StoredSettingsWriter&) = delete;
  StoredSettingsWriter& operator=(const StoredSettingsWriter&) = delete;

  // Starts committing writes; returns at once. Only when !busy().
  void Submit(Commit commit);
  // A commit was handed over and its outcome not collected yet.
  bool busy() const;
  // How many writes the commit under way (or uncollected) holds.
  std::size_t inFlight() const;
  // Blocks until the commit under way has finished.
  void Wait();
  // The finished commit's outcome, collected once; nothing while one is under way or none was given.
  std::optional<Outcome> Take();

 private:
  void Run();

  StoredSettingsFile& file_;
  Hooks& hooks_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::optional<Commit> commit_;    // handed over, not yet written
  std::optional<Outcome> outcome_;  // written, not yet collected
  std::size_t inFlight_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
