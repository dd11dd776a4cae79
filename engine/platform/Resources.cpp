/*
 * Turns resource paths into files on disk and keeps a registry of object templates, all in one
 * process-wide state behind S(). File lookups pass through Resolve, which refuses unsafe paths,
 * then try the root or data folder before the fallback folders. Templates take a separate route:
 * they are registered in memory and found by their exact path, without touching the disk.
 */
#include "engine/platform/Resources.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <unordered_map>

namespace engine {

namespace {
struct State {
  std::filesystem::path root = MERGEKEEP_SOURCE_RESOURCES;
  std::filesystem::path dataDir;
  std::vector<std::filesystem::path> fallbacks{MERGEKEEP_GENERATED_RESOURCES};
  // Owns the templates in registration order. Each has its own allocation, so the raw pointers in
  // byPath stay valid when the vector grows.
  std::vector<std::unique_ptr<ObjectTemplate>> templates;
  std::unordered_map<std::string, ObjectTemplate*> byPath;
};
State& S() {
  static State state;
  return state;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  // An empty file gives an empty string, not nullopt, which is kept for a file that does not open.
  return ss.str();
}
}  // namespace

void Resources::SetRoot(std::filesystem::path root) { S().root = std::move(root); }
const std::filesystem::path& Resources::root() { return S().root; }
void Resources::SetDataDir(std::filesystem::path dir) { S().dataDir = std::move(dir); }
const std::filesystem::path& Resources::dataDir() { return S().dataDir; }
void Resources::AddFallbackRoot(std::filesystem::path dir) { S().fallbacks.push_back(std::move(dir)); }
// This also drops the generated folder the list starts with.
void Resources::SetFallbackRoots(std::vector<std::filesystem::path> dirs) { S().fallbacks = std::move(dirs); }

bool Resources::IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos || path.find(':') != std::string_view::npos) {
    return false;
  }
  size_t start = 0;
  // The <= lets a trailing slash produce one last empty part: for "a/" start becomes 2, equal to
  // the size, and the path is refused. "a/b" ends with start at 4 and passes.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path, std::string_view extension) {
  if (!IsSafePath(path)) return std::nullopt;
  std::string rel(path);
  rel += extension;
  const State& s = S();
  // With a data folder set, "JSON/generalData" plus ".json" becomes dataDir/generalData.json; the
  // root is not tried for it.
  if (!s.dataDir.empty() && path.substr(0, 5) == "JSON/") return s.dataDir / rel.substr(5);
  return s.root / rel;
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path, const std::vector<std::string>& extensions) {
  std::error_code ec;
  for (const auto& ext : extensions) {
    auto file = Resolve(path, ext);
    // A refusal does not depend on the extension, so the search ends here. The fallback loop below
    // joins the path unchecked and relies on this.
    if (!file) return std::nullopt;
    if (std::filesystem::is_regular_file(*file, ec)) return file;
  }
  for (const auto& dir : S().fallbacks) {
    for (const auto& ext : extensions) {
      auto file = dir / (std::string(path) + ext);
      if (std::filesystem::is_regular_file(file, ec)) return file;
    }
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto file = Find(path, {".json", ".txt"});
  if (!file) return std::nullopt;
  return ReadFile(*file);
}

void Resources::RegisterTemplate(ObjectTemplate tpl) {
  State& s = S();
  auto it = s.byPath.find(tpl.path);
  if (it != s.byPath.end()) {
    *it->second = std::move(tpl);
    return;
  }
  s.templates.push_back(std::make_unique<ObjectTemplate>(std::move(tpl)));
  // tpl has been moved from, so the key comes from the stored template.
  s.byPath[s.templates.back()->path] = s.templates.back().get();
}

const ObjectTemplate* Resources::LoadTemplate(std::string_view path) {
  if (!IsSafePath(path)) return nullptr;
  const State& s = S();
  auto it = s.byPath.find(std::string(path));
  return it == s.byPath.end() ? nullptr : it->second;
}

std::vector<std::string> Resources::TemplatePaths(std::string_view folder) {
  std::string prefix(folder);
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  std::vector<std::string> out;
  for (const auto& t : S().templates) {
    // The slash added to the prefix keeps "A" from matching "AB/x"; an empty folder matches every
    // template.
    if (t->path.compare(0, prefix.size(), prefix) == 0) out.push_back(t->path);
  }
  return out;
}

// Pointers handed out by LoadTemplate dangle after this.
void Resources::ClearTemplates() {
  S().templates.clear();
  S().byPath.clear();
}

}  // namespace engine
