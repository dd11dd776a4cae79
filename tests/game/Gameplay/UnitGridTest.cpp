#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "Scripts/Gameplay/UnitBase.h"
#include "Scripts/Gameplay/UnitGrid.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/Gameplay/UnitFixtures.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Gameplay::UnitBase;
using Gameplay::UnitGrid;

namespace {

// One random battlefield: the candidates a side would offer and where seekers stand.
struct Layout {
  std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
  std::vector<GameObject*> candidates;
  std::vector<Vector3> seekers;
};

enum class Kind { Spread, Lattice, Clusters, Degenerate };

Layout MakeLayout(Kind kind, std::mt19937& rng) {
  Layout l;
  engine::Scene& s = *l.scene;
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto lattice = [&](int lo, int hi) { return static_cast<float>(std::uniform_int_distribution<int>(lo, hi)(rng)); };
  auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
  const int count = std::uniform_int_distribution<int>(1, 250)(rng);

  for (int i = 0; i < count; ++i) {
    Vector3 pivot;
    Vector2 size, offset;
    Vector3 scale{1, 1, 1};
    switch (kind) {
      case Kind::Spread:  // a battlefield's worth of units of mixed sizes, some mirrored
        pivot = {uniform(-5.6f, 5.6f), uniform(-10, 10), 0};
        size = {uniform(0.3f, 2.5f), uniform(0.3f, 2.5f)};
        offset = {0, size.y / 2};
        if (chance(0.5)) scale.x = -1;
        break;
      case Kind::Lattice:  // whole and half numbers: many exact ties, stacked twins
        pivot = {lattice(-6, 6), lattice(-6, 6), 0};
        size = {lattice(0, 3), lattice(0, 3)};
        break;
      case Kind::Clusters:  // two armies far apart, a few stragglers very far out
        pivot = {uniform(-2, 2) + (chance(0.5) ? 40.0f : -40.0f), uniform(-3, 3), 0};
        if (chance(0.02)) pivot.y = uniform(-5000, 5000);
        size = {uniform(0.2f, 1.5f), uniform(0.2f, 1.5f)};
        break;
      case Kind::Degenerate:  // one spot, or a single line of units
        pivot = chance(0.5) ? Vector3{1, 1, 0} : Vector3{lattice(-3, 3), 1, 0};
        size = {0, 0};
        break;
    }
    GameObject* unit;
    if (kind == Kind::Degenerate) {
      // A renderer without a sprite: ten identical points at the pivot.
      s.BeginBuild();
      unit = s.CreateGameObject("Unit");
      unit->transform().SetPosition(pivot);
      unit->AddComponent<engine::SpriteRenderer>();
      unit->AddComponent<UnitBase>();
      s.EndBuild();
    } else {
      unit = &UnitFixtures::MakeUnit(s, pivot, size, offset, scale)->gameObject();
    }
    if (chance(0.15)) unit->GetComponent<UnitBase>()->IsDead = true;
    l.candidates.push_back(unit);
    if (chance(0.05)) l.candidates.push_back(unit);  // listed twice
  }
  if (chance(0.7)) {
    UnitFixtures::FakeTower* tower = UnitFixtures::MakeTower(s, {lattice(-3, 3), lattice(-12, 12), 0});
    tower->isDead = chance(0.3);
    l.candidates.insert(l.candidates.begin() + std::uniform_int_distribution<size_t>(0, l.candidates.size())(rng),
                        &tower->gameObject());
  }
  if (chance(0.3)) l.candidates.push_back(s.CreateGameObject("Prop"));
  if (chance(0.1)) l.candidates.push_back(nullptr);

  for (int i = 0; i < 120; ++i) {
    switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
      case 0: l.seekers.push_back({uniform(-12, 12), uniform(-15, 15), uniform(-1, 1)}); break;
      case 1: l.seekers.push_back({lattice(-8, 8) / 2, lattice(-8, 8) / 2, 0}); break;
      case 2: l.seekers.push_back({uniform(-300, 300), uniform(-300, 300), 0}); break;
      default: {  // right on a candidate's point
        GameObject* c = l.candidates[std::uniform_int_distribution<size_t>(0, l.candidates.size() - 1)(rng)];
        const UnitBase* u = c ? c->GetComponent<UnitBase>() : nullptr;
        if (u && !u->_cornerTransforms.empty()) l.seekers.push_back(u->_cornerTransforms.back()->position());
      }
    }
  }
  return l;
}

void KillSome(Layout& l, std::mt19937& rng) {
  for (GameObject* c : l.candidates) {
    if (!c || !std::bernoulli_distribution(0.3)(rng)) continue;
    if (auto* unit = c->GetComponent<UnitBase>()) unit->IsDead = true;
    if (auto* tower = c->GetComponent<UnitFixtures::FakeTower>()) tower->isDead = true;
  }
}

}  // namespace

