#include "Scripts/Utilities/ItemPool.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

using Utilities::ItemPool;

constexpr float kFrame = 1.0f / 60;

// Stands in for the particle effect the units ask the pool for.
class Effect : public engine::Component {};
class NotOnTheEffect : public engine::Component {};

class ItemPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    effectTemplate.path = "Prefabs/Effects/TestHeal";
    effectTemplate.build = [this](engine::Scene& s, engine::Transform* parent) {
      ++built;
      engine::GameObject* g = s.CreateGameObject("HealEffect", parent);
      g->transform().SetPosition({1, 2, 0});
      g->AddComponent<Effect>();
      return g;
    };
    engine::GameObject* holder = scene.CreateGameObject("HealItemPool");
    holder->transform().SetPosition({10, -3, 0});
    pool = holder->AddComponent<ItemPool>();
    pool->InstanceTemplate = &effectTemplate;
  }

  // Runs frames until game time reaches t (seconds since the test began).
  void RunUntil(double t) {
    while (engine::Time::time() + 1e-6 < t) scene.Step(kFrame);
  }

  engine::Scene scene;
  engine::ObjectTemplate effectTemplate;
  int built = 0;
  ItemPool* pool = nullptr;
};

TEST_F(ItemPoolTest, GrowsWhileAllAreInUseAndReusesInCreationOrderAfterTheLifetime) {
  Effect* first = pool->GetFreeInstance<Effect>(true);
  ASSERT_NE(first, nullptr);
  RunUntil(2);
  Effect* second = pool->GetFreeInstance<Effect>(true);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(built, 2);

  RunUntil(4.9);
  EXPECT_TRUE(first->gameObject().activeSelf());
  RunUntil(5.1);
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_TRUE(second->gameObject().activeSelf());

  // The first one is free again and comes back instead of a new one.
  EXPECT_EQ(pool->GetFreeInstance<Effect>(true), first);
  EXPECT_TRUE(first->gameObject().activeSelf());
  EXPECT_EQ(built, 2);

  RunUntil(7.1);
  EXPECT_FALSE(second->gameObject().activeSelf());
  EXPECT_TRUE(first->gameObject().activeSelf());
  RunUntil(10.2);
  EXPECT_FALSE(first->gameObject().activeSelf());

  // Both free: the earlier-made one is handed out first.
  EXPECT_EQ(pool->GetFreeInstance<Effect>(true), first);
  EXPECT_EQ(pool->GetFreeInstance<Effect>(true), second);
  EXPECT_NE(pool->GetFreeInstance<Effect>(true), nullptr);
  EXPECT_EQ(built, 3);
  EXPECT_EQ(pool->spawnedInstances().size(), 3u);
}

TEST_F(ItemPoolTest, AnInstanceFreedEarlyAndHandedOutAgainEndsWithItsFirstLifetime) {
  pool->InstanceLifetime = 2;
  Effect* effect = pool->GetFreeInstance<Effect>(false);
  RunUntil(1);
  effect->gameObject().SetActive(false);
  ASSERT_EQ(pool->GetFreeInstance<Effect>(false), effect);

  // The first routine still runs and ends the reuse after 2 s, not 3.
  RunUntil(2.1);
  EXPECT_FALSE(effect->gameObject().activeSelf());
  // Handed out once more at 2.1; the second routine ends that one at 3.
  ASSERT_EQ(pool->GetFreeInstance<Effect>(false), effect);
  RunUntil(3.1);
  EXPECT_FALSE(effect->gameObject().activeSelf());
  EXPECT_EQ(built, 1);
}

TEST_F(ItemPoolTest, PoolChildKeepsTheTemplatesWorldPlacementUnderThePool) {
  engine::GameObject* child = &pool->GetFreeInstance<Effect>(true)->gameObject();
  EXPECT_EQ(child->transform().parent(), &pool->transform());
  EXPECT_EQ(child->transform().position(), engine::Vector3(1, 2, 0));

  engine::GameObject* loose = &pool->GetFreeInstance<Effect>(false)->gameObject();
  EXPECT_EQ(loose->transform().parent(), nullptr);
  EXPECT_EQ(loose->transform().position(), engine::Vector3(1, 2, 0));
}

TEST_F(ItemPoolTest, MissingPiecesGiveNullWithoutBreakingThePool) {
  // Without the asked-for component the instance is still taken into use.
  EXPECT_EQ(pool->GetFreeInstance<NotOnTheEffect>(true), nullptr);
  ASSERT_EQ(pool->spawnedInstances().size(), 1u);
  EXPECT_TRUE(pool->spawnedInstances()[0]->activeSelf());

  // An instance destroyed by someone else is passed over.
  scene.Destroy(pool->spawnedInstances()[0].get());
  Effect* fresh = pool->GetFreeInstance<Effect>(true);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(built, 2);

  engine::Debug::Capture log;
  pool->InstanceTemplate = nullptr;
  EXPECT_EQ(pool->GetFreeInstance<Effect>(true), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ItemPool on 'HealItemPool' has no instance template"));
  EXPECT_EQ(pool->spawnedInstances().size(), 2u);
}

}  // namespace
