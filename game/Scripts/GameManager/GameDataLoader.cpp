#include "Scripts/GameManager/GameDataLoader.h"

#include "engine/json/JsonDocument.h"
#include "engine/json/JsonError.h"
#include "engine/platform/Resources.h"

namespace GameManager {

std::optional<GameDataFiles> GameDataLoader::Load(std::string& error) {
  GameDataFiles files;
  engine::JsonNode* slots[] = {&files.generalData, &files.enemySpawnData, &files.enemiesData, &files.warriorsData,
                               &files.chestsData};
  for (std::size_t i = 0; i < kPaths.size(); ++i) {
    const std::string path(kPaths[i]);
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
