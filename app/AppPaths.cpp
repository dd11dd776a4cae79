/*
 * Finds the folder for the player's files and the folder the game's resources are read from. The
 * save folder comes from the environment and is then created; the resources are looked for
 * relative to the running binary. Failures come back as an empty result or a message, and a failed
 * search leaves the resource roots as they were.
 */
#include "app/AppPaths.h"

#include <cstdlib>
#include <system_error>

#include "engine/platform/Resources.h"

namespace app {

namespace fs = std::filesystem;

fs::path AppPaths::DefaultSaveFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The XDG rules ignore a relative value.
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "mergekeep";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / "mergekeep";
  // EnsureFolder turns this empty path into the message that names the variables to set.
  return {};
}

bool AppPaths::EnsureFolder(const fs::path& folder, std::string& error) {
  if (folder.empty()) {
    error = "no save folder: set HOME or XDG_DATA_HOME, or pass --save-dir";
    return false;
  }
  std::error_code ec;
  // A folder that already exists is no error here, so later starts pass as well.
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder)) {
    error = "cannot create the save folder " + folder.string() + (ec ? ": " + ec.message() : ": not a directory");
    return false;
  }
  return true;
}

std::optional<fs::path> AppPaths::InstalledResources(const fs::path& exe) {
  if (exe.empty()) return std::nullopt;
  std::error_code ec;
  const fs::path bin = exe.parent_path();
  // For /opt/game/bin/mergekeep this tries /opt/game/bin/Resources, then
  // /opt/game/share/mergekeep/Resources.
  for (const fs::path& candidate : {bin / "Resources", bin.parent_path() / "share" / "mergekeep" / "Resources"}) {
    if (fs::is_directory(candidate, ec)) return candidate.lexically_normal();
  }
  return std::nullopt;
}

void AppPaths::UseInstalledResources() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return;
  if (auto installed = InstalledResources(exe)) {
    engine::Resources::SetRoot(*installed);
    engine::Resources::SetFallbackRoots({});
  }
}

}  // namespace app
