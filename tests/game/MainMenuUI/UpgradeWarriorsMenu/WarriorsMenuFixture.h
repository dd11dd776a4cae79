#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Scene/GameScene.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/CardUpgradePopup.h"
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/UpgradeWarriorsMenuController.h"
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/WarriorUpgradeCellController.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Resources.h"
#include "engine/platform/StoredSettings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The real game scene with the warriors tab shown, launched on the in-memory
// store with the tutorial done. Taps go through the event system at the
// centre of the named object, as a finger's would.
class WarriorsMenuFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  static constexpr double kWallClock = 1'700'000'000;

  void SetUp() override {
    engine::Time::Reset();
    engine::Time::SetWallSource([] { return kWallClock; });
    engine::Random::Seed(7);
    engine::Input::Reset();
    engine::AppEvents::Reset();
    engine::Haptics::ResetCounters();
    engine::StoredSettings::instance().DeleteAll();
    engine::Resources::SetDataDir({});
    Tutorial::TutorialController::SetIsTutorialDone(true);
  }
  void TearDown() override {
    scene_.reset();
    engine::Input::Reset();
    engine::Time::SetWallSource(nullptr);
  }

  // Starts the game and opens the warriors tab by its tab button.
  void Launch() {
    scene_ = std::make_unique<engine::Scene>();
    Scene::BuildGameScene(*scene_);
    for (int i = 0; i < 10 && !gm().isDataLoaded; ++i) Frames(1);
    ASSERT_TRUE(gm().isDataLoaded) << gm().dataError();
    ASSERT_NE(scene_->FindObjectOfType<MainMenuUI::UpgradeWarriorsMenuController>(true), nullptr);
    ShowTab();
  }
  // Opens the warriors tab as a player does; when it is open already, goes to
  // the battle tab and back, which rebuilds it from the stored progress.
  void ShowTab() {
    if (menu().gameObject().activeInHierarchy()) {
      ASSERT_TRUE(Tap("MainMenuSwitchButton"));
      Seconds(0.7f);
    }
    ASSERT_TRUE(Tap("UpgradeSectionButton"));
    Seconds(0.7f);
    ASSERT_TRUE(menu().gameObject().activeInHierarchy());
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      scene_->Step(kFrame);
      engine::Input::EndFrame();
    }
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

  GameManager::GameManagerController& gm() { return *GameManager::GameManagerController::instance; }
  MainMenuUI::UpgradeWarriorsMenuController& menu() {
    return *scene_->FindObjectOfType<MainMenuUI::UpgradeWarriorsMenuController>(true);
  }
  engine::EventSystem& events() { return *engine::EventSystem::current(); }

  // The shown object at a path of names ("warrior_2_common/UseButton"): the
  // first shown object of the first name, then the named objects below it.
  engine::GameObject* Shown(std::string_view path) {
    std::vector<std::string> names;
    std::stringstream in{std::string(path)};
    for (std::string part; std::getline(in, part, '/');) names.push_back(part);
    for (const auto& owned : scene_->objects()) {
      engine::GameObject* start = owned.get();
      if (start->name() != names[0] || !start->activeInHierarchy() || start->destroyPending()) continue;
      engine::GameObject* at = start;
      for (size_t i = 1; at && i < names.size(); ++i) {
        engine::Transform* found = at->transform().FindDeep(names[i]);
        at = found && found->gameObject().activeInHierarchy() ? &found->gameObject() : nullptr;
      }
      if (at) return at;
    }
    return nullptr;
  }
  engine::Vector2 Centre(engine::GameObject& object) {
    const engine::Rect r = engine::RectTransform::Of(object)->worldRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  // A finger's tap on the centre of the shown object; false when it is not
  // shown or something else lies on top there.
  bool Tap(std::string_view path) {
    engine::GameObject* object = Shown(path);
    if (!object) {
      ADD_FAILURE() << "nothing shown at " << path;
      return false;
    }
    const engine::Vector2 at = Centre(*object);
    engine::GameObject* top = events().RaycastTop(at);
    const bool reaches = top && (top == object || top->transform().IsChildOf(&object->transform()));
    events().PointerDown(at);
    events().PointerUp(at);
    Frames(1);
    return reaches;
  }

  MainMenuUI::WarriorUpgradeCellController* Cell(std::string_view path) {
    engine::GameObject* object = Shown(path);
    return object ? object->GetComponent<MainMenuUI::WarriorUpgradeCellController>() : nullptr;
  }
  std::string TextAt(std::string_view path) {
    engine::GameObject* object = Shown(path);
    auto* text = object ? object->GetComponentInChildren<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  std::vector<std::string> Deck(GameManager::WarriorTier tier) { return gm().PlayerDeck[tier]; }

  // Lets the flights and swaps of the menu land.
  void Settle() { Seconds(1.2f); }

  std::unique_ptr<engine::Scene> scene_;
};
