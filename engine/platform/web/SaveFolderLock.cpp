#include "engine/platform/SaveFolderLock.h"

#include <emscripten.h>

namespace engine {

namespace {
// The page takes the browser's lock named "mergekeep-save" (Web Locks) before
// it starts the game, and holds it until the tab closes; a second tab finds it
// taken and says so instead of starting.
EM_JS(int, mk_save_lock_held, (), { return Module.mergekeepLockHeld ? 1 : 0; });
}  // namespace

SaveFolderLock::~SaveFolderLock() { Release(); }

bool SaveFolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
  if (fd_ >= 0) return true;
  if (!mk_save_lock_held()) {
    error = "the game is already open in another tab of this browser (" + folder.string() + ")";
    return false;
  }
  fd_ = 0;
  return true;
}

void SaveFolderLock::Release() { fd_ = -1; }

}  // namespace engine
