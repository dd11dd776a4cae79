#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Scene/BattleHudBuilder.h"
#include "Scene/DeckSlotsBuilder.h"
#include "Scene/GameScene.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/InGameUI/InGameMenuController.h"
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
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

// The real game scene with its battle HUD and deck slots, launched on the
// in-memory store with the tutorial done, ready to start a battle.
class BattleHudFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  static constexpr double kWallClock = 1'700'000'000;

  void SetUp() override {
    scene_.reset();  // a test that relaunches closes the old game first
    engine::Time::Reset();
    engine::Time::SetWallSource([] { return kWallClock; });
    engine::Random::Seed(7);
    engine::Input::Reset();
    engine::AppEvents::Reset();
    engine::Haptics::ResetCounters();
    engine::StoredSettings::instance().DeleteAll();
    engine::Resources::SetDataDir({});
    Tutorial::TutorialController::SetIsTutorialDone(true);

    scene_ = std::make_unique<engine::Scene>();
    Scene::BuildGameScene(*scene_);
    // The scene may already carry the HUD; otherwise it is added here as the game does.
    scene_->BeginBuild();
    engine::GameObject& holder = *gm().InGameMenuHolder;
    if (!holder.GetComponent<InGameUI::InGameMenuController>()) Scene::BuildBattleHud(holder, gm());
    if (gm().warriorDeckSlotControllersList.empty()) {
      Scene::BuildDeckSlots(holder.transform().FindDeep("DeckSlotsRow")->gameObject().GetComponent<engine::RectTransform>(),
                            gm());
    }
    if (gm().commonWarriorsList.empty()) Scene::AuthorSummonChances(gm());
    scene_->EndBuild();
    for (int i = 0; i < 10 && !gm().isDataLoaded; ++i) Frames(1);
    ASSERT_TRUE(gm().isDataLoaded) << gm().dataError();
  }
  void TearDown() override {
    scene_.reset();
    engine::Input::Reset();
    engine::Time::SetWallSource(nullptr);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      scene_->Step(kFrame);
      engine::Input::EndFrame();
    }
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

  // The start button, then the 0.5 s cross-fade.
  void StartBattle() {
    gm().StartBattleClicked();
    for (int i = 0; i < 60 && !gm().hasBattleStarted; ++i) Frames(1);
    ASSERT_TRUE(gm().hasBattleStarted);
  }

  GameManager::GameManagerController& gm() { return *GameManager::GameManagerController::instance; }
  InGameUI::InGameMenuController& hud() {
    return *gm().InGameMenuHolder->GetComponent<InGameUI::InGameMenuController>();
  }
  engine::GameObject* Named(const std::string& name) const { return scene_->FindIncludingInactive(name); }
  // A click as the automation script gives it: the first active, interactable button of that name.
  bool Click(const std::string& name) {
    engine::GameObject* object = Named(name);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    return button && button->Click();
  }
  engine::EventSystem& events() { return *engine::EventSystem::current(); }
  int cost() { return gm().hireWarriorCost(); }

  std::unique_ptr<engine::Scene> scene_;
};
