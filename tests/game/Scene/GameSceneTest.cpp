/*
 * Launches the real game scene on the in-memory store and checks what start-up leaves behind:
 * named objects wired to the game manager, menu texts, the error panel for broken data, and the
 * JSON that GameStateDump collects. Stored presets and the data folder are set before Launch,
 * since start-up runs inside it. Later changes go through the game manager or button clicks and
 * are read back from the texts or from a fresh dump. The manager is reachable through gm() only
 * after a launch; one test skips the launch to cover the dump without a manager.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/Scene/GameSceneFixture.h"
#include "Scene/GameStateDump.h"
#include "Scripts/Quillmoor/QuillmoorController.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace {

using GameManager::GameManagerController;

class GameScene : public GameSceneFixture {
 protected:
  // Gives a marker with the name in it when the object or its text is missing, so a failed
  // comparison says what was absent instead of crashing on a null. Hidden objects are found as
  // well.
  std::string TextOf(const std::string& name) {
    engine::GameObject* o = Named(name);
    if (!o) return "<no object " + name + ">";
    const engine::Text* text = o->GetComponent<engine::Text>();
    return text ? text->text() : "<no text on " + name + ">";
  }
};

TEST_F(GameScene, HoldsTheNamedObjectsWiredToTheGameManager) {
  // Without this the tutorial's step 0 would press the battle button during the launch, and the
  // main menu would not be left at rest.
  PresetTutorialDone();
  Launch();
  engine::GameObject* manager = Named("GameManager");
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(manager->GetComponent<GameManagerController>(), nullptr);
  EXPECT_EQ(GameManagerController::instance, manager->GetComponent<GameManagerController>());
  ASSERT_NE(Named("QuillmoorController"), nullptr);
  EXPECT_NE(Named("QuillmoorController")->GetComponent<Quillmoor::QuillmoorController>(), nullptr);
  ASSERT_NE(Named("EventSystem"), nullptr);
  EXPECT_NE(Named("EventSystem")->GetComponent<engine::EventSystem>(), nullptr);
  EXPECT_NE(engine::Camera::main(scene()), nullptr);

  // Holders: the main menu shows, the battle HUD waits.
  engine::GameObject* mainMenu = Named("MainMenuHolder");
  engine::GameObject* inGame = Named("InGameMenuHolder");
  ASSERT_NE(mainMenu, nullptr);
  ASSERT_NE(inGame, nullptr);
  EXPECT_NE(mainMenu->GetComponent<engine::CanvasGroup>(), nullptr);
  EXPECT_NE(inGame->GetComponent<engine::CanvasGroup>(), nullptr);
  EXPECT_TRUE(mainMenu->activeInHierarchy());
  // Looks at the object's own switch: the HUD must itself be off, not just hidden by an inactive
  // parent. The menu above is checked through its whole chain of parents.
  EXPECT_FALSE(inGame->activeSelf());
  EXPECT_EQ(gm().MainMenuHolder, mainMenu);
  EXPECT_EQ(gm().InGameMenuHolder, inGame);
  EXPECT_NE(mainMenu->GetComponentInParent<engine::Canvas>(), nullptr);

  // The tutorial layer: the controller's parent, with its blocker.
  engine::GameObject* layer = Named("TutorialLayer");
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(Tutorial::TutorialController::instance, nullptr);
  // The controller has to sit directly under the layer, while the blocker may be at any depth
  // below it.
  EXPECT_EQ(Tutorial::TutorialController::instance->transform().parent(), &layer->transform());
  engine::GameObject* blocker = Named("TutorialBlockTouch");
  ASSERT_NE(blocker, nullptr);
  EXPECT_EQ(Tutorial::TutorialController::instance->tutorialBlockTouchObj, blocker);
  EXPECT_TRUE(blocker->transform().IsChildOf(&layer->transform()));

  // The name is streamed into each check, since a failure inside the loop would not otherwise tell
  // which object it was about.
  for (const char* name : {"currentCoinsText", "CurrentGemsText", "WorldNameText", "DifficultyText",
                           "WorldBossNameText", "DataErrorText"}) {
    ASSERT_NE(Named(name), nullptr) << name;
    EXPECT_NE(Named(name)->GetComponent<engine::Text>(), nullptr) << name;
  }
  ASSERT_NE(Named("DataErrorPanel"), nullptr);
  EXPECT_FALSE(Named("DataErrorPanel")->activeSelf());
}

TEST_F(GameScene, MainMenuShowsTheCurrenciesAndWorldOnceLoaded) {
  Launch();
  // Amounts are shortened with a suffix and at most two decimals: 1500 reads 1.5K, without a
  // trailing zero, and 1234567 reads 1.23M.
  gm().CollectCoins(1500);
  gm().AddGems(1234567, false);
  Frames(1);
  EXPECT_EQ(TextOf("currentCoinsText"), "1.5K");
  EXPECT_EQ(TextOf("CurrentGemsText"), "1.23M");
  EXPECT_EQ(TextOf("WorldNameText"), "Tutorial World");
  EXPECT_EQ(TextOf("DifficultyText"), "EASY");
  EXPECT_EQ(TextOf("WorldBossNameText"), gm().CurrentWorldBossName());

  // Stepping to world 2, still locked, by the arrow.
  ASSERT_TRUE(Named("NextWorldButton")->GetComponent<engine::Button>()->Click());
  // The game starts in world 0, so the first click reached world 1 and this one reaches world 2.
  ASSERT_TRUE(Named("NextWorldButton")->GetComponent<engine::Button>()->Click());
  // Takes back exactly what was collected, which also covers zero: it shows as a plain 0 without a
  // suffix.
  gm().TakeCoins(1500);
  Frames(1);
  EXPECT_EQ(gm().CurrentWorld(), 2);
  EXPECT_EQ(TextOf("currentCoinsText"), "0");
  EXPECT_EQ(TextOf("WorldNameText"), "World 2");
  // A locked world can be looked at, but its boss stays unnamed until the world is unlocked.
  EXPECT_EQ(TextOf("WorldBossNameText"), "Unknown Boss");

  // After the unlock the test steps from world 2 to 1 and back, so that the boss name is set anew
  // for a world that is now open.
  gm().UnlockWorld(2);
  ASSERT_TRUE(Named("PreviousWorldButton")->GetComponent<engine::Button>()->Click());
  ASSERT_TRUE(Named("NextWorldButton")->GetComponent<engine::Button>()->Click());
  // No frame runs between the click and this check, so the arrow itself has to bring the text up
  // to date.
  EXPECT_EQ(TextOf("WorldBossNameText"), gm().CurrentWorldBossName());
}

TEST_F(GameScene, FailedStartUpShowsTheDataErrorPanel) {
  // Test runs of other checkouts share the temporary folder.
  const auto dir =
      std::filesystem::temp_directory_path() / ("mergekeep-scene-broken-data-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Sound copies of the other four files leave the chest file as the one cause of failure. They
  // are read here, while the data folder is still the default one.
  for (const char* name : {"generalData", "enemySpawnData", "enemiesData", "warriorsData"}) {
    std::ofstream(dir / (std::string(name) + ".json")) << *engine::Resources::LoadText(std::string("JSON/") + name);
  }
  // The array is never closed, so the file exists but cannot be parsed.
  std::ofstream(dir / "ChestsData.json") << "[1, 2";
  // Has to follow the copying, which would otherwise read from the folder being filled, and come
  // before Launch, which loads the data.
  engine::Resources::SetDataDir(dir);

  Launch();

  ASSERT_FALSE(gm().isDataLoaded);
  ASSERT_FALSE(gm().dataError().empty());
  EXPECT_TRUE(Named("DataErrorPanel")->activeInHierarchy());
  // The panel repeats the manager's own message word for word, so the player sees the actual
  // cause.
  EXPECT_EQ(TextOf("DataErrorText"), gm().dataError());
  EXPECT_EQ(TextOf("currentCoinsText"), "0");  // placeholders stay
  std::filesystem::remove_all(dir);
}

TEST_F(GameScene, StateDumpAfterTheFirstStart) {
  // With an empty store this counts as a first start: the tutorial is running, and the three
  // frames of Launch are enough to take it past step 0.
  Launch();
  const nlohmann::ordered_json state = Scene::GameStateDump::Collect();

  std::vector<std::string> keys;
  for (const auto& item : state.items()) keys.push_back(item.key());
  // The ordered JSON keeps its keys as they were inserted, so a key that is added, removed or
  // moved fails here.
  EXPECT_EQ(keys, (std::vector<std::string>{"isDataLoaded", "coins", "gems", "food", "world", "totalWorlds",
                                            "difficulty", "towerLevel", "startsCount", "battleCount",
                                            "unlockedWorlds", "deck", "warriors", "chests", "tutorial",
                                            "dataError", "audio", "notifications", "screen", "battleScreen",
                                            "chestViews", "chestPopup", "warriorsMenu", "odds"}));
  EXPECT_EQ(state["isDataLoaded"], true);
  EXPECT_TRUE(state["odds"]["popup"].is_null());
  EXPECT_TRUE(state["odds"]["chestAfterBattle"].is_null());
  EXPECT_EQ(state["coins"], 0);
  EXPECT_EQ(state["world"], 0);
  EXPECT_EQ(state["totalWorlds"], gm().TotalWorlds());
  EXPECT_EQ(state["difficulty"], 1);
  EXPECT_EQ(state["towerLevel"], 1);
  // The launch has already counted itself: nothing was stored before it.
  EXPECT_EQ(state["startsCount"], 1);
  EXPECT_EQ(state["unlockedWorlds"], nlohmann::ordered_json::array({0}));
  EXPECT_EQ(state["deck"]["common"],
            nlohmann::ordered_json::array({"warrior_1_common", "warrior_2_common", "warrior_3_common"}));
  EXPECT_EQ(state["deck"]["epic"], nlohmann::ordered_json::array({"warrior_1_epic", "warrior_2_epic"}));
  // Step 0 has pressed the battle button; the blocker covers the fade into the battle.
  EXPECT_EQ(state["tutorial"], (nlohmann::ordered_json{{"step", 1},
                                                       {"done", false},
                                                       {"active", true},
                                                       {"overlay", nullptr},
                                                       {"blockerShown", true},
                                                       {"autoSummonIntroShown", false}}));
  EXPECT_TRUE(state["dataError"].is_null());

  // Every warrior of the catalogue, in file order; the starting deck is in the deck, the rest locked.
  std::vector<std::string> ids;
  for (const auto& item : state["warriors"].items()) ids.push_back(item.key());
  // The catalogue is parsed here separately from the game manager, so the order is held against
  // the file and not against the manager's own list.
  EXPECT_EQ(ids, DataFile("warriorsData").Keys());
  // Compares the whole entry, so an extra field would fail too. A starting warrior has level 1
  // without holding any cards.
  EXPECT_EQ(state["warriors"]["warrior_1_rare"],
            (nlohmann::ordered_json{{"level", 1}, {"cards", 0}, {"status", "PlayerDeck"}}));
  EXPECT_EQ(state["warriors"]["warrior_5_epic"]["status"], "Locked");

  // Guards the index below: there are four slots, numbered 0 to 3.
  ASSERT_EQ(state["chests"].size(), 4u);
  // An empty slot is still listed with its number; what it cannot know is null and not left out.
  EXPECT_EQ(state["chests"][3], (nlohmann::ordered_json{{"slot", 3}, {"taken", false}, {"type", nullptr},
                                                        {"unlocked", nullptr}, {"running", nullptr},
                                                        {"remainingSeconds", nullptr}}));
  // Asking again gives the same bytes.
  EXPECT_EQ(Scene::GameStateDump::Collect().dump(), state.dump());
}

TEST_F(GameScene, StateDumpFollowsAChestThroughItsTimer) {
  Launch();
  // One card is enough to turn a locked warrior into an available one, checked at the end of the
  // test.
  gm().UpdateWarriorCards("warrior_5_epic", 1);
  const auto type = gm().AddChest();
  ASSERT_TRUE(type.has_value());

  // This is a copy of the first slot, where the chest lands because the others are empty too. It
  // does not follow the game, so the dump is collected again after the timer starts.
  nlohmann::ordered_json chest = Scene::GameStateDump::Collect()["chests"][0];
  EXPECT_EQ(chest["taken"], true);
  EXPECT_EQ(chest["type"], GameManager::ToString(*type));
  EXPECT_EQ(chest["unlocked"], false);
  EXPECT_EQ(chest["running"], false);
  EXPECT_TRUE(chest["remainingSeconds"].is_null());  // never started

  gm().StartChestTimer(0);
  chest = Scene::GameStateDump::Collect()["chests"][0];
  EXPECT_EQ(chest["running"], true);
  // The waiting time is in minutes and the dump in seconds: a wait of 15 would give 900. Exact
  // equality works because the fixture's wall clock stands still.
  EXPECT_EQ(chest["remainingSeconds"], gm().GetChestWaitingTime(*type) * 60);

  const nlohmann::ordered_json state = Scene::GameStateDump::Collect();
  EXPECT_EQ(state["warriors"]["warrior_5_epic"]["status"], "Available");
  EXPECT_EQ(state["warriors"]["warrior_5_epic"]["cards"], 1);
}

TEST_F(GameScene, StateDumpWithoutAGameManager) {
  // No launch here. The test relies on the fixture having destroyed the scene of the test before
  // it, and the manager with it.
  const nlohmann::ordered_json state = Scene::GameStateDump::Collect();
  EXPECT_EQ(state["isDataLoaded"], false);
  // The key is present and holds null, so a reader can tell an unknown amount from 0 coins.
  EXPECT_TRUE(state["coins"].is_null());
  EXPECT_TRUE(state["chests"].is_null());
  // Fewer keys than the 24 after a launch: without a manager some are left out altogether, not set
  // to null.
  EXPECT_EQ(state.size(), 16u);
}

}  // namespace
