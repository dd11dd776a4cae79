#include "engine/platform/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

constexpr const char* kLockName = "mergekeep.lock";

// The process id the holder wrote, or empty.
std::string ReadHolder(int fd) {
  char buffer[32] = {};
  const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
  std::string text = n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text.find_first_not_of("0123456789") == std::string::npos ? text : std::string();
}

}  // namespace

SaveFolderLock::~SaveFolderLock() { Release(); }

bool SaveFolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
  Release();
  const std::filesystem::path file = folder / kLockName;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    // A folder the game cannot write to: a lock file left there still counts,
    // and without one no second game can write there either.
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) return true;
  }
  if (fd < 0) {
    error = "cannot lock the save folder " + folder.string() + ": " + std::strerror(errno);
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    const std::string holder = ReadHolder(fd);
    ::close(fd);
    if (why == EWOULDBLOCK) {
      error = "the save folder " + folder.string() + " is in use by another running game" +
              (holder.empty() ? std::string() : " (process " + holder + ")") +
              "; quit it first, or pass another --save-dir";
    } else {
      error = "cannot lock the save folder " + folder.string() + ": " + std::strerror(why);
    }
    return false;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Should the note fail, the lock still holds; only the holder's name is missing.
  [[maybe_unused]] const bool noted =
      ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
  fd_ = fd;
  return true;
}

void SaveFolderLock::Release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace engine
