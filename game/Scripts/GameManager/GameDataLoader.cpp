/*
 * Turns the resource paths in kPaths into parsed trees, then hands the whole set to
 * GameDataValidator. Each path passes the size check, the text load and the parse before the next
 * one starts, so the first failure fills error and ends the load. The validator runs last because
 * its checks compare files with each other.
 */
#include "Scripts/GameManager/GameDataLoader.h"

#include <filesystem>
#include <system_error>

#include "engine/json/JsonDocument.h"
#include "engine/json/JsonError.h"
#include "engine/platform/Resources.h"

namespace GameManager {

std::optional<GameDataFiles> GameDataLoader::Load(std::string& error) {
  // The slots must stand in the order of kPaths, since one index picks both.
  GameDataFiles files;
  engine::JsonNode* slots[] = {&files.generalData, &files.enemySpawnData, &files.enemiesData, &files.warriorsData,
                               &files.chestsData};
  for (std::size_t i = 0; i < kPaths.size(); ++i) {
    const std::string path(kPaths[i]);
    // The size is checked before a byte is read: a huge file must not take the memory.
    if (const auto file = engine::Resources::Find(path, {".json", ".txt"})) {
      std::error_code ec;
      const auto size = std::filesystem::file_size(*file, ec);
      // When the size can't be read, the check is skipped and LoadText decides.
      if (!ec && size > kMaxFileBytes) {
        error = path + ": the file has " + std::to_string(size) + " bytes, more than the " +
                std::to_string(kMaxFileBytes) + " a data file may have";
        return std::nullopt;
      }
    }
    const auto text = engine::Resources::LoadText(path);
    if (!text) {
      error = path + ": the file is missing";
      return std::nullopt;
    }
    try {
      *slots[i] = engine::JsonDocument::Parse(*text, path).root();
    } catch (const engine::JsonError& e) {
      error = e.what();
      return std::nullopt;
    }
  }
  if (auto problem = GameDataValidator::FirstProblem(files)) {
    error = std::move(*problem);
    return std::nullopt;
  }
  error.clear();
  return files;
}

}  // namespace GameManager
