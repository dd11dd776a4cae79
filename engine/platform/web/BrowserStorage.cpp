/*
 * Copies the save folder into the browser's storage. SyncIfChanged compares the size and time of
 * the database and its journal with the last look and calls Sync when either differs. Requests
 * made during a running copy collapse into one flag, so three of them start a single further copy.
 */
#include "engine/platform/web/BrowserStorage.h"

#include <emscripten.h>

#include <cstdint>
#include <system_error>

#include "engine/platform/RunInfo.h"

namespace engine {

namespace {
EM_JS(void, mk_sync_storage, (), {
  if (Module.mkSyncing) {
    Module.mkSyncAgain = true;
    return;
  }
  Module.mkSyncing = true;
  const started = performance.now();
  FS.syncfs(false, function(error) {
    // Cleared before the repeat below, which would otherwise find a copy running and just set the
    // flag again.
    Module.mkSyncing = false;
    Module.mkSyncCount = (Module.mkSyncCount || 0) + 1;
    Module.mkLastSyncMs = performance.now() - started;
    if (error) console.error("Mergekeep: the progress could not be written to the browser's storage: " + error);
    if (Module.mkSyncAgain) {
      Module.mkSyncAgain = false;
      _mk_storage_sync_again();
    }
  });
});

// What the store's files looked like at the last look.
struct Seen {
  std::uintmax_t size = 0;
  std::filesystem::file_time_type time{};
};
Seen seen[2];

bool Changed(const std::filesystem::path& file, Seen& last) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  // A missing file counts as unchanged, and the last look is kept.
  if (ec) return false;
  const auto time = std::filesystem::last_write_time(file, ec);
  if (ec || (size == last.size && time == last.time)) return false;
  last = {size, time};
  return true;
}
}  // namespace

void BrowserStorage::Sync() { mk_sync_storage(); }

void BrowserStorage::SyncIfChanged() {
  if (RunInfo::saveFolder.empty()) return;
  // Both files are checked before the test below; a short-circuit would leave the journal's last
  // look stale and cause another copy next frame.
  const bool store = Changed(RunInfo::saveFolder / "prefs.sqlite3", seen[0]);
  const bool journal = Changed(RunInfo::saveFolder / "prefs.sqlite3-journal", seen[1]);
  if (store || journal) Sync();
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void mk_storage_sync_again() { engine::BrowserStorage::Sync(); }
