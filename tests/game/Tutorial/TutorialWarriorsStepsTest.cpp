/*
 * Covers the tutorial steps that point at a warrior's card, the reset that restarts a finished
 * tutorial, and the start-up check of the cards a level-up needs. The card tests open the warriors
 * tab through its button, call a step back and then change what it can find: a closed card, an
 * open one, or none. The last test runs the game on a temporary data folder with one changed
 * value. Stored values and the data folder have to be in place before Launch, since start-up reads
 * them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/Scene/GameSceneFixture.h"
#include "Scripts/InGameUI/InGameMenuController.h"
#include "Scripts/MainMenuUI/UpgradeWarriorsMenu/WarriorUpgradeCellController.h"
#include "Scripts/Tutorial/TutorialCellStep.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace {

using GameManager::AllWarriorsEnum;
using Tutorial::TutorialController;

// The steps in the warriors menu, and the reset that brings the tutorial back.
class TutorialWarriorsSteps : public GameSceneFixture {
 protected:
  // Builds the object's name from the number, so 8 gives TutorialStep_8. It suits just the steps
  // that carry a TutorialCellStep, as the component is used at once.
  Tutorial::TutorialCellStep& CellStep(int number) {
    return *Named("TutorialStep_" + std::to_string(number))->GetComponent<Tutorial::TutorialCellStep>();
  }
  // A player past the tutorial, on the warriors tab, with the layer called back for one step.
  void ShowStepInTheWarriorsTab(int step) {
    PresetTutorialDone();
    Launch();
    RunFor(0.2f);
    // The click handler is invoked directly, so nothing lying over the button matters; the second
    // that follows gives the tab time to open.
    Named("UpgradeSectionButton")->GetComponent<engine::Button>()->onClick.Invoke();
    RunFor(1);
    TutorialController::ActivateTutorialStep(step, 0, true);
    Frames(2);
  }
};

TEST_F(TutorialWarriorsSteps, TheUpgradeTargetWaitsUntilTheCardIsOpen) {
  PresetTutorialDone();
  // The cards are stored before Launch, while the coins go to the running game; the upgrade needs
  // both.
  engine::StoredSettings::instance().SetInt("warrior_2_common_Cards", 15);
  Launch();
  gm().CollectCoins(500);
  RunFor(0.2f);
  Named("UpgradeSectionButton")->GetComponent<engine::Button>()->onClick.Invoke();
  RunFor(1);
  TutorialController::ActivateTutorialStep(8, 0, true);
  Frames(2);
  ASSERT_TRUE(Shown("TutorialStep_8"));
  EXPECT_FALSE(Shown("TutorialStep_8_Target")) << "the card is closed: its upgrade button is not there";

  // Asks the step itself for the card, so the test opens the very one the step is watching.
  MainMenuUI::WarriorUpgradeCellController* cell = CellStep(8).FindCell();
  ASSERT_NE(cell, nullptr);
  cell->OnClickToExpand();
  // Gives the card time to unfold. The step then shows its target without being activated again.
  RunFor(0.5f);
  ASSERT_TRUE(Shown("TutorialStep_8_Target"));
  Tap("TutorialStep_8_Target");
  EXPECT_TRUE(Shown("InfoPopup"));
  EXPECT_EQ(TutorialController::TutorialStepReached(), 9);
}

TEST_F(TutorialWarriorsSteps, WithoutTheCardStepSevenGoesOnAndStepEightStays) {
  ShowStepInTheWarriorsTab(7);
  // An object without children takes the place of the card grid, so FindCell has nothing to find.
  // Step 8 gets it too, because step 7 leads straight to it.
  engine::GameObject* empty = scene().CreateGameObject("NoCards");
  CellStep(7).CardsGridParent = empty;
  CellStep(8).CardsGridParent = empty;
  // Activated once more, so that step 7 begins with the empty grid instead of the card it could
  // find before.
  TutorialController::ActivateTutorialStep(7, 0, true);
  Frames(2);
  ASSERT_EQ(CellStep(7).FindCell(), nullptr);
  {
    engine::Debug::Capture log;
    // Called directly, as without a card there is no target to tap.
    CellStep(7).ExecuteTutorialStep();
    EXPECT_TRUE(log.Contains("TutorialStep_7: Warrior with id warrior_2_common not found"));
  }
  RunFor(0.5f);
  EXPECT_EQ(TutorialController::TutorialStepReached(), 8);
  ASSERT_TRUE(Shown("TutorialStep_8"));
  {
    engine::Debug::Capture log;
    CellStep(8).ExecuteTutorialStep();
    EXPECT_TRUE(log.Contains("TutorialStep_8: Warrior with id warrior_2_common not found"));
  }
  // Step 7 moved on within 0.5 s; waiting three times as long shows that step 8 is really staying
  // and not just slower.
  RunFor(1.5f);
  EXPECT_TRUE(Shown("TutorialStep_8"));
  EXPECT_EQ(TutorialController::TutorialStepReached(), 8);
}

TEST_F(TutorialWarriorsSteps, TheResetButtonBringsAFinishedTutorialBackFromStepZero) {
  PresetTutorialDone();
  engine::StoredSettings::instance().SetInt("TutorialStepReached", 11);
  Launch();
  ASSERT_FALSE(Named("TutorialLayer")->activeSelf());

  gm().ResetGameClicked();
  // Step 0 does its work within this tenth of a second. The battle may be starting or already
  // running by then, so both states are accepted below.
  RunFor(0.1f);
  EXPECT_TRUE(Named("TutorialLayer")->activeSelf());
  EXPECT_FALSE(TutorialController::IsTutorialDone());
  EXPECT_EQ(TutorialController::TutorialStepReached(), 1) << "step 0 has pressed the battle button";
  EXPECT_TRUE(gm().isStartingBattle() || gm().hasBattleStarted);
  auto* hud = gm().InGameMenuHolder->GetComponent<InGameUI::InGameMenuController>();
  EXPECT_EQ(hud->_forcedRandomWarrior, AllWarriorsEnum::warrior_1_common);
  RunFor(2);
  EXPECT_TRUE(Shown("TutorialStep_1_Target"));
}

// The warrior to level up must get enough cards from the first chest: data
// that asks for more stops the start-up, naming the warrior and the key.
TEST_F(TutorialWarriorsSteps, DataThatTheFirstChestCannotLevelUpIsAStartUpError) {
  // Test runs of other checkouts share the temporary folder.
  const auto dir =
      std::filesystem::temp_directory_path() / ("mergekeep-tutorial-costly-archer-" + std::to_string(::getpid()));
  // A process number can come round again, so a folder left by an earlier run is cleared first.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // These four files are copied unchanged, so only warriorsData can cause the error. LoadText
  // still reads the game's own folder here, which is why the copying comes before SetDataDir.
  for (const char* name : {"generalData", "enemySpawnData", "enemiesData", "ChestsData"}) {
    std::ofstream(dir / (std::string(name) + ".json")) << *engine::Resources::LoadText(std::string("JSON/") + name);
  }
  nlohmann::ordered_json warriors = nlohmann::ordered_json::parse(*engine::Resources::LoadText("JSON/warriorsData"));
  // 16 cards is more than the first chest can give this warrior.
  warriors["warrior_2_common"]["UpgradeCardsAmount"] = 16;
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // game reads it.
  std::ofstream(dir / "warriorsData.json") << warriors.dump(2);
  engine::Resources::SetDataDir(dir);

  Launch();

  EXPECT_FALSE(gm().isDataLoaded);
  // rfind from position 0 tests for a prefix: the file, warrior and key are fixed, the wording
  // after them is free.
  EXPECT_EQ(gm().dataError().rfind("JSON/warriorsData: warrior_2_common: UpgradeCardsAmount: ", 0), 0u)
      << gm().dataError();
  EXPECT_EQ(TutorialController::TutorialStepReached(), -1);
  std::filesystem::remove_all(dir);
}

}  // namespace
