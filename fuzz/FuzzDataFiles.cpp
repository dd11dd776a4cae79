// Any text as one of the five data files, beside the shipped other four: the
// parser and the validator must answer with a problem or accept it, never
// crash, hang or read out of bounds. The first byte picks the file.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "Scripts/GameManager/GameDataValidator.h"
#include "engine/json/JsonDocument.h"

namespace {

constexpr std::string_view kNames[] = {"generalData", "enemySpawnData", "enemiesData", "warriorsData", "ChestsData"};

engine::JsonNode Shipped(std::string_view name) {
  std::ifstream in(std::string(MERGEKEEP_SOURCE_RESOURCES) + "/JSON/" + std::string(name) + ".json");
  std::ostringstream text;
  text << in.rdbuf();
  return engine::JsonDocument::Parse(text.str(), "JSON/" + std::string(name)).root();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const GameManager::GameDataFiles shipped{Shipped(kNames[0]), Shipped(kNames[1]), Shipped(kNames[2]),
                                                  Shipped(kNames[3]), Shipped(kNames[4])};
  if (size == 0) return 0;
  const std::size_t which = data[0] % 5;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string error;
  const auto document = engine::JsonDocument::TryParse(text, "JSON/" + std::string(kNames[which]), error);
  if (!document) return 0;
  GameManager::GameDataFiles files = shipped;
  engine::JsonNode* slots[] = {&files.generalData, &files.enemySpawnData, &files.enemiesData, &files.warriorsData,
                               &files.chestsData};
  *slots[which] = document->root();
  GameManager::GameDataValidator::FindProblems(files);
  return 0;
}
