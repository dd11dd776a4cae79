#pragma once

#include <string>

#include "Scripts/GameManager/GameManagerController.h"
#include "Scripts/MainMenuUI/BattleMenuController.h"
#include "Scripts/MainMenuUI/ChestController.h"
#include "Scripts/MainMenuUI/ChestOpenRewardPopup.h"
#include "Scripts/Utilities/StoredSettingsForms.h"
#include "engine/core/Time.h"
#include "engine/platform/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Scene/GameSceneFixture.h"

// The real scene for a player past the tutorial, on the main menu's battle
// screen. Controls are pressed as the buttons' clicks, as a tap does.
class MainMenuFixture : public GameSceneFixture {
 protected:
  using ChestType = GameManager::ChestType;

  void LaunchPlayer() {
    engine::StoredSettings& store = engine::StoredSettings::instance();
    Utilities::StoredSettingsForms::SetBool("IsTutorialDone", true);
    store.SetInt("StartsCount", 4);
    // One game at a time: the old scene goes before the new one is built.
    scene_.reset();
    Launch();
    Frames(3);
  }

  // A chest waiting in a slot, as a won battle leaves it.
  static void PutChest(int slot, ChestType type) {
    Utilities::StoredSettingsForms::SetBool("ChestTaken_" + std::to_string(slot), true);
    engine::StoredSettings::instance().SetInt("ChestType_" + std::to_string(slot), static_cast<int>(type));
  }

  MainMenuUI::BattleMenuController& menu() {
    return *scene().FindObjectOfType<MainMenuUI::BattleMenuController>(true);
  }
  MainMenuUI::ChestController* View(int slot) {
    for (MainMenuUI::ChestController* view : menu().chestViews()) {
      if (view->SlotIndex() == slot) return view;
    }
    return nullptr;
  }
  MainMenuUI::ChestOpenRewardPopup* Popup() { return menu().openRewardPopup(); }

  // The button's click, as a finger's tap on it; false when it would not take one.
  bool Tap(const std::string& name) {
    engine::GameObject* object = nullptr;
    for (const auto& o : scene().objects()) {
      if (!o->destroyPending() && o->name() == name && o->activeInHierarchy()) object = o.get();
    }
    if (!object) return false;
    engine::Button* button = object->GetComponent<engine::Button>();
    return button && button->Click();
  }

  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
  static void MoveClock(double seconds) { engine::Time::AddWallOffset(seconds); }

  std::string TextOf(engine::Text* text) const { return text ? text->text() : "<no text>"; }
  // A name, or a path of names below it ("UpgradeSectionButton/activeObject"):
  // whether one object of that name (other screens may use it too) shows.
  bool Shown(const std::string& path) const {
    const size_t slash = path.find('/');
    const std::string name = path.substr(0, slash);
    for (const auto& o : scene_->objects()) {
      if (o->destroyPending() || o->name() != name) continue;
      engine::GameObject* target = o.get();
      if (slash != std::string::npos) {
        engine::Transform* below = target->transform().Find(path.substr(slash + 1));
        target = below ? &below->gameObject() : nullptr;
      }
      if (target && target->activeInHierarchy()) return true;
    }
    return false;
  }
};
