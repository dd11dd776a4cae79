#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/StoredValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class StoredSettingsFlusher;

// The SQLite side of the stored settings: opens prefs.sqlite3, decides what
// can be done with it, and writes groups of changes in one transaction each.
//
// Only a file that SQLite reports as damaged or as no database is moved
// aside, after its readable rows have been copied into the new store. A sound
// database of some other program (without our table) is no save of ours: it
// stays where it is, untouched, and the session is not saved. Any other trouble (no
// permission, a lock held by another program, too many open files, a stray
// directory beside the file) leaves the file untouched: its entries are read
// when they can be, and the reason why progress cannot be saved is reported.
class StoredSettingsFile {
 public:
  // How long a write waits for the file's lock before it is held back for a
  // later frame. The game's own flush thread takes the lock for a moment now
  // and then (while it reads the log's header as the game writes it); a wait
  // this short rides that out, and another program's lock costs it once.
  static constexpr int kMomentaryLockWaitMs = 50;

  // Locked: another program held the file's lock at the open; its entries
  // were read, and Reopen() takes it for writing once the lock is gone.
  enum class Access { Writable, ReadOnly, Locked, None };
  struct OpenResult {
    Access access = Access::None;
    StoredEntries entries;
    // Why writes cannot reach the file, naming it; empty when they can.
    std::string problem;
    // What the player should know although progress is kept (a damaged
    // store that was replaced); empty otherwise.
    std::string notice;
  };
  enum class WriteResult { Written, Busy, Failed };

  StoredSettingsFile();
  ~StoredSettingsFile();
  StoredSettingsFile(const StoredSettingsFile&) = delete;
  StoredSettingsFile& operator=(const StoredSettingsFile&) = delete;

  OpenResult Open(const std::filesystem::path& file);
  bool isOpen() const { return db_ != nullptr; }
  // After an open that found the file Locked: opens it for writing, waiting
  // up to waitMs for the lock. False while it is still held.
  bool Reopen(int waitMs);

  // All of writes in one transaction, or none of them. Busy when another
  // program holds the write lock: nothing waits, the caller tries again later.
  // waitMs > 0 lets a last attempt wait for the lock (at quit).
  WriteResult Write(const std::vector<StoredWrite>& writes, std::string& error, int waitMs = 0);

  // Starts moving the committed writes into the database file and syncing it,
  // on the flusher's own thread; the caller never waits for the disk.
  void RequestFlush();
  // Blocks until every flush asked for so far has finished (tests, quit).
  void WaitForFlush();

  void Close();

 private:
  struct Failure {
    std::string what;
    bool damaged = false;  // garbage or damaged pages
    bool foreign = false;  // a sound database of some other program
  };

  bool TryOpen(bool writable, bool immutable, Failure& failure, StoredEntries& entries);
  bool PrepareSchema(bool writable, Failure& failure);
  bool LoadEntries(Failure& failure, StoredEntries& entries);
  bool ProbeWrite(Failure& failure);
  std::string MoveAside(const Failure& failure, std::size_t& kept, StoredEntries& salvaged);
  std::string WhyNotWritable(const Failure& failure) const;
  void CloseHandle();
  int Exec(sqlite3_stmt* stmt);

  std::filesystem::path file_;
  int openWaitMs_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* deleteOne_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  std::unique_ptr<StoredSettingsFlusher> flusher_;
};

}  // namespace engine
