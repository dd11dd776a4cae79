#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/StoredSettingsFile.h"
#include "engine/platform/StoredSettingsWriter.h"
#include "engine/platform/StoredValue.h"

namespace engine {

// The game's persistent store of named entries, each one 32-bit integer, one
// float or one text, kept in the SQLite file prefs.sqlite3 of the save folder.
//
// Reads come from a copy in memory, loaded by Open(). Every write updates that
// copy and reaches the file in the commit of the action it belongs to: once a
// file is open, each outermost ActionScope (a frame, a tap between frames, the
// pause and quit notices) is one transaction, so a kill leaves a player's
// action whole or not at all. An action's commit is written by a thread of
// its own (StoredSettingsWriter), one at a time and in order, so no frame
// waits for SQLite: a kill loses at most the action whose commit is under
// way, Close waits for it, and an action that ends while the one before is
// still being written waits for that one first. A Batch groups writes the
// same way where no action runs (start-up, tools). Outside both, a write is
// committed at once.
// Save() additionally makes the file durable against power loss, on a thread
// of its own so no frame waits for the disk.
// A name holds one kind of value: reading it as another kind gives the
// caller's default, with no conversion.
//
// While another program holds the file's write lock, writes are kept in
// memory and written as soon as it is free (Pump, once a frame; Close at the
// latest): no write ever waits for the lock on the game's thread.
//
// When no file is open (before Open, after Close) the store works in memory
// only: tests and tools use it that way. When the file cannot take writes
// (read-only, an unusable save folder, a lock at start-up) its entries are
// still read when possible, problem() says why nothing can be saved, and the
// session's writes stay in memory. A damaged file is never deleted: its
// readable entries are copied into a new store and it is moved aside as
// prefs.sqlite3.broken-<unix time> (with its -wal and -shm files).
class StoredSettings {
 public:
  StoredSettings();
  ~StoredSettings();
  StoredSettings(const StoredSettings&) = delete;
  StoredSettings& operator=(const StoredSettings&) = delete;

  // The store the game reads and writes: the one the app opened at start-up,
  // or the one a test put in place. Starts as an in-memory store.
  static StoredSettings& instance();
  // Makes store the instance; nullptr goes back to the built-in one.
  static void SetInstance(StoredSettings* store);

  // Opens (creating when needed) prefs.sqlite3 in folder and loads its
  // entries, replacing whatever was in memory. False when this session's
  // writes cannot reach the file (then problem() says why).
  bool Open(const std::filesystem::path& folder);
  // Starts a session in memory, with nothing read, for a save folder that
  // cannot be used at all (another game holds it, it cannot be read): why is
  // the problem() the player is told.
  void OpenWithoutFile(const std::filesystem::path& folder, std::string why);
  // Writes what a lock held back (waiting a little for it) and closes the
  // file; the entries stay readable, later writes stay in memory.
  void Close();
  // True while writes reach a file.
  bool isOpen() const;
  // True while writes are kept for the file: it is open, or it was locked by
  // another program at the start and is taken once the lock goes.
  bool takesWrites() const;
  // The database file of the last Open (empty before).
  const std::filesystem::path& file() const { return path_; }

  // Why progress cannot be saved, naming the file or folder ("/x/prefs.sqlite3
  // is read-only"); empty while it can.
  const std::string& problem() const { return problem_; }
  // What the player should be told at start-up although progress is saved
  // (a damaged store replaced by its readable entries); empty otherwise.
  const std::string& notice() const { return notice_; }
  // The line the player sees when progress cannot be saved; empty while it can.
  std::string ProblemNotice() const;

  void SetInt(std::string_view name, std::int32_t value);
  std::int32_t GetInt(std::string_view name, std::int32_t defaultValue = 0) const;
  // NaN is refused with an error (SQLite cannot keep it); infinities are kept.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name, float defaultValue = 0.0f) const;
  void SetString(std::string_view name, std::string value);
  std::string GetString(std::string_view name, std::string defaultValue = "") const;

  bool HasKey(std::string_view name) const;
  void DeleteKey(std::string_view name);
  void DeleteAll();
  // The game's flush, called after progress that must not be lost even to a
  // power cut: the committed writes are folded into the database file and
  // synced by the flusher thread; this returns at once.
  void Save();
  // Blocks until the flushes asked for so far are on disk (tests, tools).
  void WaitForFlush();
  // How many writes and deletions this store was asked for so far (in memory
  // or not): a read-only view can be checked to have made none.
  std::uint64_t changeRequests() const { return changeRequests_; }

  // Collects how the last action's commit went, and tries again to write
  // what a lock or a failing disk held back; cheap when nothing waits. The
  // runners call it once a frame.
  void Pump();
  // The thread that made the last commit to the file (tests).
  std::thread::id lastCommitThread() const { return hooks_.lastThread; }
  // Writes kept in memory that have not reached the file yet (also those
  // being written now).
  std::size_t pendingWrites() const;

  // Every entry, for tools and tests that compare whole stores.
  const StoredEntries& entries() const { return entries_; }
  // One line that lists entries by name with their kinds and values.
  static std::string Describe(const StoredEntries& entries);

  // Every write between its construction and destruction reaches the file in
  // one commit: a crash leaves all of them or none. Batches nest, also inside
  // an action; the outermost one commits.
  class Batch {
   public:
    explicit Batch(StoredSettings& store = StoredSettings::instance());
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    StoredSettings& store_;
  };

 private:
  // The action scope's hooks: an action is the outermost batch of the store
  // that is the instance when it opens.
  // Closes and forgets everything of the last session (Open's first step).
  void Restart();
  static void ActionOpened();
  static void ActionClosed();
  void BeginBatch();
  // onWriter: an action's commit, which the writer thread makes.
  void EndBatch(bool onWriter = false);
  void Apply(StoredWrite write);
  void WritePending(int waitMs, bool onWriter = false);
  // What follows a commit's result, on whichever thread it was made: the
  // problem and retry state, and the flush asked for with it.
  void Handle(StoredSettingsFile::WriteResult result, const std::string& error, bool flushAfter);
  // Takes the writer's finished commit, putting back what it could not
  // write; false when that commit failed.
  bool Collect();
  bool writerBusy() const { return writer_ && writer_->busy(); }

  StoredEntries entries_;
  std::filesystem::path path_;
  std::unique_ptr<StoredSettingsFile> file_;
  bool writable_ = false;
  std::string problem_;
  std::string notice_;
  int batchDepth_ = 0;
  std::vector<StoredWrite> batch_;
  // Committed in memory, not yet in the file, oldest first.
  std::vector<StoredWrite> pending_;
  bool flushWanted_ = false;
  std::uint64_t changeRequests_ = 0;
  bool lockedOut_ = false;
  // The file was locked at Open: writes wait in pending_ until Reopen succeeds.
  bool heldFromStart_ = false;
  int busyAttempts_ = 0;  // in a row, while a lock holds writes back
  int retryCountdown_ = 0;
  // Test hooks read from the environment at Open: a trace of the store after
  // each commit, and a kill of the process after a given commit.
  StoredSettingsWriter::Hooks hooks_;
  // Made at the first action's commit; gone once the file closes.
  std::unique_ptr<StoredSettingsWriter> writer_;
};

}  // namespace engine
