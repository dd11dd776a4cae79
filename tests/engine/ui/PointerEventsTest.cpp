#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/ScrollView.h"

using engine::Button;
using engine::GameObject;
using engine::UIFactory;
using engine::Vector2;

namespace {

// Records the pointer events that reach its object.
struct Recorder : engine::Component, engine::IPointerDownHandler, engine::IPointerUpHandler {
  std::vector<std::string> log;
  void OnPointerDown(const engine::PointerEvent& e) override { log.push_back("down"); }
  void OnPointerUp(const engine::PointerEvent& e) override { log.push_back("up"); }
};

class PointerEventsTest : public UiFixture {
 protected:
  PointerEventsTest() {
    button = UIFactory::CreateButton(root(), "Button", {100, 100, 300, 120}, "Go");
    button->onClick += [this] { ++clicks; };
    button->onPointerDown += [this](const engine::PointerEvent&) { ++downs; };
    button->onPointerUp += [this](const engine::PointerEvent&) { ++ups; };
  }
  void Tap(Vector2 down, Vector2 up) {
    events->PointerDown(down);
    events->PointerUp(up);
  }
  Button* button;
  int clicks = 0, downs = 0, ups = 0;
};

TEST_F(PointerEventsTest, ClickNeedsDownAndUpOnTheSameButton) {
  Tap({150, 150}, {380, 200});  // moved, but released on the button
  EXPECT_EQ(clicks, 1);
  Tap({150, 150}, {600, 600});  // released elsewhere
  EXPECT_EQ(clicks, 1);
  Tap({600, 600}, {150, 150});  // pressed elsewhere
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(downs, 2);
  EXPECT_EQ(ups, 2);  // the release reaches the pressed button wherever it happens
}

TEST_F(PointerEventsTest, PressShowsThePressedLookUntilRelease) {
  events->PointerDown({150, 150});
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(events->pointerDownTarget(), &button->gameObject());
  EXPECT_EQ(button->targetGraphic()->stateTint, button->pressedColor);
  events->PointerUp({150, 150});
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(button->targetGraphic()->stateTint, button->normalColor);
  EXPECT_EQ(events->pointerDownTarget(), nullptr);
}

TEST_F(PointerEventsTest, DraggingAListCancelsTheClickOfTheButtonUnderTheFinger) {
  engine::ScrollView* view = UIFactory::CreateScrollView(root(), "List", {0, 400, 600, 400});
  view->content()->SetSizeDelta({0, 1200});
  Button* item = UIFactory::CreateButton(&view->content()->gameObject(), "Item", {0, 0, 600, 100}, "Item");
  int itemClicks = 0;
  item->onClick += [&] { ++itemClicks; };

  events->PointerDown({300, 450});
  EXPECT_TRUE(item->isPressed());
  events->PointerMove({300, 440});  // within the threshold: still a tap
  EXPECT_TRUE(item->isPressed());
  events->PointerMove({300, 350});
  EXPECT_TRUE(events->isDragging());
  EXPECT_FALSE(item->isPressed());  // let go as soon as the list took the drag
  events->PointerUp({300, 450});
  EXPECT_EQ(itemClicks, 0);

  Tap({300, 450}, {300, 455});
  EXPECT_EQ(itemClicks, 1);
}

TEST_F(PointerEventsTest, ClickFromCodeRespectsInteractableGroupsAndActivity) {
  struct Case {
    const char* what;
    std::function<void(bool)> set;  // true = allow
  };
  auto* group = root()->AddComponent<engine::CanvasGroup>();
  const Case cases[] = {
      {"own flag", [&](bool on) { button->SetInteractable(on); }},
      {"group above", [&](bool on) { group->interactable = on; }},
      {"object active", [&](bool on) { button->gameObject().SetActive(on); }},
      {"component enabled", [&](bool on) { button->SetEnabled(on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clicks = 0;
    c.set(false);
    EXPECT_FALSE(button->Click());
    events->SendClick(&button->gameObject());
    Tap({150, 150}, {150, 150});
    EXPECT_EQ(clicks, 0);
    c.set(true);
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(clicks, 1);
  }
  group->interactable = false;
  Frame();
  EXPECT_EQ(button->targetGraphic()->stateTint, button->disabledColor);
}

TEST_F(PointerEventsTest, NamedPressAndReleaseActLikeATouchOnThatObject) {
  // A release after a press on the same object is a tap.
  EXPECT_TRUE(events->SendPointerDown(&button->gameObject()));
  EXPECT_TRUE(button->isPressed());
  EXPECT_TRUE(events->SendPointerUp(&button->gameObject()));
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(clicks, 1);

  // From a child (the caption) the nearest handler above takes it.
  EXPECT_TRUE(events->SendClick(&button->transform().Find("Label")->gameObject()));
  EXPECT_EQ(clicks, 2);

  // Every handler component on the chosen object gets the event.
  auto* recorder = button->gameObject().AddComponent<Recorder>();
  events->SendPointerDown(&button->gameObject());
  events->SendPointerUp(&button->gameObject());
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(clicks, 3);

  EXPECT_FALSE(events->SendClick(root()));
  EXPECT_FALSE(events->SendPointerDown(nullptr));
}

}  // namespace

namespace {

// A tap or a click from code between frames whose first handler destroys the
// button (a list rebuilt by its own card's button): the later handlers still
// run with the button there, and it is gone once the input has been handled.
TEST_F(PointerEventsTest, ObjectsDestroyedByAHandlerBetweenFramesStayUntilTheHandlersEnd) {
  struct Case {
    const char* what;
    std::function<void(Button*)> press;
  };
  const Case cases[] = {
      {"tap", [this](Button* b) {
         const Vector2 at{250, 660};
         events->PointerDown(at);
         events->PointerUp(at);
       }},
      {"click from code", [](Button* b) { b->Click(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Button* doomed = UIFactory::CreateButton(root(), "Doomed", {100, 600, 300, 120}, "Rebuild");
    engine::Handle<GameObject> handle(&doomed->gameObject());
    bool laterSawIt = false;
    doomed->onClick.Subscribe([&] { engine::Destroy(handle.get()); });
    doomed->onClick.Subscribe([&] { laterSawIt = handle.get() != nullptr; });
    c.press(doomed);
    EXPECT_TRUE(laterSawIt);
    EXPECT_EQ(handle.get(), nullptr);
  }
}

}  // namespace
