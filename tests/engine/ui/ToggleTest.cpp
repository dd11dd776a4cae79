/*
 * Checks that a toggle reports changes of state and that a group keeps a single toggle on. The
 * tests switch toggles by code, by a sent click and by a press at a point, then compare the
 * recorded notices with the resulting state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using engine::Toggle;
using engine::UIFactory;

namespace {

class ToggleTest : public UiFixture {};

TEST_F(ToggleTest, SetIsOnNotifiesOnlyWhenAskedAndOnlyOnChange) {
  Toggle* t = UIFactory::CreateToggle(root(), "Sound", {0, 0, 400, 80}, "Sound", false);
  std::vector<bool> seen;
  t->onValueChanged += [&](bool v) { seen.push_back(v); };

  // The second argument turns the notice off, but the state and the check graphic must still
  // follow.
  t->SetIsOn(true, false);
  EXPECT_TRUE(t->isOn());
  EXPECT_TRUE(t->graphic()->enabled());
  t->SetIsOn(true);  // no change, no notice
  t->SetIsOn(false);
  EXPECT_FALSE(t->graphic()->enabled());
  events->SendClick(&t->gameObject());
  // Two notices remain: false from the explicit switch-off and true from the click.
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(ToggleTest, GroupKeepsOneOn) {
  auto* group = root()->AddComponent<engine::ToggleGroup>();
  Toggle* a = UIFactory::CreateToggle(root(), "A", {0, 0, 400, 80}, "A", true);
  Toggle* b = UIFactory::CreateToggle(root(), "B", {0, 100, 400, 80}, "B", false);
  a->SetGroup(group);
  b->SetGroup(group);
  int aChanges = 0;
  // Listening starts after both toggles have joined the group, so setup changes are not counted.
  a->onValueChanged += [&](bool) { ++aChanges; };

  // The point lies in B, which spans y 100 to 180. Turning B on makes the group switch A off, with
  // one notice.
  events->PointerDown({50, 140});
  events->PointerUp({50, 140});
  EXPECT_TRUE(b->isOn());
  EXPECT_FALSE(a->isOn());
  EXPECT_EQ(aChanges, 1);
  EXPECT_EQ(group->ActiveToggle(), b);

  // Tapping the one that is on keeps it on unless the group allows none.
  events->SendClick(&b->gameObject());
  EXPECT_TRUE(b->isOn());
  group->allowSwitchOff = true;
  events->SendClick(&b->gameObject());
  EXPECT_FALSE(group->AnyTogglesOn());
}

}  // namespace
