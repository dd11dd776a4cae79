/*
 * Prepares the shared state for deck slot tests and removes it afterwards. SetUp fills the game
 * manager first and then registers one template per warrior id, so that production leaves plainly
 * named objects in the scene. Tests reach a slot by index and count what it produced by name.
 */
#pragma once

#include <string>

#include "GameManagerTestFixture.h"
#include "Scene/DeckSlotsBuilder.h"
#include "Scripts/GameManager/WarriorDeckSlotController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"

namespace GameManagerTests {

using GameManager::WarriorDeckSlotController;

// A game manager with the HUD's five deck slots, the authored chance lists,
// the starting deck and warrior templates that leave a "Spawned:<id>" object.
class DeckSlotsFixture : public GameManagerFixture {
 protected:
  static constexpr int kSellFoodPerWarrior = 10;
  static constexpr int kHireCost = 40;

  void SetUp() override {
    GameManagerFixture::SetUp();
    gm->generalData = ParseData({{"Gameplay", {{"SellWarriorForFood", kSellFoodPerWarrior}}}}, "JSON/generalData");
    gm->SetHireWarriorCost(kHireCost);
    gm->PlayerDeck = gm->startingDeck();
    engine::Canvas* canvas = engine::UIFactory::CreateCanvas(gm->scene(), "Canvas");
    Scene::BuildDeckSlots(engine::RectTransform::Of(canvas->gameObject()), *gm);
    Scene::AuthorSummonChances(*gm);
    for (const std::string& id : gm->WarriorIds()) {
      const std::string path = "Prefabs/Warriors/" + id;
      // The id is captured by value because the factory is called after the loop, when the
      // reference may no longer be valid.
      engine::Resources::RegisterTemplate({path, [id](engine::Scene& scene, engine::Transform* parent) {
                                             return scene.CreateGameObject("Spawned:" + id, parent);
                                           }});
    }
  }
  void TearDown() override {
    // Templates are registered through static calls and not on gm, so they have to be cleared here
    // to keep them out of the next test.
    engine::Resources::ClearTemplates();
    GameManagerFixture::TearDown();
  }

  // An index past the last built slot throws through at() instead of reading beyond the list.
  WarriorDeckSlotController& slot(size_t i) const { return *gm->warriorDeckSlotControllersList.at(i); }

  int CountSpawned(const std::string& id) const {
    int count = 0;
    // Each object adds 0 or 1; one already marked for destruction no longer counts.
    for (const auto& o : gm->scene().objects()) count += o->name() == "Spawned:" + id && !o->destroyPending();
    return count;
  }
};

}  // namespace GameManagerTests
