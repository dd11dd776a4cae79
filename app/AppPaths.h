#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// Where the app keeps and finds its files.
class AppPaths {
 public:
  // $XDG_DATA_HOME/mergekeep, else ~/.local/share/mergekeep; empty when
  // neither variable is set.
  static std::filesystem::path DefaultSaveFolder();
  // Creates the folder (and its parents); the message says why it failed.
  static bool EnsureFolder(const std::filesystem::path& folder, std::string& error);
  // Resources/ beside the running binary, when there is one; an installed
  // game carries it there, a build tree reads the source tree's instead.
  static std::optional<std::filesystem::path> ResourcesBesideBinary();
};

}  // namespace app
