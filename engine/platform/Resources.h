#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ObjectTemplate.h"

namespace engine {

// Resources by path without extension below the Resources/ folder
// ("JSON/generalData" → Resources/JSON/generalData.json). A path that would
// leave the folder (empty, absolute, "..", backslashes, NUL) is refused.
// Object templates are registered by the authored scene under their paths.
class Resources {
 public:
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& root();
  // Text resources below "JSON/" come from this folder instead (a modded copy
  // of the data files); empty turns it off.
  static void SetDataDir(std::filesystem::path dir);
  // Further folders searched after the root, in order (files the build
  // generates, such as synthesized sounds, live in one).
  static void AddFallbackRoot(std::filesystem::path dir);
  // Replaces the folders searched after the root (an installed game carries
  // the generated files inside its root and searches nothing else).
  static void SetFallbackRoots(std::vector<std::filesystem::path> dirs);
  static const std::filesystem::path& dataDir();

  // True for a path that stays inside the resources folder.
  static bool IsSafePath(std::string_view path);
  // The file for path + extension (".json", ".svg", ...), or nothing when the
  // path is refused. The file itself need not exist.
  static std::optional<std::filesystem::path> Resolve(std::string_view path, std::string_view extension);
  // The first of the extensions whose file exists.
  static std::optional<std::filesystem::path> Find(std::string_view path, const std::vector<std::string>& extensions);

  // A text resource (".json", then ".txt"); nothing when absent or refused.
  static std::optional<std::string> LoadText(std::string_view path);

  static void RegisterTemplate(ObjectTemplate tpl);
  // The template registered under path, or null (callers log their own message).
  static const ObjectTemplate* LoadTemplate(std::string_view path);
  // Paths of the templates directly or deeper below a folder, in registration order.
  static std::vector<std::string> TemplatePaths(std::string_view folder);
  static void ClearTemplates();
};

}  // namespace engine
