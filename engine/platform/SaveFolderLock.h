#pragma once

#include <filesystem>
#include <string>

namespace engine {

// One game per save folder: holds an exclusive lock on the folder's
// "mergekeep.lock" (with the holder's process id in it) for as long as it
// lives, and one on a file named after the folder's real path in the user's
// runtime folder ($XDG_RUNTIME_DIR), which can be made also where the save
// folder is read-only. The system drops the locks when the process ends,
// however it ends, so a crashed game never blocks the next start. A lock file
// that is a link is refused, never followed.
class SaveFolderLock {
 public:
  SaveFolderLock() = default;
  ~SaveFolderLock();
  SaveFolderLock(const SaveFolderLock&) = delete;
  SaveFolderLock& operator=(const SaveFolderLock&) = delete;

  // False when another process holds the folder (or the lock file cannot be
  // made); error then names the folder and, when known, that process.
  bool Acquire(const std::filesystem::path& folder, std::string& error);
  void Release();
  bool held() const { return fd_ >= 0 || runtimeFd_ >= 0; }
  // Where the runtime lock of folder lives; empty without a runtime folder.
  static std::filesystem::path RuntimeLockFile(const std::filesystem::path& folder);

 private:
  int fd_ = -1;
  int runtimeFd_ = -1;
};

}  // namespace engine
