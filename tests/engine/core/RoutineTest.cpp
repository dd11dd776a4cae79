/*
 * Starts coroutine routines on a component, steps a scene frame by frame and checks when each kind
 * of wait hands control back. Runner appends a line to steps as its routines advance, so that log
 * shows both the order of events and the frame they fell in. Time is global state that outlasts a
 * test, so the fixture resets it before each one; frame numbers such as 30 in the expected texts
 * depend on that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

struct Runner : Component {
  std::vector<std::string> steps;
  bool flag = false;

  Routine Waits() {
    steps.push_back("begin");
    co_await WaitForSeconds{0.5f};
    steps.push_back("after 0.5 s at frame " + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    steps.push_back("next frame " + std::to_string(Time::frameCount()));
    // The condition reads flag through this, so the routine must not be resumed once the runner is
    // gone; the last test relies on that.
    co_await WaitUntil{[this] { return flag; }};
    steps.push_back("until");
    co_await WaitWhile{[this] { return flag; }};
    steps.push_back("while");
  }
  Routine RealTime() {
    co_await WaitForSecondsRealtime{0.5f};
    steps.push_back("real");
  }
  Routine Late() {
    steps.push_back("late begin");
    co_await EndOfFrame{};
    steps.push_back("end of frame " + std::to_string(Time::frameCount()));
  }
  Routine Child() {
    steps.push_back("child");
    co_await WaitForSeconds{0.1f};
    steps.push_back("child done");
  }
  Routine Quick() {
    steps.push_back("quick");
    co_return;
  }
  Routine Parent() {
    co_await Child();
    steps.push_back("parent resumed");
    co_await Quick();
    steps.push_back("parent after quick");
  }
  Routine Forever() {
    for (;;) {
      co_await NextFrame{};
      steps.push_back("tick");
    }
  }
  Routine StopsItself() {
    steps.push_back("a");
    // Called from inside the running body: execution still goes on to the next co_await, and from
    // there the routine is not resumed.
    StopAllRoutines();
    co_await NextFrame{};
    steps.push_back("never");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kFrame);
  }
  Scene scene;
  // Uses scene in its initializer, so it has to stay declared after it.
  Runner* runner = scene.CreateGameObject("runner")->AddComponent<Runner>();
};

TEST_F(RoutineTest, EachWaitResumesWhenItIsOver) {
  runner->StartRoutine(runner->Waits());
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"begin"})) << "the first step runs at once";
  // 29 frames of 1/60 s make about 0.483 s, still short of the 0.5 s wait; the 30th completes it.
  Frames(29);
  EXPECT_EQ(runner->steps.size(), 1u);
  Frames(1);
  EXPECT_EQ(runner->steps.back(), "after 0.5 s at frame 30");
  Frames(1);
  EXPECT_EQ(runner->steps.back(), "next frame 31");
  // flag is still false, so these three frames add nothing to the three entries logged so far.
  Frames(3);
  EXPECT_EQ(runner->steps.size(), 3u);
  runner->flag = true;
  Frames(1);
  EXPECT_EQ(runner->steps.back(), "until");
  runner->flag = false;
  Frames(1);
  EXPECT_EQ(runner->steps.back(), "while");
  EXPECT_EQ(scene.routines().count(), 0u);
}

TEST_F(RoutineTest, RealTimeWaitIgnoresTheTimeScale) {
  Time::setTimeScale(0);
  runner->StartRoutine(runner->RealTime());
  // 30 frames of 1/60 s make 0.5 s of unscaled time, while scaled time stands still at scale 0.
  Frames(30);
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"real"}));
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
  struct Starter : Component {
    Runner* r = nullptr;
    void Update() override {
      if (r) r->StartRoutine(r->Late());
      // Cleared after the first Update so that Late is started only once.
      r = nullptr;
    }
  };
  scene.CreateGameObject("s")->AddComponent<Starter>()->r = runner;
  Frames(1);
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"late begin", "end of frame 1"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAsAChild) {
  runner->StartRoutine(runner->Parent());
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"child"}));
  // Six frames cover the child's 0.1 s. Quick never waits, so the parent passes through it in the
  // same frame.
  Frames(6);
  EXPECT_EQ(runner->steps, (std::vector<std::string>{"child", "child done", "parent resumed", "quick",
                                                     "parent after quick"}));
}

TEST_F(RoutineTest, StopAndOwnerLossEndRoutines) {
  RoutineId id = runner->StartRoutine(runner->Forever());
  Frames(2);
  EXPECT_EQ(runner->steps.size(), 2u);
  runner->StopRoutine(id);
  Frames(2);
  EXPECT_EQ(runner->steps.size(), 2u);

  runner->StartRoutine(runner->StopsItself());
  Frames(2);
  EXPECT_EQ(runner->steps.back(), "a") << "a routine may stop itself while running";

  runner->steps.clear();
  runner->StartRoutine(runner->Forever());
  runner->gameObject().SetActive(false);
  Frames(2);
  EXPECT_TRUE(runner->steps.empty()) << "deactivating the object ends its routines";

  runner->gameObject().SetActive(true);
  runner->StartRoutine(runner->Waits());
  // Five frames leave the 0.5 s wait pending, so the object is destroyed under a suspended
  // routine.
  Frames(5);
  scene.Destroy(&runner->gameObject());
  Frames(60);  // the wait would be over now: nothing may touch the destroyed runner
  EXPECT_EQ(scene.routines().count(), 0u);
}

}  // namespace
