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
  // The resources of an installed game for the binary at exe: Resources/
  // beside it, else share/mergekeep/Resources beside its bin/ folder; nothing
  // when neither exists (a build tree reads the source tree's instead).
  static std::optional<std::filesystem::path> InstalledResources(const std::filesystem::path& exe);
  // Points the resources at the running binary's installed ones, when it has
  // them, and searches nothing of the build tree it was made in.
  static void UseInstalledResources();
};

}  // namespace app
