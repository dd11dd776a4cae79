#pragma once

#include <filesystem>

namespace engine {

// The save folder of the browser build lives in the module's file system,
// mounted from the browser's IndexedDB by the page before the game starts.
// Writes land in memory; Sync copies what changed into IndexedDB (the
// browser does it in the background, one copy at a time; a request made
// while one runs starts another after it).
class BrowserStorage {
 public:
  static void Sync();
  // Syncs when the store's file changed since the last look (once a frame).
  static void SyncIfChanged();
};

}  // namespace engine