TEST(UnitGrid, AnswersExactlyAsThePlainScanOnRandomLayouts) {
  engine::Time::Reset();
  std::mt19937 rng(20240611);
  int chosen = 0, queries = 0;
  for (const Kind kind : {Kind::Spread, Kind::Lattice, Kind::Clusters, Kind::Degenerate}) {
    for (int round = 0; round < 12; ++round) {
      Layout l = MakeLayout(kind, rng);
      UnitGrid grid;
      grid.Build(l.candidates);
      // Then, without a rebuild, some units die and the tower may fall, as in the middle of a frame.
      for (const bool afterDeaths : {false, true}) {
        if (afterDeaths) KillSome(l, rng);
        for (const Vector3 seeker : l.seekers) {
          float scanDistance = 0, gridDistance = 0;
          GameObject* scan = UnitBase::NearestByScan(seeker, l.candidates, scanDistance);
          GameObject* indexed = grid.GetNearestTarget(seeker, gridDistance);
          ASSERT_EQ(indexed, scan) << "kind " << static_cast<int>(kind) << " round " << round << " deaths "
                                   << afterDeaths << " seeker " << seeker.x << "," << seeker.y;
          ASSERT_EQ(gridDistance, scanDistance);
          chosen += scan != nullptr;
          ++queries;
        }
      }
    }
  }
  // The layouts must exercise real choices, not only empty answers.
  EXPECT_GT(chosen, queries * 3 / 4);
}

TEST(UnitGrid, TiesKeepListOrderAcrossCells) {
  engine::Time::Reset();
  engine::Scene scene;
  // Twins at the same spot and a mirror image on the far side of the seeker:
  // all three equally near, in different cells; the first listed must win.
  std::vector<GameObject*> units;
  for (const Vector3 pivot : {Vector3{0, 50, 0}, Vector3{0, -50, 0}, Vector3{0, -50, 0}}) {
    units.push_back(&UnitFixtures::MakeUnit(scene, pivot, {1, 1})->gameObject());
  }
  // A crowd further out, listed after them, spreads the grid over many cells.
  std::vector<GameObject*> crowd;
  for (int i = 0; i < 400; ++i) {
    crowd.push_back(&UnitFixtures::MakeUnit(scene, {60.0f + i % 20, 60.0f + i / 20, 0}, {1, 1})->gameObject());
  }
  for (const std::vector<GameObject*>& order :
       {std::vector{units[0], units[1], units[2]}, std::vector{units[2], units[0], units[1]},
        std::vector{units[1], units[2], units[0]}}) {
    std::vector<GameObject*> list = order;
    list.insert(list.end(), crowd.begin(), crowd.end());
    UnitGrid grid;
    grid.Build(list);
    ASSERT_GT(grid.columns() * grid.rows(), 100);
    float distance = 0;
    EXPECT_EQ(grid.GetNearestTarget({0, 0, 0}, distance), order[0]);
    EXPECT_FLOAT_EQ(distance, 49.5f);
  }
}

TEST(UnitGrid, EmptyGridAndDeathsAfterTheBuild) {
  engine::Time::Reset();
  engine::Scene scene;
  UnitGrid grid;
  float distance = 0;
  EXPECT_EQ(grid.GetNearestTarget({0, 0, 0}, distance), nullptr);
  EXPECT_EQ(distance, UnitBase::kNoDistance);

  UnitBase* seeker = UnitFixtures::MakeUnit(scene, {0, 0, 0}, {1, 1});
  UnitBase* target = UnitFixtures::MakeUnit(scene, {3, 0, 0}, {1, 1});
  const std::vector<GameObject*> list{&target->gameObject()};
  grid.Build(list);
  EXPECT_EQ(seeker->GetNearestTarget(grid, distance), &target->gameObject());
  EXPECT_FLOAT_EQ(distance, 2.5f);

  // A death after the build counts at once, as it would for the scan; a
  // tower's fall likewise. Positions are those of build time.
  UnitFixtures::FakeTower* tower = UnitFixtures::MakeTower(scene, {0, 6, 0});
  const std::vector<GameObject*> withTower{&target->gameObject(), &tower->gameObject()};
  grid.Build(withTower);
  target->IsDead = true;
  EXPECT_EQ(seeker->GetNearestTarget(grid, distance), &tower->gameObject());
  EXPECT_FLOAT_EQ(distance, 6);
  tower->isDead = true;
  EXPECT_EQ(seeker->GetNearestTarget(grid, distance), nullptr);
  EXPECT_EQ(distance, UnitBase::kNoDistance);
}
