#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

// Makes the store durable against power loss away from the game's frames:
// a thread with its own connection to the file that, when asked, moves the
// committed writes from the write-ahead log into the database file and syncs
// both. Committed writes are safe from a crash of the game without it; a kill
// in the middle of a flush leaves the log to be folded in at the next start.
class StoredSettingsFlusher {
 public:
  explicit StoredSettingsFlusher(const std::filesystem::path& file);
  ~StoredSettingsFlusher();
  StoredSettingsFlusher(const StoredSettingsFlusher&) = delete;
  StoredSettingsFlusher& operator=(const StoredSettingsFlusher&) = delete;

  // Returns at once; the flush runs on the thread.
  void Request();
  // Blocks until every flush requested so far has finished.
  void Wait();
  // The error of the last flush that failed, once (the thread never logs:
  // the log belongs to the game's thread).
  std::string TakeError();

 private:
  void Run();

  std::filesystem::path file_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::uint64_t requested_ = 0;
  std::uint64_t finished_ = 0;
  bool stopping_ = false;
  std::string error_;
  std::thread thread_;
};

}  // namespace engine
