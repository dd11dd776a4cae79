#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Thrown for a data text that is not valid JSON and for a read that finds
// something other than what the caller expects. The message always names the
// source (the resource path) and where in it: a line and column for broken
// text, the key path ("Gameplay.PlayerTowerStats.maxHealth") for a bad read.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
