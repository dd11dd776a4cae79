#pragma once

#include <filesystem>

namespace engine {

// What the app tells the game about the run it is part of: a window on a
// desktop or a headless run, the save folder (empty outside the app: unit
// tests), and the binary itself (for helpers it starts later). Set once at launch.
struct RunInfo {
  static inline bool windowed = false;
  static inline std::filesystem::path saveFolder;
  static inline std::filesystem::path binary;
};

}  // namespace engine
