#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Audio/PlayAudioClip.h"
#include "Scripts/Gameplay/UnitBase.h"
#include "Scripts/Utilities/MathUtilities.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/Gameplay/UnitFixtures.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Gameplay::UnitBase;
using UnitFixtures::MakeTower;
using UnitFixtures::MakeUnit;

namespace {

constexpr float kNone = 3.4028235e38f;

std::vector<Vector2> PointsOf(const UnitBase* unit) {
  std::vector<Vector2> out;
  for (const engine::Transform* t : unit->_cornerTransforms) out.push_back(t->position().xy());
  return out;
}

class UnitBaseTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Time::Reset(); }
  engine::Scene scene;
};

}  // namespace

TEST_F(UnitBaseTest, WorldPointsTraceTheOutlineAndFollowTheUnit) {
  // Pivot at the feet, body drawn up and to the right of it.
  UnitBase* unit = MakeUnit(scene, {2, 1, 0}, {2, 2}, {0.5f, 1});
  const std::vector<Vector2> built = PointsOf(unit);
  EXPECT_EQ(built, Utilities::MathUtilities::GetBoundsWorldPositions(&unit->gameObject()));
  ASSERT_EQ(built.size(), 10u);
  EXPECT_EQ(built[0], Vector2(1.5f, 1));
  EXPECT_EQ(built[3], Vector2(3.5f, 3));

  // Kept as "WorldPoints"/"WorldPoint" children of the unit.
  engine::Transform* holder = unit->transform().Find("WorldPoints");
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(holder->childCount(), 10);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(holder->GetChild(i), unit->_cornerTransforms[i]);
    EXPECT_EQ(holder->GetChild(i)->gameObject().name(), "WorldPoint");
  }

  // Walking to the origin and turning round (mirrored) and growing: the points go along.
  unit->transform().SetPosition({0, 0, 0});
  unit->transform().SetLocalScale({-2, 2, 1});
  const std::vector<Vector2> moved = PointsOf(unit);
  for (size_t i = 0; i < built.size(); ++i) {
    EXPECT_FLOAT_EQ(moved[i].x, -2 * (built[i].x - 2)) << i;
    EXPECT_FLOAT_EQ(moved[i].y, 2 * (built[i].y - 1)) << i;
  }
  // Points are taken once, at creation: a renderer added later changes nothing.
  UnitFixtures::AddBody(scene, &unit->gameObject(), {20, 20});
  EXPECT_EQ(unit->_cornerTransforms.size(), 10u);
}

TEST_F(UnitBaseTest, NearestTargetByOutlinePointsFromTheSeekersPivot) {
  // The seeker's own huge body plays no part: distances start at its pivot.
  UnitBase* seeker = MakeUnit(scene, {0, 0, 0}, {8, 8});
  GameObject* big = &MakeUnit(scene, {5, 0, 0}, {4, 4})->gameObject();       // left edge middle at x 3
  GameObject* small = &MakeUnit(scene, {4, 0, 0}, {1, 1})->gameObject();     // left edge middle at x 3.5
  GameObject* mirrorA = &MakeUnit(scene, {0, 7, 0}, {1, 1})->gameObject();   // 6.5 away above
  GameObject* mirrorB = &MakeUnit(scene, {0, -7, 0}, {1, 1})->gameObject();  // 6.5 away below
  UnitBase* dead = MakeUnit(scene, {1, 1, 0}, {1, 1});
  dead->IsDead = true;
  GameObject* blank = &MakeUnit(scene, {0.5f, 0, 0}, {0, 0})->gameObject();  // no points
  GameObject* prop = scene.CreateGameObject("Prop");                          // neither unit nor tower
  GameObject* tower = &MakeTower(scene, {0, -10, 0}, 30)->gameObject();     // wide sprite, pivot 10 away
  UnitFixtures::FakeTower* fallen = MakeTower(scene, {0, 1, 0});
  fallen->isDead = true;

  struct Case {
    const char* what;
    std::vector<GameObject*> candidates;
    GameObject* expected;
    float distance;
  };
  const std::vector<Case> cases = {
      {"empty list", {}, nullptr, kNone},
      {"large unit reached sooner", {small, big}, big, 3},
      {"tie keeps the earlier", {mirrorA, mirrorB}, mirrorA, 6.5f},
      {"tie keeps the earlier, reversed", {mirrorB, mirrorA}, mirrorB, 6.5f},
      {"dead unit alone", {&dead->gameObject()}, nullptr, kNone},
      {"dead unit nearest", {&dead->gameObject(), mirrorB}, mirrorB, 6.5f},
      {"fallen tower", {&fallen->gameObject(), tower}, tower, 10},
      {"tower at its pivot", {tower, nullptr, prop, blank}, tower, 10},
      {"unit nearer than the tower", {tower, mirrorA}, mirrorA, 6.5f},
  };
  for (const Case& c : cases) {
    float distance = 0;
    EXPECT_EQ(seeker->GetNearestTarget(c.candidates, distance), c.expected) << c.what;
    EXPECT_FLOAT_EQ(distance, c.distance) << c.what;
  }
}

