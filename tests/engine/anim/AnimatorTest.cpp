/*
 * The tests give an animator states, transitions and events and check which state it is in, how
 * far its time has moved and how often its events fired. Time reaches it in two ways: Frames steps
 * the whole scene at 1/60 s, while Evaluate moves this one animator by an exact amount, which may
 * be zero. A named event leads to an operation that Receiver registers on the same object; it
 * counts the call, and Calls reads the count. The engine's time is shared between tests and one of
 * them leaves the time scale at zero, so SetUp resets it first.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using engine::Animator;

namespace {

// Counts the named operations the animation calls on its object.
class Receiver : public engine::Component {
 public:
  explicit Receiver(std::vector<std::string> names) {
    // The lambda holds its own copy of the name, as the vector is gone once the constructor
    // returns. It also holds this, so the operations must not run after the receiver is destroyed.
    for (const std::string& n : names) RegisterOperation(n, [this, n] { ++calls[n]; });
  }
  std::map<std::string, int> calls;
};

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    scene = std::make_unique<engine::Scene>();
    unit = scene->CreateGameObject("unit");
    // Only names listed here have an operation to call. The test for mistakes fires one that is
    // not in the list to get its warning.
    receiver = unit->AddComponent<Receiver>(std::vector<std::string>{"DoAttack", "OnOpen", "Step", "Land", "Fall"});
    anim = unit->AddComponent<Animator>();
  }
  void TearDown() override { scene.reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene->Step(1.0f / 60);
  }
  // The lookup adds a zero entry for a name that has not been called yet, so the answer is then 0
  // and the method cannot be const.
  int Calls(const std::string& name) { return receiver->calls[name]; }

  // Idle loops; isAttacking plays a one-shot attack with its hit at 0.3 s, then back to idle.
  void BuildFighter() {
    anim->AddState("Idle", 1.0f, true);
    anim->AddState("Attack", 0.5f, false);
    // Nothing clears this bool when the transition is taken. While it stays true, each return to
    // Idle leads into another attack.
    anim->AddTransition("Idle", "Attack", "isAttacking", true);
    anim->AddExitTransition("Attack", "Idle");
    anim->AddEvent("Attack", 0.3f, "DoAttack");
  }

  std::unique_ptr<engine::Scene> scene;
  engine::GameObject* unit = nullptr;
  Receiver* receiver = nullptr;
  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, BoolParametersDriveTransitions) {
  anim->AddState("Idle", 1.0f, true);
  anim->AddState("Walk", 0.5f, true);
  anim->AddTransition("Idle", "Walk", "isWalking", true);
  anim->AddTransition("Walk", "Idle", "isWalking", false);
  Frames(10);
  EXPECT_TRUE(anim->IsInState("Idle"));
  anim->SetBool("isWalking", true);
  EXPECT_TRUE(anim->GetBool("isWalking"));
  // Setting the parameter does not switch the state by itself; the next frame tests the
  // transitions.
  Frames(1);
  EXPECT_TRUE(anim->IsInState("Walk"));
  Frames(5);
  EXPECT_TRUE(anim->IsInState("Walk"));
  anim->SetBool("isWalking", false);
  Frames(1);
  EXPECT_TRUE(anim->IsInState("Idle"));
}

TEST_F(AnimatorTest, EvaluatingZeroTakesATransitionWithoutMovingTime) {
  BuildFighter();
  anim->AddEvent("Attack", 0, "OnOpen");
  // Moves Idle off zero, so that the state time of 0 checked below must come from entering Attack.
  anim->Evaluate(0.4f);
  anim->SetBool("isAttacking", true);
  anim->Evaluate(0);
  EXPECT_TRUE(anim->IsInState("Attack"));
  EXPECT_EQ(anim->stateTime(), 0);
  EXPECT_EQ(Calls("OnOpen"), 1);
  EXPECT_EQ(Calls("DoAttack"), 0);
}

TEST_F(AnimatorTest, EachPassThroughAOneShotStateHitsExactlyOnce) {
  BuildFighter();
  anim->AddEvent("Attack", 0, "OnOpen");  // counts the passes
  anim->SetBool("isAttacking", true);
  // The steps run from one frame to 2 s, which is four times the length of the attack. A large
  // step can jump over the hit, or over the whole state, and the hit must still count once.
  for (float dt : {1.0f / 60, 1.0f / 30, 0.1f, 0.3f, 0.5f, 2.0f}) {
    SCOPED_TRACE(dt);
    // Every step size starts from the beginning of Idle, and the counts are cleared only after
    // that. isAttacking stays true throughout, so attacks follow one another for the whole 3 s.
    anim->Play("Idle");
    receiver->calls.clear();
    for (float t = 0; t < 3.0f; t += dt) anim->Evaluate(dt);
    const int passes = Calls("OnOpen");
    EXPECT_GE(passes, 1);
    // The last pass may not have reached its hit yet.
    const bool cutShort = anim->IsInState("Attack") && anim->stateTime() < 0.3f;
    // If the third pass has got only as far as 0.2 s, for example, three starts go with two hits.
    EXPECT_EQ(Calls("DoAttack"), cutShort ? passes - 1 : passes);
  }
}

TEST_F(AnimatorTest, LoopingStateFiresItsEventsAgainEveryRound) {
  // These steps have exact binary values, so 16, 4 and 1 evaluations each add up to exactly 2 s,
  // with no rounding to push the time past the end of a round.
  for (float dt : {0.125f, 0.5f, 2.0f}) {
    SCOPED_TRACE(dt);
    // Assigning the new scene destroys the old one and the objects SetUp made in it, so all three
    // pointers have to be set again.
    scene = std::make_unique<engine::Scene>();
    unit = scene->CreateGameObject("walker");
    receiver = unit->AddComponent<Receiver>(std::vector<std::string>{"Step", "Land"});
    anim = unit->AddComponent<Animator>();
    anim->AddState("Walk", 0.5f, true);
    anim->AddEvent("Walk", 0, "Step");
    anim->AddEvent("Walk", 0.25f, "Land");
    for (float t = 0; t < 2.0f; t += dt) anim->Evaluate(dt);
    // Four whole rounds; the fifth begins with the next evaluation.
    EXPECT_EQ(Calls("Step"), 4);
    EXPECT_EQ(Calls("Land"), 4);
    // For a loop the value counts whole rounds and does not wrap: 2 s divided by 0.5 s is 4.
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 4);
    anim->Evaluate(0);
    EXPECT_EQ(Calls("Step"), 5);
  }
}

TEST_F(AnimatorTest, PlayRestartsTheStateAndRefiresItsStartEvent) {
  anim->AddState("Open", 1.0f, false);
  anim->AddEvent("Open", 0, "OnOpen");
  anim->Evaluate(0.6f);
  EXPECT_EQ(Calls("OnOpen"), 1);
  anim->Play("Open");
  EXPECT_EQ(Calls("OnOpen"), 1);  // from the next evaluation
  anim->Evaluate(0);
  EXPECT_EQ(Calls("OnOpen"), 2);
  EXPECT_EQ(anim->stateTime(), 0);
  // The state lasts 1 s and has no way out, so a step of 2 s stops at its end and does not start
  // it again.
  anim->Evaluate(2);
  EXPECT_EQ(Calls("OnOpen"), 2);
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 1);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsStillAndResumesWhereItWas) {
  BuildFighter();
  anim->SetBool("isAttacking", true);
  Frames(6);  // into the attack, before its hit
  ASSERT_TRUE(anim->IsInState("Attack"));
  const float held = anim->stateTime();
  anim->SetEnabled(false);
  Frames(120);
  // A direct call is ignored as well, not just the scene's frames.
  anim->Evaluate(1);
  EXPECT_EQ(anim->stateTime(), held);
  EXPECT_EQ(Calls("DoAttack"), 0);
  anim->SetEnabled(true);
  // Six frames were 0.1 s, and 30 more bring it to 0.6 s. That is past the hit at 0.3 s, but short
  // of the next attack's hit, which comes at 0.8 s at the earliest.
  Frames(30);
  EXPECT_EQ(Calls("DoAttack"), 1);
}

TEST_F(AnimatorTest, DeactivatingTheObjectReturnsToTheDefaultState) {
  BuildFighter();
  anim->SetBool("isAttacking", true);
  Frames(3);
  ASSERT_TRUE(anim->IsInState("Attack"));
  unit->SetActive(false);
  // Were the bool still true, Idle would lead straight back into Attack and the check below could
  // not see the reset.
  anim->SetBool("isAttacking", false);
  unit->SetActive(true);
  Frames(1);
  EXPECT_TRUE(anim->IsInState("Idle"));
}

TEST_F(AnimatorTest, AnyStateTransitionEntersOnceAndTriggersAreConsumed) {
  anim->AddState("Idle", 1.0f, true);
  anim->AddState("Hit", 0.2f, false);
  anim->AddState("Die", 1.0f, false);
  anim->AddTrigger("hit");
  anim->AddTransition(Animator::kAnyState, "Die", "Die", true);
  anim->AddTransition("Idle", "Hit", "hit", true);
  anim->AddExitTransition("Hit", "Idle");
  anim->AddEvent("Die", 0, "Fall");

  anim->SetTrigger("hit");
  Frames(1);
  EXPECT_TRUE(anim->IsInState("Hit"));
  EXPECT_FALSE(anim->GetBool("hit"));
  // About 0.33 s, enough for the 0.2 s state to end. A trigger still set would send Idle into Hit
  // again.
  Frames(20);
  EXPECT_TRUE(anim->IsInState("Idle"));  // the trigger does not fire twice

  anim->SetBool("Die", true);
  // Two seconds with the condition still true, twice the length of the state. One Fall shows that
  // the link from any state does not enter Die again from Die itself.
  Frames(120);
  EXPECT_TRUE(anim->IsInState("Die"));
  EXPECT_EQ(Calls("Fall"), 1);
}

TEST_F(AnimatorTest, ExitTimeOnALoopWaitsForTheEndOfTheRound) {
  anim->AddState("Shake", 1.0f, true);
  anim->AddState("Still", 1.0f, true);
  // The last value makes the link wait for the end of the round. At 0.75 s its condition already
  // holds, yet the state stays until 1.0 s.
  anim->AddTransition(engine::AnimatorTransition{"Shake", "Still", {{"isShaking", false}}, true});
  anim->SetBool("isShaking", true);
  anim->Evaluate(0.25f);
  anim->SetBool("isShaking", false);
  anim->Evaluate(0.5f);
  EXPECT_TRUE(anim->IsInState("Shake"));
  anim->Evaluate(0.5f);  // the round ends at 1.0 s; the rest plays in the next state
  EXPECT_TRUE(anim->IsInState("Still"));
  EXPECT_NEAR(anim->stateTime(), 0.25f, 1e-5f);
}

TEST_F(AnimatorTest, AnEventThatSwitchesStateStopsTheOldStatesEvents) {
  anim->AddState("Swing", 1.0f, false);
  anim->AddState("Recoil", 1.0f, false);
  anim->AddEvent("Swing", 0.2f, [this] { anim->Play("Recoil"); });
  anim->AddEvent("Swing", 0.5f, "DoAttack");
  anim->AddEvent("Recoil", 0, "Land");
  // One step covers both events of Swing. The first switches the state at 0.2 s, so the one at 0.5
  // s is dropped.
  anim->Evaluate(1.0f);
  EXPECT_TRUE(anim->IsInState("Recoil"));
  EXPECT_EQ(Calls("DoAttack"), 0);
  anim->Evaluate(0);
  EXPECT_EQ(Calls("Land"), 1);
}

TEST_F(AnimatorTest, FollowsGameTimeTimesSpeedAndPosesEachFrame) {
  std::vector<float> poses;
  anim->AddState("Bob", 2.0f, true, [&](float t) { poses.push_back(t); });
  anim->speed = 2;
  Frames(30);
  // 30 frames of 1/60 s at speed 2 make 1 s, half of the 2 s state. The pose gets this same
  // fraction, once a frame.
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-4f);
  ASSERT_EQ(poses.size(), 30u);
  EXPECT_NEAR(poses.back(), 0.5f, 1e-4f);
  engine::Time::setTimeScale(0);
  Frames(30);
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, APoseMayReplaceItselfAndAddStatesWhileItRuns) {
  // The pose's own captures must outlive its call even when it swaps
  // itself out and the state list grows under it.
  std::vector<std::string> seen;
  auto tag = std::make_shared<std::string>("first");
  anim->AddState("Bob", 1.0f, true, [this, tag, &seen](float) {
    seen.push_back(*tag);
    anim->SetPose("Bob", [&seen](float) { seen.push_back("second"); });
    // Enough additions to make a growing list move its elements while the pose is still running.
    for (int i = 0; i < 40; ++i) anim->AddState("Extra" + std::to_string(i), 1.0f);
    seen.push_back(*tag);  // still alive
  });
  // The pose now holds the only reference, so the string would die with it if the pose were
  // destroyed during its own call.
  tag.reset();
  Frames(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "first", "second"}));
  anim->SetPose("Bob", {});  // no pose: nothing is called
  Frames(1);
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(AnimatorTest, StatesAndTransitionsAddedAfterPlayingStartedAreFollowed) {
  BuildFighter();
  Frames(3);
  EXPECT_TRUE(anim->IsInState("Idle"));
  // Added while it plays: a new state, a link into it and one out of it,
  // listed after the older links, which still come first.
  anim->AddState("Stunned", 0.2f, false);
  // A frame runs between adding the state and adding its links, so the animator has already played
  // with the state unlinked.
  Frames(1);
  anim->AddTransition("Idle", "Stunned", "isStunned", true);
  anim->AddTransition(Animator::kAnyState, "Stunned", "isFrozen", true);
  anim->AddExitTransition("Stunned", "Idle");
  anim->SetBool("isStunned", true);
  anim->SetBool("isAttacking", true);
  anim->Evaluate(0);
  EXPECT_TRUE(anim->IsInState("Attack"));  // the older link wins
  anim->SetBool("isAttacking", false);
  // About 0.67 s: the attack ends at 0.5 s, Idle passes on to Stunned, and that lasts until 0.7 s.
  Frames(40);
  EXPECT_TRUE(anim->IsInState("Stunned"));
  anim->SetBool("isStunned", false);
  Frames(20);
  EXPECT_TRUE(anim->IsInState("Idle"));
  anim->SetBool("isFrozen", true);
  anim->Evaluate(0);
  EXPECT_TRUE(anim->IsInState("Stunned"));  // from any state
}

TEST_F(AnimatorTest, MistakesAreReportedByName) {
  engine::Debug::Capture log;
  anim->AddState("Idle", 1.0f, true);
  anim->AddTransition("Idle", "Run", "go", true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Animator on 'unit': transition to unknown state 'Run'"));
  anim->AddEvent("Idle", 1.5f, "DoAttack");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Animator on 'unit': event at 1.5 s lies outside state 'Idle' (0 to 1 s)"));
  anim->SetBool("isRunning", true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Parameter 'isRunning' does not exist."));
  anim->Play("Run");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Animator on 'unit': cannot play state 'Run': there is no such state"));
  anim->AddEvent("Idle", 0.5f, "Missing");
  // An event name is not checked when it is added. The warning comes when time passes 0.5 s and
  // the event has nobody to call.
  anim->Evaluate(0.6f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Animation event 'Missing' in state 'Idle' has no receiver on 'unit'"));
  EXPECT_TRUE(anim->IsInState("Idle"));
}

}  // namespace
