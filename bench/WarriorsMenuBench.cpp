// The warriors tab rebuilding its cards, as it does each time it is shown and
// after every deck change: every card destroyed and made again from the cell
// template and filled from the catalogue, then one frame of the tab with its
// layout. The frame target (16.7 ms) applies to this frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "Scene/GameScene.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/UpgradeWarriorsMenuController.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/StoredSettings.h"

namespace {

constexpr float kFrame = 1.0f / 60;

void BM_WarriorsTabRebuild(benchmark::State& state) {
  engine::Debug::SetStderrEnabled(false);
  engine::Time::Reset();
  engine::StoredSettings::instance().DeleteAll();
  Tutorial::TutorialController::SetIsTutorialDone(true);
  auto scene = std::make_unique<engine::Scene>();
  Scene::BuildGameScene(*scene);
  for (int i = 0; i < 10 && !GameManager::GameManagerController::instance->isDataLoaded; ++i) scene->Step(kFrame);
  auto* menu = scene->FindObjectOfType<MainMenuUI::UpgradeWarriorsMenuController>(true);
  if (!menu) {
    state.SkipWithError("the scene has no warriors tab");
    return;
  }
  // Shown once outside the timing, so its pictures are loaded.
  for (engine::Transform* t = &menu->transform(); t; t = t->parent()) t->gameObject().SetActive(true);
  for (int i = 0; i < 30; ++i) scene->Step(kFrame);

  for (auto _ : state) {
    menu->gameObject().SetActive(false);
    menu->gameObject().SetActive(true);
    scene->Step(kFrame);
  }
  engine::StoredSettings::instance().DeleteAll();
}
BENCHMARK(BM_WarriorsTabRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
