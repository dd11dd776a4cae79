#include "engine/platform/StoredSettingsFlusher.h"

#include <sqlite3.h>

namespace engine {

StoredSettingsFlusher::StoredSettingsFlusher(const std::filesystem::path& file)
    : file_(file), thread_([this] { Run(); }) {}

StoredSettingsFlusher::~StoredSettingsFlusher() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void StoredSettingsFlusher::Request() {
  {
    std::lock_guard lock(mutex_);
    ++requested_;
  }
  wake_.notify_one();
}

void StoredSettingsFlusher::Wait() {
  std::unique_lock lock(mutex_);
  const std::uint64_t target = requested_;
  done_.wait(lock, [&] { return finished_ >= target; });
}

std::string StoredSettingsFlusher::TakeError() {
  std::lock_guard lock(mutex_);
  std::string error;
  error.swap(error_);
  return error;
}

void StoredSettingsFlusher::Run() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    db = nullptr;
  } else {
    // The game's own connection keeps writing meanwhile; a flush that finds it
    // busy waits a little rather than giving up.
    sqlite3_busy_timeout(db, 1000);
    // Closing this connection must never fold the log in on its own.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  }
  auto checkpoint = [&](std::string& error) {
    // A connection only knows the file is in write-ahead mode once it has read it.
    int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) error = sqlite3_errmsg(db);
  };
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || finished_ < requested_; });
    if (finished_ < requested_) {
      const std::uint64_t target = requested_;
      lock.unlock();
      std::string error = db ? "" : "cannot open a second connection";
      if (db) checkpoint(error);
      lock.lock();
      if (!error.empty()) error_ = std::move(error);
      finished_ = target;
      done_.notify_all();
      continue;
    }
    if (stopping_) break;
  }
  lock.unlock();
  if (db) sqlite3_close_v2(db);
}

}  // namespace engine
