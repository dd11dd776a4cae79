#include <gtest/gtest.h>

#include <string>

#include "game/Scene/GameSceneFixture.h"
#include "Scripts/InGameUI/InGameMenuController.h"
#include "Scripts/Quillmoor/AnalyticsSink.h"
#include "Scripts/Tutorial/TutorialController.h"
#include "Scripts/WarriorScripts/WarriorsTowerController.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::GameObject;

// Taps on the screen switches between the menu and the battle, in every order
// a quick finger can give them, and checks that each switch ends where the
// last tap asked, whatever an earlier fade would still have done.
class ScreenFades : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    // A player past the tutorial, whose overlay would take these taps.
    Tutorial::TutorialController::SetIsTutorialDone(true);
    Launch();
    returnToken_ = gm().OnReturnToMainMenu.Subscribe([this] { ++returns; });
  }
  void TearDown() override {
    gm().OnReturnToMainMenu.Unsubscribe(returnToken_);
    GameSceneFixture::TearDown();
  }

  // A finger's tap on the centre of the shown object of that name: what is
  // drawn there must be the object (or inside it), as for a real tap; the
  // finger stays down for one frame. Fades do not stop a finger.
  void Tap(const std::string& name) {
    GameObject* target = nullptr;
    for (const auto& o : scene().objects()) {
      if (o->name() == name && o->activeInHierarchy() && !o->destroyPending()) target = o.get();
    }
    ASSERT_NE(target, nullptr) << name << " is not shown";
    const engine::Rect r = engine::RectTransform::Of(*target)->worldRect();
    const engine::Vector2 p{r.x + r.w / 2, r.y + r.h / 2};
    engine::EventSystem* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    bool reaches = false;
    for (GameObject* hit = events->RaycastTop(p); hit && !reaches;
         hit = hit->transform().parent() ? &hit->transform().parent()->gameObject() : nullptr) {
      reaches = hit == target;
    }
    ASSERT_TRUE(reaches) << "something covers " << name;
    events->PointerDown(p);
    Frames(1);
    events->PointerUp(p);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

  static float Alpha(GameObject* holder) { return holder->GetComponent<engine::CanvasGroup>()->alpha; }
  GameObject* PausePopUp() {
    return gm().InGameMenuHolder->GetComponent<InGameUI::InGameMenuController>()->PauseMenuPopUpHolder;
  }
  void ExpectBattleOnScreen() {
    EXPECT_TRUE(gm().hasBattleStarted);
    EXPECT_TRUE(gm().InGameMenuHolder->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(gm().InGameMenuHolder), 1);
    EXPECT_FALSE(gm().MainMenuHolder->activeSelf());
    EXPECT_FALSE(gm().isGamePaused);
    EXPECT_FALSE(PausePopUp()->activeSelf());
  }
  void ExpectMenuOnScreen() {
    EXPECT_FALSE(gm().hasBattleStarted);
    EXPECT_FALSE(gm().isStartingBattle());
    EXPECT_TRUE(gm().MainMenuHolder->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(gm().MainMenuHolder), 1);
    EXPECT_FALSE(gm().InGameMenuHolder->activeSelf());
    EXPECT_FALSE(PausePopUp()->activeSelf());
  }
  void Surrender() {
    Tap("PauseButton");
    Tap("SurrenderButton");
    Tap("ConfirmSurrenderButton");
  }

  int returns = 0;
  engine::Event<>::Token returnToken_ = 0;
};

TEST_F(ScreenFades, BattleTappedWhileTheMenuFadesBackInStartsABattleThatStaysShown) {
  for (float into : {0.05f, 0.2f, 0.4f}) {
    SCOPED_TRACE(into);
    Tap("BattleButton");
    Seconds(1);
    ASSERT_TRUE(gm().hasBattleStarted);
    Surrender();
    Seconds(into);
    Tap("BattleButton");
    Seconds(1);
    // The abandoned return never finishes: no hidden HUD, no return notice in the new battle.
    ExpectBattleOnScreen();
    EXPECT_EQ(returns, 0);
    Surrender();
    Seconds(1);
    ExpectMenuOnScreen();
    EXPECT_EQ(returns, 1);
    returns = 0;
  }
}

TEST_F(ScreenFades, SurrenderDuringTheStartFadeStaysInTheMenuAndBattleStillStarts) {
  // A battle of two seconds, given up: its time is counted once.
  Tap("BattleButton");
  Seconds(0.6f);
  ASSERT_TRUE(gm().hasBattleStarted);
  Seconds(2);
  Surrender();
  Seconds(1);
  const float before = gm().TotalBattleTime();
  ASSERT_GT(before, 1.9f);
  returns = 0;

  Seconds(2);  // past the analytics bridge's repeat guard
  Quillmoor::AnalyticsSink::ClearRecent();
  Tap("BattleButton");
  Seconds(0.1f);
  Surrender();
  Seconds(1);
  ExpectMenuOnScreen();
  EXPECT_EQ(returns, 1);
  // Nor does it report a failure of a mini-level whose start it never reported.
  EXPECT_TRUE(Quillmoor::AnalyticsSink::recent().empty());
  // The battle that never began adds no time (not the previous battle's again).
  EXPECT_FLOAT_EQ(gm().TotalBattleTime(), before);

  Tap("BattleButton");
  Seconds(1);
  ExpectBattleOnScreen();
}

TEST_F(ScreenFades, APauseFromTheStartFadeOrTheFallenTowerIsGoneWhenTheNextBattleRuns) {
  Tap("BattleButton");
  Seconds(0.1f);
  Tap("PauseButton");
  ASSERT_TRUE(PausePopUp()->activeSelf());
  Seconds(1);
  ExpectBattleOnScreen();

  // Paused in the two seconds between the tower's fall and the end of the battle.
  gm().warriorsTowerControllerInst->Damage(1e9f);
  Seconds(0.5f);
  Tap("PauseButton");
  ASSERT_TRUE(PausePopUp()->activeSelf());
  Seconds(2);
  ASSERT_FALSE(gm().hasBattleStarted);
  gm().ReturnToMainMenu();  // the end popup's collect
  Seconds(1);
  ExpectMenuOnScreen();
  Tap("BattleButton");
  Seconds(1);
  ExpectBattleOnScreen();
}

}  // namespace
