/*
 * Checks that work inside ActionScope is bracketed by one "opened" and one "closed" call, however
 * deeply scopes nest. The hooks and the work append to one shared list, so each comparison covers
 * their order as well as their number.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/ActionScope.h"
#include "engine/core/Scene.h"

using engine::ActionScope;

namespace {

// Records the hooks' calls for the test's length; no hooks afterwards.
class ActionScopeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ActionScope::SetHooks([this] { calls.push_back("opened"); }, [this] { calls.push_back("closed"); });
  }
  // The hooks capture this, so they must go before the fixture and its list are destroyed.
  void TearDown() override { ActionScope::SetHooks(nullptr, nullptr); }
  std::vector<std::string> calls;
};

struct Writer : engine::Component {
  // Must be set before the first frame: Update dereferences it unchecked.
  std::vector<std::string>* calls = nullptr;
  void Update() override { calls->push_back("update"); }
};

}  // namespace

TEST_F(ActionScopeTest, NestedScopesMakeOneActionAndOnlyTheOutermostCallsTheHooks) {
  EXPECT_FALSE(ActionScope::active());
  {
    ActionScope outer;
    EXPECT_TRUE(ActionScope::active());
    {
      ActionScope inner;
      calls.push_back("work");
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"opened", "work"}));
  }
  EXPECT_FALSE(ActionScope::active());
  EXPECT_EQ(calls, (std::vector<std::string>{"opened", "work", "closed"}));
}

TEST_F(ActionScopeTest, AFrameAndEachHandlerRunBetweenFramesAreOneActionEach) {
  engine::Scene scene;
  scene.CreateGameObject("writer")->AddComponent<Writer>()->calls = &calls;
  // Drops anything recorded while building the scene, so the expected list begins at the first
  // Step.
  calls.clear();
  scene.Step(1.0f / 60);
  scene.Step(1.0f / 60);
  {
    // A tap handled between frames, with handlers inside handlers.
    engine::Scene::HandlerScope tap(scene);
    // Adds no second pair: the tap yields just "opened", "tap", "closed".
    engine::Scene::HandlerScope nested(scene);
    calls.push_back("tap");
  }
  // The first frame starts the component; it updates in both.
  EXPECT_EQ(calls, (std::vector<std::string>{"opened", "update", "closed", "opened", "update", "closed", "opened",
                                             "tap", "closed"}));
}

TEST_F(ActionScopeTest, OnlyTheThreadThatSetTheHooksCallsThem) {
  std::thread other([] {
    ActionScope elsewhere;
    EXPECT_TRUE(ActionScope::active());
  });
  // Joining first means the list is read only after the other thread has finished.
  other.join();
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(ActionScope::active());
}

TEST_F(ActionScopeTest, AScopeOpenWhenTheHooksChangeClosesWithoutTheNewOnes) {
  {
    ActionScope open;
    std::vector<std::string> later;
    ActionScope::SetHooks([&later] { later.push_back("opened"); }, [&later] { later.push_back("closed"); });
    calls.push_back("changed");
    // Locals die in reverse order, so later is gone before open closes; hooks still referring to
    // it must not remain.
    ActionScope::SetHooks(nullptr, nullptr);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"opened", "changed"}));
}
