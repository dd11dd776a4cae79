/*
 * The tests build a small UI scene and ask the tap resolver what a tap on a named object would do,
 * checking the status, the object, the tap point and the problem text it returns. The fixture
 * makes a new scene for each test, and Resolve hands that scene and its event system to the
 * resolver. A test changes the tree or a component and resolves again. No frame is stepped in
 * between, so a change has to show in the very next result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/TapResolver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"

using app::TapResolution;
using app::TapResolver;
using Status = TapResolution::Status;
using engine::GameObject;
using engine::UIFactory;

namespace {

// A menu of two warrior cells with an UpgradeButton each, a Battle button
// and a popup layer drawn above them that starts hidden.
class TapResolverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = std::make_unique<engine::Scene>();
    events = scene->CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
    canvas = &UIFactory::CreateCanvas(*scene, "Canvas")->gameObject();
    GameObject* cells = &UIFactory::CreateRect(canvas, "Cells", {0, 0, 1080, 600})->gameObject();
    // The cells stand side by side: cell 1 starts at x = 0 and cell 2 at x = 540. Their buttons
    // share one name and one local rectangle, so only the path or the position on the canvas tells
    // them apart.
    for (int i = 1; i <= 2; ++i) {
      GameObject* cell =
          &UIFactory::CreateRect(cells, "warrior_" + std::to_string(i) + "_common", {(i - 1) * 540.0f, 0, 540, 600})
               ->gameObject();
      upgrade.push_back(&UIFactory::CreateButton(cell, "UpgradeButton", {100, 400, 300, 120}, "Up")->gameObject());
    }
    battle = &UIFactory::CreateButton(canvas, "BattleButton", {340, 1480, 400, 150}, "BATTLE")->gameObject();
    // Created last under the canvas, after the cells and the Battle button, so it lies over them
    // once it is active. The blocking test depends on this order.
    popup = &UIFactory::CreateBlocker(canvas, "PopupBlocker")->gameObject();
    popup->SetActive(false);
  }

  TapResolution Resolve(const std::string& path) const { return TapResolver::Resolve(*scene, *events, path); }

  std::unique_ptr<engine::Scene> scene;
  engine::EventSystem* events = nullptr;
  GameObject* canvas = nullptr;
  // Index 0 is the button of cell 1 and index 1 that of cell 2. It needs no clearing, as gtest
  // makes a new fixture object for each test.
  std::vector<GameObject*> upgrade;
  GameObject* battle = nullptr;
  GameObject* popup = nullptr;
};

TEST_F(TapResolverTest, NamesAndPathsFindTheOneObjectATapWouldReach) {
  struct Case {
    const char* path;
    Status status;
    GameObject* object;  // the one it resolves to (when it resolves)
  };
  // Null when the button has no such child. The assertion before the loop then ends the test,
  // since a null here would look like a row that expects no object.
  GameObject* label = battle->transform().FindDeep("Label") ? &battle->transform().FindDeep("Label")->gameObject()
                                                             : nullptr;
  const std::vector<Case> cases = {
      {"BattleButton", Status::Ok, battle},
      {"Canvas/BattleButton", Status::Ok, battle},
      {"BattleButton/Label", Status::Ok, label},                        // the caption presses its button
      {"warrior_2_common/UpgradeButton", Status::Ok, upgrade[1]},       // a direct parent tells them apart
      {"Cells/warrior_1_common/UpgradeButton", Status::Ok, upgrade[0]},
      {"Canvas/UpgradeButton", Status::Ambiguous, nullptr},             // an ancestor both share does not
      {"UpgradeButton", Status::Ambiguous, nullptr},
      {"warrior_3_common/UpgradeButton", Status::Missing, nullptr},
      {"UpgradeButton/warrior_1_common", Status::Missing, nullptr},     // the order of a path counts
      {"NoSuchButton", Status::Missing, nullptr},
      {"PopupBlocker", Status::NotShown, nullptr},
      {"EventSystem", Status::NoRectangle, nullptr},
  };
  ASSERT_NE(label, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const TapResolution r = Resolve(c.path);
    EXPECT_EQ(r.status, c.status) << r.Problem();
    // A result that is not ok counts as null, so the table makes no demand on what object holds in
    // that case.
    EXPECT_EQ(r.ok() ? r.object : nullptr, c.object);
  }
  // The tap goes to the centre of the rectangle, in canvas pixels.
  const TapResolution second = Resolve("warrior_2_common/UpgradeButton");
  // Cell 2 starts at 540, its button 100 further in, and half of the 300 width is 150, which gives
  // 790. Down the canvas it is 400 plus half of 120, so 460.
  EXPECT_FLOAT_EQ(second.point.x, 540 + 100 + 150);
  EXPECT_FLOAT_EQ(second.point.y, 400 + 60);
}

TEST_F(TapResolverTest, AnAmbiguousNameListsEveryShownCandidateByItsPath) {
  const TapResolution r = Resolve("UpgradeButton");
  ASSERT_EQ(r.status, Status::Ambiguous);
  EXPECT_EQ(r.candidates, (std::vector<std::string>{"Canvas/Cells/warrior_1_common/UpgradeButton",
                                                    "Canvas/Cells/warrior_2_common/UpgradeButton"}));
  EXPECT_NE(r.Problem().find("\"Canvas/Cells/warrior_2_common/UpgradeButton\""), std::string::npos) << r.Problem();

  // Once one of them is hidden the name is no longer ambiguous: only shown objects count.
  upgrade[0]->transform().parent()->gameObject().SetActive(false);
  // Only the cell was switched off. Its button drops out because a parent is inactive, not through
  // a flag of its own.
  const TapResolution one = Resolve("UpgradeButton");
  EXPECT_EQ(one.status, Status::Ok);
  EXPECT_EQ(one.object, upgrade[1]);
  upgrade[1]->SetActive(false);
  // Objects of that name still exist, one hidden through its parent and one by itself, so the
  // answer is NotShown and not Missing.
  EXPECT_EQ(Resolve("UpgradeButton").status, Status::NotShown);
}

TEST_F(TapResolverTest, WhatIsDrawnOnTopTakesTheTap) {
  popup->SetActive(true);
  const TapResolution r = Resolve("BattleButton");
  EXPECT_EQ(r.status, Status::Blocked);
  EXPECT_EQ(r.onTop, popup);
  EXPECT_EQ(r.Problem(), "\"Canvas/PopupBlocker\" is on top");

  // A layer that lets raycasts through does not block.
  popup->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
  // The popup is still active and still in front; the flag on its group is all that changed since
  // the blocked result.
  EXPECT_EQ(Resolve("BattleButton").status, Status::Ok);

  // A canvas drawn above takes it too, whatever its creation order.
  engine::Canvas* overlay = UIFactory::CreateCanvas(*scene, "Overlay", 10);
  // The banner spans y = 1400 to 1700 over the full width, so it covers the centre of the Battle
  // button at (540, 1555).
  UIFactory::CreatePanel(&overlay->gameObject(), "Banner", {0, 1400, 1080, 300}, engine::Color{0, 0, 0, 1});
  const TapResolution under = Resolve("BattleButton");
  EXPECT_EQ(under.status, Status::Blocked);
  ASSERT_NE(under.onTop, nullptr);
  EXPECT_EQ(under.onTop->name(), "Banner");
}

// Each setting is put back before the next one is tried, so each status has a single cause.
TEST_F(TapResolverTest, AFadingRefusingOrMisplacedControlIsNotTappable) {
  auto* group = canvas->AddComponent<engine::CanvasGroup>();
  group->alpha = 0.98f;  // the last frames of a fade in
  EXPECT_EQ(Resolve("BattleButton").status, Status::NotShown);
  group->alpha = 1;
  EXPECT_EQ(Resolve("BattleButton").status, Status::Ok);

  battle->GetComponent<engine::Button>()->SetInteractable(false);
  EXPECT_EQ(Resolve("BattleButton").status, Status::NotInteractable);
  // The label has no button of its own, so it takes the refusal from the button it sits in.
  EXPECT_EQ(Resolve("BattleButton/Label").status, Status::NotInteractable);
  battle->GetComponent<engine::Button>()->SetInteractable(true);
  group->interactable = false;
  EXPECT_EQ(Resolve("BattleButton").status, Status::NotInteractable);
  group->interactable = true;

  // It starts at x = 1200, past the 1080 that the two cells fill. The group is interactable again
  // by now, so only the position can refuse the tap.
  UIFactory::CreateButton(canvas, "FarButton", {1200, 100, 100, 100}, "");
  EXPECT_EQ(Resolve("FarButton").status, Status::OffScreen);
}

}  // namespace
