#pragma once

#include <filesystem>
#include <string>

namespace engine {

// One game per save folder: holds an exclusive lock on the folder's
// "mergekeep.lock" (with the holder's process id in it) for as long as it
// lives. The system drops the lock when the process ends, however it ends,
// so a crashed game never blocks the next start.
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
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine
