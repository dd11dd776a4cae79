/*
 * Opens output files for writing in steps: a guarded open, a check on the descriptor itself, then
 * a stdio stream around it.
 */
#include "engine/core/PlainFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::FILE* PlainFile::OpenForAppend(const std::string& path, bool truncate, std::string& why) {
  // Without O_NONBLOCK, opening a pipe that has no reader would block here, before fstat could
  // reject it.
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (truncate ? O_TRUNC : O_APPEND);
  const int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) {
    why = errno == ELOOP ? path + " is a symbolic link, which the game does not write through"
                         : path + ": " + std::strerror(errno);
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    why = path + " is not a plain file";
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = ::fdopen(fd, truncate ? "w" : "a");
  if (!file) {
    // Read errno before close, which may overwrite it.
    why = path + ": " + std::strerror(errno);
    ::close(fd);
  }
  return file;
}

}  // namespace engine