TEST_F(UnitBaseTest, DeadUnitIsNeverExaminedAsTower) {
  UnitBase* seeker = MakeUnit(scene, {0, 0, 0}, {1, 1});
  UnitBase* both = MakeUnit(scene, {0, 2, 0}, {1, 1});
  both->gameObject().AddComponent<UnitFixtures::FakeTower>();
  both->IsDead = true;
  float distance = 0;
  EXPECT_EQ(seeker->GetNearestTarget(std::vector<GameObject*>{&both->gameObject()}, distance), nullptr);
  EXPECT_EQ(distance, kNone);
}

TEST_F(UnitBaseTest, UnitDistanceIsTheClosestPairOfWorldPointsWithScaledAndMirroredBodies) {
  // Body centred one unit right of the pivot; the other unit stands 3 to the left.
  struct Case {
    Vector3 scale;
    float distance;
  };
  for (const Case c : {Case{{1, 1, 1}, 3}, Case{{-1, 1, 1}, 1}, Case{{2, 2, 1}, 3.5f}, Case{{-2, 2, 1}, 0}}) {
    engine::Scene local;
    UnitBase* a = MakeUnit(local, {0, 0, 0}, {1, 1}, {1, 0}, c.scale);
    UnitBase* b = MakeUnit(local, {-3, 0, 0}, {1, 1});
    EXPECT_FLOAT_EQ(a->GetTargetDistance(&b->gameObject()), c.distance) << c.scale.x;
    EXPECT_FLOAT_EQ(b->GetTargetDistance(&a->gameObject()), c.distance) << c.scale.x;
  }

  // Overlapping boxes that share no point are still apart.
  UnitBase* a = MakeUnit(scene, {1, 1, 0}, {2, 2});
  UnitBase* b = MakeUnit(scene, {2, 1.5f, 0}, {2, 2});
  EXPECT_FLOAT_EQ(a->GetTargetDistance(&b->gameObject()), 0.5f);
  EXPECT_EQ(a->GetTargetDistance(&a->gameObject()), 0);  // a healer reaches itself
}

TEST_F(UnitBaseTest, UnitDistanceIsExactlyTheSmallestPairDistanceForScatteredUnits) {
  // Bit for bit the smallest of the pairwise distances, as every battle's
  // outcome depends on these comparisons; odd positions and scales make the
  // roundings differ from pair to pair.
  engine::Random::Seed(5);
  std::vector<UnitBase*> units;
  for (int i = 0; i < 12; ++i) {
    const Vector3 at{engine::Random::Range(-7.3f, 7.3f), engine::Random::Range(-11.1f, 11.1f), 0};
    const Vector2 size{engine::Random::Range(0.3f, 2.7f), engine::Random::Range(0.3f, 2.7f)};
    const Vector3 scale{engine::Random::Range(0.5f, 1.7f) * (i % 3 == 0 ? -1 : 1), engine::Random::Range(0.5f, 1.7f), 1};
    units.push_back(MakeUnit(scene, at, size, {engine::Random::Range(-1.0f, 1.0f), 0.3f}, scale));
  }
  for (UnitBase* a : units) {
    for (UnitBase* b : units) {
      float expected = kNone;
      for (const engine::Transform* p : a->_cornerTransforms) {
        for (const engine::Transform* q : b->_cornerTransforms) {
          expected = std::min(expected, UnitBase::PlanarDistance(p->position(), q->position()));
        }
      }
      ASSERT_EQ(a->GetTargetDistance(&b->gameObject()), expected);
    }
  }
}

