/*
 * Checks which object the event system reports as topmost at a canvas point. Each test builds
 * overlapping boxes with the fixture, calls RaycastTop and compares the result with the object
 * that should lie on top. The order under test comes from sibling position, parent and child,
 * canvas sorting order and lifted subtrees, while inactive objects, clipping and canvas groups
 * take objects out of the running. One test goes further and sends real presses, to show that what
 * the ray hits decides whether a button is clicked.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SortingOverride.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::UIFactory;

namespace {

class RaycastTest : public UiFixture {};

TEST_F(RaycastTest, LaterSiblingsAndChildrenLieOnTop) {
  GameObject* back = Box(root(), "Back", {0, 0, 400, 400});
  GameObject* front = Box(root(), "Front", {100, 100, 100, 100});
  GameObject* inner = Box(back, "Inner", {0, 0, 50, 50});
  // Back and Front both cover (150, 150), so the later sibling must win. (20, 20) is shared by
  // Back and its child, and (300, 300) is past Front's edge at 200, which leaves Back alone.
  EXPECT_EQ(events->RaycastTop({150, 150}), front);
  EXPECT_EQ(events->RaycastTop({20, 20}), inner);
  EXPECT_EQ(events->RaycastTop({300, 300}), back);
  EXPECT_EQ(events->RaycastTop({900, 900}), nullptr);

  // Reordering needs no rebuild: with Front now first, Back is drawn after it and covers it at the
  // same point.
  front->transform().SetAsFirstSibling();
  EXPECT_EQ(events->RaycastTop({150, 150}), back);
}

TEST_F(RaycastTest, HigherCanvasWinsWhateverTheCreationOrder) {
  engine::Canvas* popup = UIFactory::CreateCanvas(scene, "Popup", 5);
  GameObject* onPopup = Box(&popup->gameObject(), "OnPopup", {0, 0, 200, 200});
  Box(root(), "Late", {0, 0, 200, 200});  // made later, but on the lower canvas
  EXPECT_EQ(events->RaycastTop({50, 50}), onPopup);

  // Changing the order on a live canvas must count at the next raycast. At -1 the popup falls
  // below the fixture's canvas, so the same point now gives the other box.
  popup->sortingOrder = -1;
  EXPECT_EQ(events->RaycastTop({50, 50})->name(), "Late");
}

TEST_F(RaycastTest, HiddenAndNonTargetGraphicsAreSeenThrough) {
  GameObject* under = Box(root(), "Under", {0, 0, 300, 300});
  GameObject* over = Box(root(), "Over", {0, 0, 300, 300});
  const engine::Vector2 p{10, 10};
  ASSERT_EQ(events->RaycastTop(p), over);

  // Each case carries its own undo, so one way of hiding never leaks into the next case.
  struct Case {
    const char* what;
    std::function<void()> hide, show;
  };
  auto* group = over->AddComponent<engine::CanvasGroup>();
  auto* image = over->GetComponent<engine::Image>();
  const Case cases[] = {
      {"inactive", [&] { over->SetActive(false); }, [&] { over->SetActive(true); }},
      {"not a raycast target", [&] { image->raycastTarget = false; }, [&] { image->raycastTarget = true; }},
      {"disabled graphic", [&] { image->SetEnabled(false); }, [&] { image->SetEnabled(true); }},
      {"group not blocking", [&] { group->blocksRaycasts = false; }, [&] { group->blocksRaycasts = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.hide();
    EXPECT_EQ(events->RaycastTop(p), under);
    c.show();
    // Getting Over back proves that the hide step alone made the difference and that the state is
    // restored.
    EXPECT_EQ(events->RaycastTop(p), over);
  }

  // A group that does not block hides the whole subtree, and alpha 0 alone does not.
  GameObject* child = Box(over, "Child", {0, 0, 50, 50});
  group->blocksRaycasts = false;
  // Child covers p too, so a hit on Under shows that the group on Over also silences its
  // descendants.
  EXPECT_EQ(events->RaycastTop(p), under);
  group->blocksRaycasts = true;
  group->alpha = 0;
  EXPECT_EQ(events->RaycastTop(p), child);

  // A caption never hides its button.
  UIFactory::CreateText(root(), "Caption", {0, 0, 300, 300}, "hello");
  EXPECT_EQ(events->RaycastTop(p), child);
}

TEST_F(RaycastTest, InvisibleBlockerSwallowsTouches) {
  engine::Button* button = UIFactory::CreateButton(root(), "Button", {0, 0, 200, 100}, "Go");
  int clicks = 0;
  button->onClick += [&] { ++clicks; };
  // The blocker is made after the button under the same parent, so it lies on top and takes the
  // press.
  engine::Image* blocker = UIFactory::CreateBlocker(root(), "Blocker");

  events->PointerDown({50, 50});
  events->PointerUp({50, 50});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(events->RaycastTop({50, 50}), &blocker->gameObject());

  // The same press now reaches the button, which shows that the blocker alone had stopped it.
  blocker->gameObject().SetActive(false);
  events->PointerDown({50, 50});
  events->PointerUp({50, 50});
  EXPECT_EQ(clicks, 1);
}

TEST_F(RaycastTest, ItemsScrolledOutOfTheViewportCannotBeHit) {
  engine::ScrollView* view = UIFactory::CreateScrollView(root(), "List", {0, 0, 500, 300});
  GameObject* content = &view->content()->gameObject();
  view->content()->SetSizeDelta({0, 900});
  GameObject* below = Box(content, "Below", {0, 400, 500, 100});  // under the viewport's bottom edge
  GameObject* visible = Box(content, "Visible", {0, 100, 500, 100});
  Box(root(), "Under", {0, 350, 500, 200});
  // With content at the top, Visible spans y 100 to 200. Below spans 400 to 500 and would contain
  // (250, 450), but the viewport ends at 300, so the hit goes to Under, which spans 350 to 550.
  EXPECT_EQ(events->RaycastTop({250, 150}), visible);
  EXPECT_EQ(events->RaycastTop({250, 450})->name(), "Under");

  view->SetVerticalNormalizedPosition(0.5f);  // content up by 300
  // 900 of content in a 300 viewport leaves 600 to scroll, and half of that moves Below from y 400
  // to 100, under the tested point.
  EXPECT_EQ(events->RaycastTop({250, 150}), below);
}

}  // namespace

namespace {

// Touches go to a lifted subtree before the siblings drawn after it, but not
// where its viewport clips it away; a lifted object inside a lifted one is on
// top of both.
TEST_F(RaycastTest, LiftedSubtreesAreTriedFirstWithinTheirClip) {
  engine::ScrollView* view = UIFactory::CreateScrollView(root(), "List", {0, 0, 400, 400});
  GameObject* content = &view->content()->gameObject();
  GameObject* lifted = Box(content, "Lifted", {0, 0, 300, 600});
  GameObject* later = Box(content, "Later", {100, 100, 300, 300});
  GameObject* outside = Box(root(), "Outside", {0, 300, 50, 200});
  lifted->AddComponent<engine::SortingOverride>();
  // Later and Lifted both cover (200, 200), and Outside, a later sibling of the whole list, also
  // covers (20, 320). Lifted wins over both. It reaches down to y 600, yet the viewport cuts it at
  // 400, so (20, 450) belongs to Outside.
  EXPECT_EQ(events->RaycastTop({200, 200}), lifted);
  EXPECT_EQ(events->RaycastTop({20, 320}), lifted);
  EXPECT_EQ(events->RaycastTop({20, 450}), outside);  // clipped away below the viewport

  GameObject* inner = Box(lifted, "Inner", {0, 0, 50, 50});
  GameObject* innerLifted = Box(inner, "InnerLifted", {0, 0, 20, 20});
  innerLifted->AddComponent<engine::SortingOverride>();
  Box(lifted, "Cover", {0, 0, 50, 50});  // later in the lifted subtree, over Inner
  EXPECT_EQ(events->RaycastTop({10, 10}), innerLifted);

  // Disabling the override is enough to bring back plain sibling order, in which Later covers
  // Lifted.
  lifted->GetComponent<engine::SortingOverride>()->SetEnabled(false);
  EXPECT_EQ(events->RaycastTop({200, 200}), later);
}

}  // namespace
