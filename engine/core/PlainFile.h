#pragma once

#include <cstdio>
#include <string>

namespace engine {

// What the game writes beside its store (the log, the progression reports) is
// opened without following a link in its place, and only when it is a plain
// file: a link in the save folder must not carry the game's lines into
// another file, nor a pipe hold the game up.
class PlainFile {
 public:
  // A stream that appends to path (or, with truncate, starts it afresh),
  // creating it when needed; nullptr with why set when path is a link, not a
  // plain file, or cannot be opened.
  static std::FILE* OpenForAppend(const std::string& path, bool truncate, std::string& why);
};

}  // namespace engine