TEST_F(UnitBaseTest, SmallestPointDistanceMatchesThePlainScanForAnyCountAndOddValues) {
  // Lists of every length around the four-at-a-time steps and past the
  // stack's sixteen, with infinite and not-a-number coordinates among them.
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  engine::Random::Seed(9);
  auto pointsAt = [&](std::size_t n, int odd) {
    std::vector<engine::Transform*> out;
    for (std::size_t i = 0; i < n; ++i) {
      Vector3 p{engine::Random::Range(-9.0f, 9.0f), engine::Random::Range(-9.0f, 9.0f), 0};
      if (odd == 1 && i == n / 2) p.x = inf;
      if (odd == 2 && i == 0) p.y = nan;
      if (odd == 3) p = {inf, -inf, 0};
      GameObject* g = scene.CreateGameObject("Point");
      g->transform().SetPosition(p);
      out.push_back(&g->transform());
    }
    return out;
  };
  for (std::size_t mine = 0; mine <= 3; ++mine) {
    for (std::size_t theirs = 0; theirs <= 18; ++theirs) {
      for (int odd = 0; odd <= 3; ++odd) {
        const auto a = pointsAt(mine, odd == 2 ? 2 : 0);
        const auto b = pointsAt(theirs, odd);
        float expected = kNone;
        for (const engine::Transform* p : a) {
          for (const engine::Transform* q : b) {
            expected = std::min(expected, UnitBase::PlanarDistance(p->position(), q->position()));
          }
        }
        ASSERT_EQ(UnitBase::SmallestPointDistance(a, b), expected) << mine << " x " << theirs << " odd " << odd;
      }
    }
  }
}

TEST_F(UnitBaseTest, TargetDistanceToTowerAndUnreachableTargets) {
  UnitBase* unit = MakeUnit(scene, {0, 0, 0}, {1, 1});
  // Standing right at the tower's wide sprite still counts from pivot to pivot.
  UnitFixtures::FakeTower* tower = MakeTower(scene, {3, 4, 7}, 20);
  EXPECT_FLOAT_EQ(unit->GetTargetDistance(&tower->gameObject()), 5);  // z ignored
  tower->isDead = true;
  EXPECT_EQ(unit->GetTargetDistance(&tower->gameObject()), kNone);

  UnitBase* dead = MakeUnit(scene, {1, 0, 0}, {1, 1});
  dead->IsDead = true;
  EXPECT_EQ(unit->GetTargetDistance(&dead->gameObject()), kNone);
  EXPECT_EQ(unit->GetTargetDistance(scene.CreateGameObject("Prop")), kNone);
  EXPECT_EQ(unit->GetTargetDistance(nullptr), kNone);

  // A unit built without renderers has no points: it neither measures nor is measured.
  engine::Debug::Capture log;
  UnitBase* blank = MakeUnit(scene, {0, 0, 0}, {0, 0});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No Renderers found on this object or its children!"));
  EXPECT_TRUE(blank->_cornerTransforms.empty());
  EXPECT_EQ(unit->GetTargetDistance(&blank->gameObject()), kNone);
  EXPECT_EQ(blank->GetTargetDistance(&unit->gameObject()), kNone);
}

TEST_F(UnitBaseTest, AttackAndDeathSoundsPlayQueuedAndAbsentClipsAreSkipped) {
  scene.BeginBuild();
  engine::GameObject* speaker = scene.CreateGameObject("AudioManager");
  auto* audio = speaker->AddComponent<Audio::AudioManager>();
  audio->SoundsChannel = speaker->AddComponent<engine::AudioSource>(engine::AudioChannel::Effects);
  audio->AudioClips = {{"Swing", Audio::SoundType::Sounds, "Audio/Sfx/attack_melee.wav"},
                       {"Fall", Audio::SoundType::Sounds, "Audio/Sfx/death_enemy.wav"}};
  engine::GameObject* root = scene.CreateGameObject("Unit");
  UnitFixtures::AddBody(scene, root, {1, 1}, {0, 0});
  root->AddComponent<Audio::PlayAudioClip>()->SelectedAudioClip = "Swing";
  auto* unit = root->AddComponent<UnitBase>();
  scene.EndBuild();

  // The first clip component on the unit's own object is its attack sound.
  ASSERT_NE(unit->AttackPlayAudioClip, nullptr);
  EXPECT_EQ(unit->AttackPlayAudioClip->SelectedAudioClip, "Swing");
  unit->PlayDieSound();  // no death clip on this template
  EXPECT_EQ(audio->currentQueuedClips(), 0);
  unit->PlayAttackSound();
  EXPECT_EQ(audio->lastEffect(), "Swing");
  EXPECT_EQ(audio->currentQueuedClips(), 1) << "unit sounds go under the cap";

  auto* fall = scene.CreateGameObject("DieSound", &root->transform())->AddComponent<Audio::PlayAudioClip>();
  fall->SelectedAudioClip = "Fall";
  unit->DiePlayAudioClip = fall;
  unit->PlayDieSound();
  EXPECT_EQ(audio->lastEffect(), "Fall");
  EXPECT_EQ(audio->currentQueuedClips(), 2);

  // A unit built without clip components stays silent.
  UnitBase* bare = MakeUnit(scene, {3, 0, 0}, {1, 1});
  EXPECT_EQ(bare->AttackPlayAudioClip, nullptr);
  bare->PlayAttackSound();
  EXPECT_EQ(audio->currentQueuedClips(), 2);
}
