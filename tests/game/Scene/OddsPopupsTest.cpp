#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "Scripts/MainMenuUI/BattleMenuController.h"
#include "Scripts/MainMenuUI/Popup.h"
#include "Scripts/MainMenuUI/PopupQueue.h"
#include "engine/core/Input.h"
#include "engine/ui/FocusNavigator.h"

namespace {

// The odds popups open over what they are asked from, as every popup does:
// listed on top, closed first by the back key, and closed they leave the
// popup under them as it was with the focus back on their "?". A popup
// waiting in the queue meanwhile waits on until the screen is free.
class OddsPopups : public GameSceneFixture {
 protected:
  void TearDown() override {
    engine::Input::Reset();
    GameSceneFixture::TearDown();
  }
  void Press(engine::Key key) {
    engine::Input::PressKey(key);
    Frames(1);
    engine::Input::ReleaseKey(key);
    engine::Input::EndFrame();
    Frames(1);
  }
  std::string Focused() { return scene().FindObjectOfType<engine::FocusNavigator>()->FocusedPath(); }
  static std::vector<std::string> Popups() {
    std::vector<std::string> names;
    for (const MainMenuUI::Popup* popup : MainMenuUI::Popup::Open()) names.push_back(popup->Name());
    return names;
  }
  // Tab until the focus ring is on `name`; false when a whole round never gets there.
  bool TabTo(const std::string& name) {
    for (int i = 0; i < 40 && Focused() != name; ++i) Press(engine::Key::Tab);
    return Focused() == name;
  }
  void ReadyChestInFirstSlot() {
    double* now = &now_;
    engine::Time::SetWallSource([now] { return *now; });
    gm().SetNextRiggedChest(GameManager::ChestType::Rare, {{"coins", 100}, {"warrior_1_common", 2}});
    ASSERT_TRUE(gm().AddChest());
    gm().StartChestTimer(0);
    now_ += 24 * 3600;
    scene().FindObjectOfType<MainMenuUI::BattleMenuController>(true)->PopulateChests();
    Frames(2);
  }

  enum class Where { ChestToStart, ChestBeingOpened, Battle };
  void Reach(Where where) {
    if (where == Where::ChestToStart) engine::StoredSettings::instance().SetInt("ChestTaken_0", 1);
    Launch();
    switch (where) {
      case Where::ChestToStart:
        Tap("ChestSlot_0");
        Frames(2);
        break;
      case Where::ChestBeingOpened:
        ReadyChestInFirstSlot();
        Tap("ChestSlot_0");
        RunFor(1.5f);
        break;
      case Where::Battle:
        Tap("BattleButton");
        RunFor(2);
        break;
    }
  }

  double now_ = kWallClock;
};

TEST_F(OddsPopups, OpenOverWhatTheyWereAskedFromAndReturnToIt) {
  struct Case {
    const char* what;
    Where where;
    std::vector<std::string> under;  // the popups the odds open over
    const char* question;
    const char* oddsPopup;
  };
  const Case cases[] = {
      {"a chest to start", Where::ChestToStart, {"StartChestPopup"}, "ChestOddsButton", "ChestOddsPopup"},
      {"a chest being opened", Where::ChestBeingOpened, {"ChestOpenRewardPopup"}, "ChestOddsButton", "ChestOddsPopup"},
      {"a battle", Where::Battle, {}, "SummonOddsButton", "SummonOddsPopup"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::StoredSettings::instance().DeleteAll();
    engine::Time::Reset();
    PresetTutorialDone();
    Reach(c.where);
    ASSERT_EQ(Popups(), c.under);
    // A popup asked for meanwhile waits for the screen (the main menu's queue; a battle has none).
    bool waitingOpened = false;
    if (!c.under.empty()) MainMenuUI::PopupQueue::OpenWhenFree("Waiting", [&waitingOpened] { waitingOpened = true; });

    ASSERT_TRUE(TabTo(c.question));
    Press(engine::Key::Return);
    std::vector<std::string> over = c.under;
    over.push_back(c.oddsPopup);
    EXPECT_EQ(Popups(), over) << "the odds open at once, on top";
    Press(engine::Key::Tab);
    EXPECT_EQ(Focused(), "CloseOddsButton") << "the keys move within the odds popup";
    Press(engine::Key::Escape);
    EXPECT_EQ(Popups(), c.under) << "the back key closes the odds first";
    EXPECT_EQ(Focused(), c.question) << "the focus is back where the odds were asked from";
    // Back on the "?", the pad's A asks again, and taps their OK.
    Press(engine::Key::PadA);
    EXPECT_EQ(Popups(), over);
    ASSERT_TRUE(TabTo("OddsOkButton"));
    Press(engine::Key::PadA);
    EXPECT_EQ(Popups(), c.under);
    EXPECT_EQ(Focused(), c.question);
    EXPECT_FALSE(waitingOpened) << "the waiting popup still waits for the popup under the odds";
    scene_.reset();
  }
}

}  // namespace
