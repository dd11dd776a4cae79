#include "engine/platform/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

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

// A stable name for a folder (FNV-1a of its real path): two games that reach
// one folder by different paths meet at one lock.
std::string FolderKey(const fs::path& folder) {
  std::error_code ec;
  fs::path real = fs::canonical(folder, ec);
  if (ec) real = fs::absolute(folder, ec);
  std::uint64_t hash = 1469598103934665603ull;
  for (const unsigned char c : real.string()) hash = (hash ^ c) * 1099511628211ull;
  static const char* const kHex = "0123456789abcdef";
  std::string key;
  for (int shift = 60; shift >= 0; shift -= 4) key += kHex[(hash >> shift) & 0xF];
  return key;
}

void NoteHolder(int fd) {
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Should the note fail, the lock still holds; only the holder's name is missing.
  [[maybe_unused]] const bool noted =
      ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
}

std::string InUse(const fs::path& folder, const std::string& holder) {
  return "the save folder " + folder.string() + " is in use by another running game" +
         (holder.empty() ? std::string() : " (process " + holder + ")") + "; quit it first, or pass another --save-dir";
}

// A lock file opened without following a link; -1 with errno set otherwise
// (ELOOP for a link, EINVAL for what is not a plain file).
int OpenLockFile(const fs::path& file, int access) {
  const int fd = ::open(file.c_str(), access | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

}  // namespace

SaveFolderLock::~SaveFolderLock() { Release(); }

fs::path SaveFolderLock::RuntimeLockFile(const fs::path& folder) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || runtime[0] != '/') return {};
  std::error_code ec;
  if (!fs::is_directory(runtime, ec)) return {};
  return fs::path(runtime) / ("mergekeep-" + FolderKey(folder) + ".lock");
}

bool SaveFolderLock::Acquire(const fs::path& folder, std::string& error) {
  Release();
  // The user's runtime folder can always take a lock, also for a save folder
  // that cannot (read-only): two games never write one store.
  if (const fs::path runtime = RuntimeLockFile(folder); !runtime.empty()) {
    const int fd = OpenLockFile(runtime, O_RDWR | O_CREAT);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int why = errno;
      const std::string holder = ReadHolder(fd);
      ::close(fd);
      error = why == EWOULDBLOCK ? InUse(folder, holder)
                                 : "cannot lock the save folder " + folder.string() + ": " + std::strerror(why);
      return false;
    }
    if (fd >= 0) {
      NoteHolder(fd);
      runtimeFd_ = fd;
    }
  }

  const fs::path file = folder / kLockName;
  int fd = OpenLockFile(file, O_RDWR | O_CREAT);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    // A folder the game cannot write to: a lock file left there still counts,
    // and without one the runtime lock above keeps a second game out.
    fd = OpenLockFile(file, O_RDONLY);
    if (fd < 0 && errno == ENOENT) return true;
  }
  if (fd < 0) {
    if (errno == ELOOP) {
      error = file.string() + " is a symbolic link; the game does not follow links in its save folder: remove it";
    } else if (errno == EINVAL) {
      error = file.string() + " is not a plain file: remove it";
    } else {
      error = "cannot lock the save folder " + folder.string() + ": " + std::strerror(errno);
    }
    Release();
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    const std::string holder = ReadHolder(fd);
    ::close(fd);
    error = why == EWOULDBLOCK ? InUse(folder, holder)
                               : "cannot lock the save folder " + folder.string() + ": " + std::strerror(why);
    Release();
    return false;
  }
  NoteHolder(fd);
  fd_ = fd;
  return true;
}

void SaveFolderLock::Release() {
  for (int* fd : {&fd_, &runtimeFd_}) {
    if (*fd < 0) continue;
    ::flock(*fd, LOCK_UN);
    ::close(*fd);
    *fd = -1;
  }
}

}  // namespace engine
