#include "Scripts/Utilities/SortingLayerBaseOnYAxis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using Utilities::SortingLayerBaseOnYAxis;
using Utilities::TypeSorting;

constexpr float kFrame = 1.0f / 60;

// A unit-like object: a body sprite on the root, a weapon sprite on a child
// and a hidden shadow sprite on an inactive child, each with its own order.
struct Sorted {
  SortingLayerBaseOnYAxis* sorter;
  std::vector<engine::SpriteRenderer*> sprites;  // body, weapon, shadow
  engine::GameObject* root() const { return &sorter->gameObject(); }
  std::vector<int> orders() const {
    std::vector<int> out;
    for (auto* s : sprites) out.push_back(s->sortingOrder);
    return out;
  }
};

class SortingLayerTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Time::Reset(); }

  // Built as a template would be: the sorter wakes once the whole tree exists.
  Sorted Make(float y, TypeSorting type, std::vector<int> authored = {5, 7, 2}, bool active = true) {
    scene.BeginBuild();
    engine::GameObject* root = scene.CreateGameObject("Unit");
    root->transform().SetPosition({0, y, 0});
    if (!active) root->SetActive(false);
    engine::GameObject* weapon = scene.CreateGameObject("Weapon", &root->transform());
    engine::GameObject* shadow = scene.CreateGameObject("Shadow", &root->transform());
    shadow->SetActive(false);
    Sorted out;
    for (engine::GameObject* g : {root, weapon, shadow}) {
      auto* sprite = g->AddComponent<engine::SpriteRenderer>();
      sprite->sortingOrder = authored[out.sprites.size()];
      out.sprites.push_back(sprite);
    }
    out.sorter = root->AddComponent<SortingLayerBaseOnYAxis>();
    out.sorter->type = type;
    scene.EndBuild();
    return out;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kFrame);
  }

  static void MoveTo(const Sorted& s, float y) { s.root()->transform().SetPosition({0, y, 0}); }
  static std::vector<int> Shifted(std::vector<int> authored, float y) {
    for (int& o : authored) o += SortingLayerBaseOnYAxis::OrderShift(y);
    return authored;
  }

  engine::Scene scene;
};

TEST_F(SortingLayerTest, ShiftIsMinusHeightTimesTenThousandTruncatedTowardsZero) {
  struct Case {
    float y;
    int shift;
  };
  const float inf = std::numeric_limits<float>::infinity();
  for (const Case& c : {Case{0.5f, -5000}, Case{-0.25f, 2500}, Case{1.23456f, -12345}, Case{-1.23456f, 12345},
                        Case{-0.00005f, 0}, Case{0.00009f, 0}, Case{0.0001f, -1}, Case{0, 0},
                        Case{std::nanf(""), 0}, Case{inf, -1000000000}, Case{-inf, 1000000000}}) {
    SCOPED_TRACE(c.y);
    EXPECT_EQ(SortingLayerBaseOnYAxis::OrderShift(c.y), c.shift);
  }
}

TEST_F(SortingLayerTest, LowerObjectIsDrawnInFrontAndKeepsItsAuthoredOffsets) {
  const Sorted high = Make(0.5f, TypeSorting::OneTime, {5, 5, 5});
  const Sorted low = Make(-0.25f, TypeSorting::OneTime, {5, 5, 5});
  EXPECT_EQ(high.orders(), (std::vector<int>{-4995, -4995, -4995}));
  EXPECT_EQ(low.orders(), (std::vector<int>{2505, 2505, 2505}));

  // Children, the inactive one included, move by the same shift as the root.
  const Sorted unit = Make(1.0f, TypeSorting::OneTime, {5, 7, 2});
  EXPECT_EQ(unit.orders(), (std::vector<int>{-9995, -9993, -9998}));
}

