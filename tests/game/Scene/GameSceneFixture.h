#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Scene/GameScene.h"
#include "Scripts/GameManager/GameManagerController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/json/JsonDocument.h"
#include "engine/platform/RunInfo.h"
#include "engine/platform/Resources.h"
#include "engine/platform/StoredSettings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

// A launch of the game on the in-memory store: the real scene is built and
// stepped until its start-up has run. Relaunch() closes it and starts the
// game again on the same store, as quitting and reopening the app does.
class GameSceneFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  // A fixed wall clock keeps the chest timers exact.
  static constexpr double kWallClock = 1'700'000'000;

  void SetUp() override {
    engine::Time::Reset();
    engine::Time::SetWallSource([] { return kWallClock; });
    engine::StoredSettings::instance().DeleteAll();
    engine::Resources::SetDataDir({});
  }
  void TearDown() override {
    scene_.reset();
    engine::Time::SetWallSource(nullptr);
    engine::Resources::SetDataDir({});
  }

  // A player who finished the tutorial long ago: the start-up leaves the
  // game at the main menu instead of starting the tutorial battle.
  static void PresetTutorialDone() { engine::StoredSettings::instance().SetInt("IsTutorialDone", 1); }

  // A later start in a window of a player past the tutorial, on a quiet menu:
  // the chest notification question is asked now if it was never answered.
  void LaunchLaterStartInAWindow() {
    engine::RunInfo::windowed = true;
    engine::RunInfo::saveFolder = std::filesystem::temp_directory_path();
    PresetTutorialDone();
    engine::StoredSettings::instance().SetInt("StartsCount", 4);
    Launch();
    Frames(30);
  }

  void Launch() {
    scene_ = std::make_unique<engine::Scene>();
    Scene::BuildGameScene(*scene_);
    Frames(3);
  }
  void Relaunch() {
    scene_.reset();
    engine::Time::Reset();
    Launch();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene_->Step(kFrame);
  }

  engine::Scene& scene() { return *scene_; }
  GameManager::GameManagerController& gm() { return *GameManager::GameManagerController::instance; }
  engine::GameObject* Named(const std::string& name) const { return scene_->FindIncludingInactive(name); }

  bool Shown(const std::string& name) {
    engine::GameObject* object = Named(name);
    return object && object->activeInHierarchy();
  }

  // A finger on the screen: taps go through the event system at the centre
  // of where the object shows.
  engine::EventSystem& events() { return *engine::EventSystem::current(); }
  static engine::Vector2 Centre(engine::GameObject* object) {
    const engine::Rect r = engine::RectTransform::Of(*object)->worldRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  // The shown object of that name, else any (another screen may hold a hidden one of the same name).
  engine::GameObject* ShownOrNamed(const std::string& name) const {
    for (const auto& o : scene_->objects()) {
      if (!o->destroyPending() && o->name() == name && o->activeInHierarchy()) return o.get();
    }
    return Named(name);
  }
  // The shown object at a path of names ("warrior_2_common/UseButton"): a
  // shown object of the first name, then each next name below it; null when none shows.
  engine::GameObject* ShownAt(const std::string& path) const {
    std::vector<std::string> names;
    for (size_t from = 0, to; from <= path.size(); from = to + 1) {
      to = std::min(path.find('/', from), path.size());
      names.push_back(path.substr(from, to - from));
    }
    for (const auto& o : scene_->objects()) {
      if (o->destroyPending() || o->name() != names[0] || !o->activeInHierarchy()) continue;
      engine::GameObject* at = o.get();
      for (size_t i = 1; at && i < names.size(); ++i) {
        engine::Transform* found = at->transform().FindDeep(names[i]);
        at = found && found->gameObject().activeInHierarchy() ? &found->gameObject() : nullptr;
      }
      if (at) return at;
    }
    return nullptr;
  }
  // A tap where the object (a name, or a path of names) shows; the topmost thing there must be the object itself.
  void Tap(const std::string& name) {
    engine::GameObject* object = name.find('/') == std::string::npos ? ShownOrNamed(name) : ShownAt(name);
    ASSERT_NE(object, nullptr) << name;
    ASSERT_TRUE(object->activeInHierarchy()) << name << " is not shown";
    const engine::Vector2 at = Centre(object);
    engine::GameObject* top = events().RaycastTop(at);
    ASSERT_EQ(top, object) << (top ? top->name() : std::string("nothing")) << " covers " << name;
    events().PointerDown(at);
    Frames(1);
    events().PointerUp(at);
    Frames(1);
  }

  void RunFor(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
  void RunUntil(const std::function<bool()>& done, float maxSeconds) {
    for (int i = 0; i < maxSeconds * 60 && !done(); ++i) Frames(1);
  }

  // One of the game's data files, parsed independently of the game manager.
  static engine::JsonNode DataFile(const std::string& name) {
    const auto text = engine::Resources::LoadText("JSON/" + name);
    if (!text) {
      ADD_FAILURE() << "missing data file JSON/" << name;
      return {};
    }
    return engine::JsonDocument::Parse(*text, "JSON/" + name).root();
  }

  std::unique_ptr<engine::Scene> scene_;
};
