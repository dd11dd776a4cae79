#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"

using engine::Button;
using engine::FocusNavigator;
using engine::Input;
using engine::Key;
using engine::UIFactory;

namespace {

// A grid of four buttons:  A B
//                          C D
class FocusNavigatorTest : public UiFixture {
 protected:
  void SetUp() override {
    Input::Reset();
    for (const auto& [name, rect] : std::vector<std::pair<std::string, engine::Rect>>{
             {"A", {100, 100, 200, 120}}, {"B", {500, 100, 200, 120}}, {"C", {100, 400, 200, 120}}, {"D", {500, 400, 200, 120}}}) {
      Button* b = UIFactory::CreateButton(root(), name, rect, name);
      b->onClick.Subscribe([this, name = name] { clicked.push_back(name); });
    }
    navigator = scene.CreateGameObject("Focus")->AddComponent<FocusNavigator>();
    Frame();
  }
  void TearDown() override { Input::Reset(); }
  void Press(Key key) {
    Input::PressKey(key);
    Frame();
    Input::ReleaseKey(key);
    Input::EndFrame();
  }
  std::string Focused() { return navigator->FocusedPath(); }

  FocusNavigator* navigator = nullptr;
  std::vector<std::string> clicked;
};

TEST_F(FocusNavigatorTest, TabGoesInReadingOrderAndArrowsToTheNeighbour) {
  EXPECT_EQ(Focused(), "");
  const std::vector<std::string> tabs{"A", "B", "C", "D", "A"};
  for (const std::string& expected : tabs) {
    Press(Key::Tab);
    EXPECT_EQ(Focused(), expected);
  }
  Press(Key::Right);
  EXPECT_EQ(Focused(), "B");
  Press(Key::Down);
  EXPECT_EQ(Focused(), "D");
  Press(Key::Right);  // nothing that way: the focus stays
  EXPECT_EQ(Focused(), "D");
  // The pad's d-pad is the arrows.
  Press(Key::PadLeft);
  EXPECT_EQ(Focused(), "C");
  Press(Key::PadUp);
  EXPECT_EQ(Focused(), "A");
}

TEST_F(FocusNavigatorTest, ReturnOrTheKeypadsATapsTheFocusedControl) {
  Press(Key::Tab);
  Press(Key::Return);
  Press(Key::Tab);
  Press(Key::PadA);
  EXPECT_EQ(clicked, (std::vector<std::string>{"A", "B"}));
}

TEST_F(FocusNavigatorTest, ControlsUnderABlockerCannotBeFocusedNorPressed) {
  Press(Key::Tab);
  ASSERT_EQ(Focused(), "A");
  // A sheet over A and C, as a popup's backdrop would lie (it takes taps, it is no button).
  Box(root(), "Sheet", {0, 0, 400, 1920});
  Frame();
  Press(Key::Return);  // the focused A is covered: the focus moves on instead of pressing
  EXPECT_TRUE(clicked.empty());
  EXPECT_EQ(Focused(), "B");
  for (int i = 0; i < 4; ++i) {
    Press(Key::Tab);
    EXPECT_TRUE(Focused() == "B" || Focused() == "D") << Focused();
  }
}

// A popup over the screen takes the focus from the control that opened it and
// gives it back when it closes, one popup at a time when they lie over each
// other; a control gone meanwhile (its screen left) is not focused again.
TEST_F(FocusNavigatorTest, AClosedPopupReturnsTheFocusToWhereItWasOpenedFrom) {
  auto popup = [this](const std::string& name) {
    engine::GameObject* sheet = Box(root(), name, {0, 0, 1080, 1920});
    UIFactory::CreateButton(sheet, name + "Ok", {400, 1200, 280, 140}, "OK");
    Frame();
    return sheet;
  };
  Press(Key::Tab);
  Press(Key::Tab);
  ASSERT_EQ(Focused(), "B");
  engine::GameObject* first = popup("First");
  EXPECT_EQ(Focused(), "") << "B lies under the popup";
  Press(Key::Tab);
  EXPECT_EQ(Focused(), "FirstOk");
  engine::GameObject* second = popup("Second");
  Press(Key::Down);
  EXPECT_EQ(Focused(), "SecondOk");
  second->SetActive(false);
  Frame();
  EXPECT_EQ(Focused(), "FirstOk");
  first->SetActive(false);
  Frame();
  EXPECT_EQ(Focused(), "B");
  Press(Key::Return);
  EXPECT_EQ(clicked, (std::vector<std::string>{"B"}));

  // B goes with its screen while a popup lies over it: nothing takes the focus back.
  engine::GameObject* third = popup("Third");
  scene.FindIncludingInactive("B")->SetActive(false);
  third->SetActive(false);
  Frame();
  EXPECT_EQ(Focused(), "");
  Press(Key::Tab);
  EXPECT_EQ(Focused(), "A");
}

}  // namespace
