#include "Scene/GameScene.h"

#include "Scene/AudioBuilder.h"
#include "Scene/BattleHudBuilder.h"
#include "Scene/BattlefieldBuilder.h"
#include "Scene/DeckSlotsBuilder.h"
#include "Scene/DataErrorView.h"
#include "Scene/MainMenuBuilder.h"
#include "Scene/NotificationPermissionBuilder.h"
#include "Scene/SpeedButtonBuilder.h"
#include "Scene/StoreNoticeView.h"
#include "Scene/TutorialLayerBuilder.h"
#include "Scene/UnitTemplates.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/Quillmoor/QuillmoorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"

namespace Scene {

namespace {
// Canvases draw by order: the game's UI first; the tutorial layer draws above it.
constexpr int kUiCanvasOrder = 0;

engine::CanvasGroup* CreateHolder(engine::GameObject& canvas, const char* name) {
  engine::RectTransform* rect = engine::UIFactory::CreateStretched(&canvas, name);
  return rect->gameObject().AddComponent<engine::CanvasGroup>();
}

}  // namespace

void BuildGameScene(engine::Scene& scene) {
  scene.BeginBuild();

  // First in creation order, so the game manager updates before the views that read it.
  engine::GameObject* managerObject = scene.CreateGameObject("GameManager");
  auto* manager = managerObject->AddComponent<GameManager::GameManagerController>();

  scene.CreateGameObject("QuillmoorController")->AddComponent<Quillmoor::QuillmoorController>();
  // Before any button is built, so every button gets its click sound.
  BuildAudio(scene);

  scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
  auto* camera = scene.CreateGameObject("Main Camera")->AddComponent<engine::Camera>();
  camera->backgroundColor = engine::Color::FromHex("#0A0814");

  engine::Canvas* canvas = engine::UIFactory::CreateCanvas(scene, "Canvas", kUiCanvasOrder);
  engine::GameObject& canvasObject = canvas->gameObject();

  engine::CanvasGroup* mainMenu = CreateHolder(canvasObject, "MainMenuHolder");
  BuildMainMenu(mainMenu->gameObject());
  manager->MainMenuHolder = &mainMenu->gameObject();

  // The battle HUD is built with the battle; its holder waits hidden until then.
  engine::CanvasGroup* inGame = CreateHolder(canvasObject, "InGameMenuHolder");
  inGame->gameObject().SetActive(false);
  manager->InGameMenuHolder = &inGame->gameObject();
  BuildBattleHud(inGame->gameObject(), *manager);
  BuildSpeedButton(inGame->gameObject(), *manager);
  if (engine::Transform* row = inGame->transform().FindDeep("DeckSlotsRow")) {
    BuildDeckSlots(row->gameObject().GetComponent<engine::RectTransform>(), *manager);
  }
  AuthorSummonChances(*manager);

  // The battlefield behind the UI: templates first, so the heal pools find theirs.
  RegisterUnitTemplates();
  BuildBattlefield(scene, *manager);

  BuildDataErrorPanel(canvasObject);

  BuildTutorialLayer(scene, *manager);
  BuildNotificationPermissionDialog(scene);
  StoreNoticeView::Build(scene);

  scene.EndBuild();
}

}  // namespace Scene
