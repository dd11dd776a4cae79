/*
 * Polls the game manager every frame and copies its values into the menu's texts, so no other code
 * has to announce a change of coins, gems or world. The manager's numbers are turned into display
 * strings here.
 */
#include "Scene/MainMenuStatusView.h"

#include <cctype>
#include <iterator>
#include <string>

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/Utilities/StringUtilities.h"

namespace Scene {

namespace {
// A handle that yields no text is skipped, so a screen may leave some of them unset.
void Show(const engine::Handle<engine::Text>& text, std::string value) {
  if (engine::Text* t = text.get()) t->SetText(std::move(value));
}

// The names of DifficultyInGame, by value.
constexpr const char* kDifficultyNames[] = {"Easy", "Medium", "Hard"};

// Level 1 is EASY, 2 MEDIUM, 3 HARD; a level without a name shows nothing.
std::string DifficultyName(int level) {
  const int index = level - 1;
  if (index < 0 || index >= static_cast<int>(std::size(kDifficultyNames))) return "";
  std::string name(kDifficultyNames[index]);
  // The cast to unsigned char matters: toupper is undefined for negative char values.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}
}  // namespace

void MainMenuStatusView::Update() {
  const GameManager::GameManagerController* manager = GameManager::GameManagerController::instance;
  if (!manager || !manager->isDataLoaded) return;

  Show(currentCoinsText, Utilities::StringUtilities::longToVisualStringAbbreviated(manager->CurrentCoins()));
  Show(CurrentGemsText, Utilities::StringUtilities::longToVisualStringAbbreviated(manager->Gems()));

  const int world = manager->CurrentWorld();
  Show(WorldNameText, world == 0 ? "Tutorial World" : "World " + std::to_string(world));
  Show(DifficultyText, DifficultyName(manager->CurrentDifficultyLevel()));
  // A locked world still shows its name and difficulty; only the boss is withheld.
  Show(WorldBossNameText, manager->IsWorldUnlocked(world) ? manager->CurrentWorldBossName() : "Unknown Boss");
}

}  // namespace Scene
