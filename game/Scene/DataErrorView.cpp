/*
 * Each frame, makes the error panel follow the game manager's data error: shown with its text
 * while there is one, hidden while it is empty.
 */
#include "Scene/DataErrorView.h"

#include "Scripts/GameManager/GameManagerController.h"

namespace Scene {

void DataErrorView::Update() {
  const GameManager::GameManagerController* manager = GameManager::GameManagerController::instance;
  engine::GameObject* panel = DataErrorPanel.get();
  if (!manager || !panel) return;
  const bool failed = !manager->dataError().empty();
  if (failed) {
    if (engine::Text* text = DataErrorText.get()) text->SetText(manager->dataError());
  }
  // Compared first, so SetActive runs only on a change.
  if (panel->activeSelf() != failed) panel->SetActive(failed);
}

}  // namespace Scene