TEST_F(SortingLayerTest, EachTypeSortsWhenItShould) {
  struct Case {
    TypeSorting type;
    bool sortsWhenEnabled;
    bool followsMovement;
  };
  const std::vector<int> authored{5, 7, 2};
  for (const Case& c : {Case{TypeSorting::Update, true, true}, Case{TypeSorting::OneTime, true, false},
                        Case{TypeSorting::Initial, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const Sorted s = Make(0.3f, c.type);
    EXPECT_EQ(s.orders(), c.sortsWhenEnabled ? Shifted(authored, 0.3f) : authored);
    MoveTo(s, -0.2f);
    Frames(2);
    const std::vector<int> before = c.sortsWhenEnabled ? Shifted(authored, 0.3f) : authored;
    EXPECT_EQ(s.orders(), c.followsMovement ? Shifted(authored, -0.2f) : before);
  }
}

TEST_F(SortingLayerTest, UpdateTypeFollowsOnlyWhileEnabledAndIgnoresTinyMoves) {
  const std::vector<int> authored{5, 7, 2};
  const Sorted s = Make(0, TypeSorting::Update);
  Frames(1);

  // Below a thousandth of a unit per frame the order stays.
  MoveTo(s, 0.0005f);
  Frames(1);
  EXPECT_EQ(s.orders(), authored);
  MoveTo(s, 0.0025f);
  Frames(1);
  EXPECT_EQ(s.orders(), Shifted(authored, 0.0025f));

  s.sorter->SetEnabled(false);
  MoveTo(s, 2.0f);
  Frames(2);
  EXPECT_EQ(s.orders(), Shifted(authored, 0.0025f));

  // Enabling again sorts at once and keeps following.
  s.sorter->SetEnabled(true);
  EXPECT_EQ(s.orders(), Shifted(authored, 2.0f));
  MoveTo(s, -3.0f);
  Frames(1);
  EXPECT_EQ(s.orders(), Shifted(authored, -3.0f));

  // Deactivating the object stops it the same way.
  s.root()->SetActive(false);
  MoveTo(s, 4.0f);
  Frames(2);
  EXPECT_EQ(s.orders(), Shifted(authored, -3.0f));
}

TEST_F(SortingLayerTest, InitialSortsForTheGivenHeightAndSwitchesType) {
  const std::vector<int> authored{5, 7, 2};
  const Sorted s = Make(0.2f, TypeSorting::Update);

  // A fixed height, not the position, and no more following.
  s.sorter->Initial(0.5f, TypeSorting::Initial);
  EXPECT_EQ(s.sorter->type, TypeSorting::Initial);
  EXPECT_EQ(s.orders(), Shifted(authored, 0.5f));
  MoveTo(s, -1.0f);
  Frames(2);
  EXPECT_EQ(s.orders(), Shifted(authored, 0.5f));

  // Update re-sorts from the real position and follows from then on;
  // repeated calls never start a second follower or lose the authored base.
  s.sorter->Initial(0.5f, TypeSorting::Update);
  s.sorter->Initial(0.7f, TypeSorting::Update);
  EXPECT_EQ(s.orders(), Shifted(authored, -1.0f));
  MoveTo(s, 1.5f);
  Frames(1);
  EXPECT_EQ(s.orders(), Shifted(authored, 1.5f));

  s.sorter->Initial(-0.1f, TypeSorting::OneTime);
  MoveTo(s, 3.0f);
  Frames(2);
  EXPECT_EQ(s.orders(), Shifted(authored, -0.1f));
}

TEST_F(SortingLayerTest, SpritesAreCollectedOnceWithTheirAuthoredOrders) {
  const std::vector<int> authored{5, 7, 2};
  // Placed by its spawner while still hidden: the sorter has not woken yet.
  const Sorted s = Make(0, TypeSorting::Initial, authored, false);
  s.sorter->Initial(1.0f, TypeSorting::Initial);
  EXPECT_EQ(s.orders(), Shifted(authored, 1.0f));

  // Waking later must not take the shifted orders as the authored ones.
  s.root()->SetActive(true);
  s.sorter->Initial(0, TypeSorting::Initial);
  EXPECT_EQ(s.orders(), authored);

  // A sprite added after collection is not sorted; a destroyed one is skipped.
  auto* late = s.root()->AddComponent<engine::SpriteRenderer>();
  late->sortingOrder = 9;
  scene.Destroy(s.sprites[1]);
  s.sorter->Initial(-0.5f, TypeSorting::Initial);
  EXPECT_EQ(late->sortingOrder, 9);
  EXPECT_EQ(s.sprites[0]->sortingOrder, 5 + 5000);
  EXPECT_EQ(s.sprites[2]->sortingOrder, 2 + 5000);
}

}  // namespace
