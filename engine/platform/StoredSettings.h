#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The game's persistent store of named entries, each one 32-bit integer, one
// float or one text, kept in the SQLite file prefs.sqlite3 of the save folder.
//
// Reads come from a copy in memory, loaded by Open(). Every write updates that
// copy and is committed to the file at once, so a crash of the game loses
// nothing; Save() additionally makes the file durable against power loss.
// A name holds one kind of value: reading it as another kind gives the
// caller's default, with no conversion.
//
// While no file is open (before Open, after Close or when the file could not
// be used) the store works in memory only: tests and tools use it that way.
//
// A file that is not a valid store is never deleted: it is moved aside as
// prefs.sqlite3.broken-<unix time> (with its -wal and -shm files), the error
// is logged and the game goes on with a new, empty store.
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
  // entries, replacing whatever was in memory. False when the game has to go
  // on in memory only because no file could be used (the reason is logged).
  bool Open(const std::filesystem::path& folder);
  // Closes the file; the entries stay readable, later writes stay in memory.
  void Close();
  bool isOpen() const { return db_ != nullptr; }
  // The database file of the last Open (empty before).
  const std::filesystem::path& file() const { return file_; }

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
  // The game's flush, called after progress that must not be lost: moves the
  // committed writes from the write-ahead log into the database file and syncs it.
  void Save();
  // How many writes and deletions this store was asked for so far (in memory
  // or not): a read-only view can be checked to have made none.
  std::uint64_t changeRequests() const { return changeRequests_; }

 private:
  using Value = std::variant<std::int32_t, float, std::string>;

  // Why a file could not be used, and whether moving it aside would help
  // (garbage, wrong tables) or not (locked by another process, disk trouble).
  struct Failure {
    std::string what;
    bool moveAside = false;
  };

  bool TryOpenFile(Failure& failure);
  bool PrepareSchema(Failure& failure);
  bool LoadEntries(Failure& failure);
  bool MoveAside(const Failure& failure);
  void CloseHandle();
  void Write(std::string_view name, const Value& value);
  bool Step(sqlite3_stmt* stmt, std::string_view action);

  std::map<std::string, Value, std::less<>> entries_;
  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* deleteOne_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  std::uint64_t changeRequests_ = 0;
};

}  // namespace engine
