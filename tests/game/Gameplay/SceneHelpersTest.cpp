/*
 * Tests small scene components by stepping a bare scene at 60 frames per second: a dropped coin, a
 * timed hit effect, an indexed event relay, a self-hiding object and a walker that follows a
 * target. Game time is reset before each test, so the times given to RunUntil count from zero.
 * Handles are used to watch objects that destroy themselves, since a handle turns false once its
 * object is gone while a raw pointer would dangle. The walker tests add a navigation mesh around
 * the same fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Scripts/Gameplay/DeactivateSelfObject.h"
#include "Scripts/Gameplay/DropCoinEffectController.h"
#include "Scripts/Gameplay/HitEffectParticleController.h"
#include "Scripts/Gameplay/TriggerProxy.h"
#include "Scripts/Testing/EnemyAI.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class SceneHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Time::Reset(); }

  void RunUntil(double t) {
    while (engine::Time::time() + 1e-6 < t) scene.Step(kFrame);
  }

  engine::Scene scene;
};

TEST_F(SceneHelpersTest, DroppedCoinHopsToARandomSideLandsAndGoesAway) {
  for (std::uint64_t seed : {1u, 7u, 42u}) {
    SCOPED_TRACE(seed);
    engine::Time::Reset();
    // The same draw the coin makes for its sideways offset.
    engine::Random::Seed(seed);
    // The bounds must match the coin's randomXRange of 1.5 set below, and the generator is seeded
    // again so that the coin gets this very value.
    const float sideways = engine::Random::Range(-1.5f, 1.5f);
    engine::Random::Seed(seed);

    engine::GameObject* coin = scene.CreateGameObject("Coin");
    coin->transform().SetPosition({2, -1, 0.5f});
    auto* drop = coin->AddComponent<Gameplay::DropCoinEffectController>();
    drop->randomXRange = 1.5f;
    drop->jumpPower = 3;
    const engine::Handle<engine::GameObject> handle(coin);

    // Starts at the coin's own starting height, so the result is the highest point seen after any
    // frame.
    float peak = -1;
    while (engine::Time::time() + 1e-6 < drop->dropDuration) {
      scene.Step(kFrame);
      peak = std::max(peak, coin->transform().position().y);
    }
    // The hop rises by jumpPower above the start: -1 + 3 = 2. The tolerance allows for a top that
    // falls between two frames.
    EXPECT_NEAR(peak, -1 + 3, 0.05f);
    const engine::Vector3 landed = coin->transform().position();
    EXPECT_NEAR(landed.x, 2 + sideways, 1e-4f);
    EXPECT_NEAR(landed.y, -1, 1e-4f);
    EXPECT_FLOAT_EQ(landed.z, 0.5f);

    // The landed coin must still exist 0.4 s after landing and be gone by 0.6 s, which brackets
    // its remaining life without fixing the exact frame.
    RunUntil(drop->dropDuration + 0.4);
    ASSERT_TRUE(handle);
    RunUntil(drop->dropDuration + 0.6);
    EXPECT_FALSE(handle);
  }
}

TEST_F(SceneHelpersTest, HitEffectIsGoneAfterItsTime) {
  engine::GameObject* hit = scene.CreateGameObject("HitEffect");
  scene.CreateGameObject("Spark", &hit->transform());
  hit->AddComponent<Gameplay::HitEffectParticleController>()->timeToDestroy = 0.75f;
  const engine::Handle<engine::GameObject> handle(hit);
  RunUntil(0.7);
  ASSERT_TRUE(handle);
  RunUntil(0.85);
  EXPECT_FALSE(handle);
  // The child spark has to go together with its parent; searching inactive objects too rules out
  // that it was merely hidden.
  EXPECT_EQ(scene.FindIncludingInactive("Spark"), nullptr);
}

// An index inside the list with no subscribers, such as 0, does nothing and logs nothing. An index
// outside it runs no handler and logs one warning; 3 is the first index past the end of three
// entries.
TEST_F(SceneHelpersTest, TriggerProxyRelaysByIndexAndWarnsOutsideTheList) {
  auto* proxy = scene.CreateGameObject("Boss")->AddComponent<Gameplay::TriggerProxy>();
  proxy->TriggeredEvents.resize(3);  // entry 0 left unwired
  std::vector<std::string> calls;
  proxy->TriggeredEvents[1] += [&] { calls.push_back("shake"); };
  proxy->TriggeredEvents[1] += [&] { calls.push_back("roar"); };
  proxy->TriggeredEvents[2] += [&] { calls.push_back("dust"); };

  engine::Debug::Capture log;
  proxy->CallTrigger(1);
  proxy->CallTrigger(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"shake", "roar"}));
  EXPECT_TRUE(log.lines().empty());

  for (int bad : {-1, 3, 1000}) {
    SCOPED_TRACE(bad);
    // Each bad index is checked against a log of its own, so the count of one line holds in every
    // round.
    log.Clear();
    proxy->CallTrigger(bad);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.lines()[0].text, "Invalid event index: " + std::to_string(bad));
  }
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SceneHelpersTest, DeactivateMeHidesOnlyItsOwnObject) {
  engine::GameObject* popup = scene.CreateGameObject("Popup");
  engine::GameObject* banner = scene.CreateGameObject("Banner", &popup->transform());
  banner->AddComponent<Gameplay::DeactivateSelfObject>();
  // The animation event reaches it by name.
  EXPECT_EQ(banner->SendMessage("deactivateMe"), 1);
  EXPECT_FALSE(banner->activeSelf());
  EXPECT_TRUE(popup->activeSelf());
}

// The navigation mesh is shared by the whole process, so it is built for each test and cleared
// afterwards to keep it from reaching other tests. It is a rectangle 10 wide and 18 high, and the
// positions used below all lie inside it.
class EnemyAITest : public SceneHelpersTest {
 protected:
  void SetUp() override {
    SceneHelpersTest::SetUp();
    ASSERT_TRUE(engine::NavMesh::main().Build({{-5, -9}, {5, -9}, {5, 9}, {-5, 9}}))
        << engine::NavMesh::main().lastError();
  }
  void TearDown() override { engine::NavMesh::main().Clear(); }
};

TEST_F(EnemyAITest, WalkerFollowsTheTargetUntilWithinDistance) {
  engine::GameObject* goal = scene.CreateGameObject("Goal");
  goal->transform().SetPosition({0, -5.5f, 0});
  engine::GameObject* walker = scene.CreateGameObject("Walker");
  walker->transform().SetPosition({0, -6, 0});
  auto* agent = walker->AddComponent<engine::NavMeshAgent>();
  auto* ai = walker->AddComponent<Testing::EnemyAI>();
  ai->target = &goal->transform();
  auto at = [&] { return walker->transform().position().xy(); };

  // Already within Distance: it never gets a destination.
  RunUntil(1);
  // The test never assigns this field; the component finds the agent on its own object.
  EXPECT_EQ(ai->agent, agent);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(at(), engine::Vector2(0, -6));

  // Far away: it walks there (10 units at 2 per second, with time to spare).
  goal->transform().SetPosition({0, 4, 0});
  RunUntil(7);
  EXPECT_LE(engine::Vector2::Distance(at(), {0, 4}), 0.05f);

  // A move that keeps the target within Distance does not send it on.
  const engine::Vector2 arrived = at();
  goal->transform().SetPosition({0.8f, 4, 0});
  RunUntil(8);
  EXPECT_EQ(at(), arrived);

  // Just beyond Distance it follows again.
  goal->transform().SetPosition({1.3f, 4, 0});
  // About 1.3 units at 2 per second take 0.65 s, so 1.5 s is ample.
  RunUntil(9.5);
  EXPECT_LE(engine::Vector2::Distance(at(), {1.3f, 4}), 0.05f);

  // A destroyed target counts as none (and is never read again).
  scene.Destroy(goal);
  const engine::Vector2 last = at();
  RunUntil(10.5);
  EXPECT_EQ(at(), last);
}

}  // namespace
