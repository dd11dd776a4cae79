/*
 * Runs tweens in a scene that is stepped by hand, then checks the values and callback counts they
 * leave behind. The tweens read and write local variables of the test through their getters and
 * setters, so a result can be checked straight after stepping. Time moves only when a frame is
 * stepped, so 60 frames make one second and the timings below are worked out in frames. A tween
 * runs in the current scene, which the fixture creates before a test body starts; the last two
 * tests use plain TEST because they decide for themselves when a scene exists.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

using engine::Ease;
using engine::Tween;
using engine::TweenHandle;

namespace {

using TweenTest = TweenFixture;

// Counts the callbacks of one tween. The lambdas capture this, so the object must stay where it is
// and live for as long as the tween can still call back.
struct Counters {
  int updates = 0;
  int completes = 0;
  int kills = 0;
  void Attach(TweenHandle& h) {
    h.OnUpdate([this] { ++updates; }).OnComplete([this] { ++completes; }).OnKill([this] { ++kills; });
  }
};

TEST_F(TweenTest, FloatTweenEasesOutAndLandsExactlyOnTheEndOnce) {
  float value = 0.1f;
  Counters c;
  TweenHandle h = Tween::To(nullptr, [&] { return value; }, [&](float v) { value = v; }, 0.3f, 1.0f);
  c.Attach(h);

  // Half of the 60 frames: an out-quad gives 1 - 0.5 * 0.5 = 0.75 there, so the value should be
  // 0.1 + 0.15 = 0.25.
  Frames(30);
  EXPECT_NEAR(value, 0.1f + 0.2f * 0.75f, 1e-4f);  // the default ease is an out-quad
  Frames(29);
  EXPECT_LT(value, 0.3f);
  EXPECT_EQ(c.completes, 0);
  Frames(1);
  // Compared exactly on purpose: start plus difference can miss 0.3f by a rounding step, so the
  // last update has to write the end value itself.
  EXPECT_EQ(value, 0.3f);
  EXPECT_EQ(c.completes, 1);
  EXPECT_EQ(c.updates, 60);
  // The kill callback also fires when a tween ends by completing, not just after Kill().
  EXPECT_EQ(c.kills, 1);
  EXPECT_FALSE(h.IsActive());
  Frames(30);
  EXPECT_EQ(c.completes, 1);
  EXPECT_EQ(c.updates, 60);
  EXPECT_EQ(Tween::ActiveCount(), 0u);
}

// The getter must not be sampled when the tween is created. The delay takes 30 frames and the
// value changes after 15 of them; the next 45 finish the delay and play half the tween, from 4 and
// not from 0, which gives 7.
TEST_F(TweenTest, StartValueIsReadAtTheFirstUpdateAfterTheDelay) {
  float value = 0;
  Tween::To(nullptr, [&] { return value; }, [&](float v) { value = v; }, 10, 1.0f)
      .SetDelay(0.5f)
      .SetEase(Ease::Linear);
  Frames(15);
  EXPECT_EQ(value, 0);  // still waiting
  value = 4;
  Frames(15 + 30);
  EXPECT_NEAR(value, 4 + 6 * 0.5f, 1e-3f);
  Frames(30);
  EXPECT_EQ(value, 10);
}

// Creating the tween must not call the setter, even with nothing to wait for; the caller still
// sees the old value until the scene steps.
TEST_F(TweenTest, ZeroDurationCompletesAtTheFirstUpdateNotBefore) {
  float value = 1;
  int completes = 0;
  Tween::To(nullptr, [&] { return value; }, [&](float v) { value = v; }, 5, 0).OnComplete([&] { ++completes; });
  EXPECT_EQ(value, 1);
  Frames(1);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, TweenStartedByACallbackBeginsOnTheNextFrame) {
  int inner = 0;
  Tween::DelayedCall(0, [&] { Tween::DelayedCall(0, [&] { ++inner; }); });
  Frames(1);
  // The outer call has fired and left the active list; the one tween counted here is the inner
  // call, which must wait although its delay is zero. Otherwise a callback that restarts itself
  // could loop within one frame.
  EXPECT_EQ(inner, 0);
  EXPECT_EQ(Tween::ActiveCount(), 1u);
  Frames(1);
  EXPECT_EQ(inner, 1);
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsFrozen) {
  engine::Time::setTimeScale(0);
  float real = 0, game = 0;
  // SetUpdate(true) puts the tween on real time, which a time scale of 0 does not stop. The second
  // tween keeps the default, game time, and stays active at its start.
  Tween::To(nullptr, [&] { return real; }, [&](float v) { real = v; }, 1, 1.0f).SetUpdate(true);
  Tween::To(nullptr, [&] { return game; }, [&](float v) { game = v; }, 1, 1.0f);
  Frames(60);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(Tween::ActiveCount(), 1u);
}

// Delayed calls default to real time, unlike the value tweens above. At a scale of 0.25, two game
// seconds take eight real ones: 480 frames, which are the first 120 plus 3 * 120.
TEST_F(TweenTest, DelayedCallWaitsRealSecondsAndCanBeSwitchedToGameTime) {
  engine::Time::setTimeScale(0.25f);
  int real = 0, game = 0;
  Tween::DelayedCall(2, [&] { ++real; });
  Tween::DelayedCall(2, [&] { ++game; }).SetUpdate(false);
  Frames(119);
  EXPECT_EQ(real, 0);
  Frames(1);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(game, 0);
  Frames(3 * 120);
  EXPECT_EQ(game, 1);
  EXPECT_EQ(real, 1);
}

TEST_F(TweenTest, KillCompleteAndKillWithCompleteEndDifferently) {
  enum class Action { Kill, KillComplete, Complete };
  struct Case {
    Action action;
    bool landsOnEnd;
    int completes;
  };
  // Each way of ending is tried on a new tween, 20 frames into its 60. Kill() leaves the value
  // where it is; the other two write the end value, which costs one extra update, and then
  // complete.
  for (const Case& k : {Case{Action::Kill, false, 0}, Case{Action::KillComplete, true, 1},
                        Case{Action::Complete, true, 1}}) {
    SCOPED_TRACE(static_cast<int>(k.action));
    float value = 0;
    Counters c;
    TweenHandle h = Tween::To(nullptr, [&] { return value; }, [&](float v) { value = v; }, 8, 1.0f);
    c.Attach(h);
    Frames(20);
    const float mid = value;
    const int updatesBefore = c.updates;
    if (k.action == Action::Kill) h.Kill();
    if (k.action == Action::KillComplete) h.Kill(true);
    if (k.action == Action::Complete) h.Complete();
    EXPECT_EQ(value, k.landsOnEnd ? 8.0f : mid);
    EXPECT_EQ(c.completes, k.completes);
    EXPECT_EQ(c.updates, updatesBefore + (k.landsOnEnd ? 1 : 0));
    EXPECT_EQ(c.kills, 1);
    EXPECT_FALSE(h.IsActive());
    // The handle outlives its tween harmlessly.
    h.Complete();
    // None of these calls may revive the tween or fire a callback a second time; the counts are
    // checked again after a further 60 frames.
    h.Kill(true);
    h.SetEase(Ease::InBack).Pause();
    Frames(60);
    EXPECT_EQ(c.completes, k.completes);
    EXPECT_EQ(c.kills, 1);
    EXPECT_EQ(value, k.landsOnEnd ? 8.0f : mid);
  }
}

TEST_F(TweenTest, CompletingATweenThatHasNotBegunReadsItsStartFirst) {
  float value = 3;
  TweenHandle h = Tween::To(nullptr, [&] { return value; }, [&](float v) { value = v; }, 9, 1.0f).SetDelay(5);
  // The delay of 5 seconds has not passed, so this call has to do the start step as well before it
  // jumps to the end.
  h.Complete();
  EXPECT_EQ(value, 9);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, CallbacksMayEndTheirOwnTweenOrOthers) {
  float a = 0, b = 0, d = 0;
  Counters ca, cb;
  TweenHandle ha = Tween::To(nullptr, [&] { return a; }, [&](float v) { a = v; }, 1, 1.0f);
  ca.Attach(ha);
  // This has to replace the update callback set by Attach. If both ran in turn, the count would
  // rise by two a frame, this lambda would see 2, 4, 6 and the kill at 3 would not happen.
  ha.OnUpdate([&] {
    if (++ca.updates == 3) ha.Kill();
  });
  TweenHandle hb = Tween::To(nullptr, [&] { return b; }, [&](float v) { b = v; }, 1, 1.0f);
  cb.Attach(hb);
  hb.OnUpdate([&] {
    // Complete() runs this lambda again while it is still executing. The count is then 3, so the
    // == test fails and the nested call does not complete the tween again.
    if (++cb.updates == 2) hb.Complete();  // one more update from inside, then the completion
  });
  // Completing a third tween ends every tween still running, those started later included.
  int spawned = 0;
  // Fires on frame 6, when 0.1 s are over. The delayed call is created just before KillAll(), so
  // it shows that tweens added during the current update are ended too.
  Tween::To(nullptr, [&] { return d; }, [&](float v) { d = v; }, 1, 0.1f).OnComplete([&] {
    Tween::DelayedCall(10, [&] { ++spawned; });
    Tween::KillAll();
  });
  Frames(10);
  EXPECT_EQ(ca.updates, 3);
  EXPECT_EQ(ca.completes, 0);
  EXPECT_EQ(ca.kills, 1);
  EXPECT_EQ(cb.updates, 3);
  EXPECT_EQ(cb.completes, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(Tween::ActiveCount(), 0u);
  // More than the 600 frames the delayed call would have needed.
  Frames(700);
  EXPECT_EQ(spawned, 0);
}

TEST_F(TweenTest, DestroyingTheOwnerEndsItsTweensSilently) {
  engine::GameObject* owner = scene->CreateGameObject("owner");
  engine::GameObject* other = scene->CreateGameObject("other");
  float value = 0, otherValue = 0;
  Counters c;
  TweenHandle h = Tween::To(owner, [&] { return value; }, [&](float v) { value = v; }, 1, 1.0f);
  c.Attach(h);
  Tween::Move(&owner->transform(), {5, 5, 0}, 1.0f);
  // Shares the completes counter, so a delayed call that outlived its owner would show up as a
  // completion. It is due at frame 30, after the owner is destroyed at frame 20.
  Tween::DelayedCall(0.5f, [&] { ++c.completes; }, owner);
  Tween::To(other, [&] { return otherValue; }, [&](float v) { otherValue = v; }, 1, 1.0f);
  Frames(20);
  const int updates = c.updates;
  engine::Destroy(owner);
  // The frame lets the destruction take effect. No update may slip in during it, since the count
  // is compared with the one taken before Destroy().
  Frames(1);
  h.Complete();
  h.Kill(true);
  Frames(60);
  EXPECT_EQ(c.updates, updates);
  EXPECT_EQ(c.completes, 0);
  // Unlike Kill(), losing the owner fires no kill callback, so callbacks do not run against an
  // object that is going away.
  EXPECT_EQ(c.kills, 0);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(otherValue, 1);
  EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenTest, KillByOwnerEndsOnlyThatOwnersTweens) {
  engine::GameObject* a = scene->CreateGameObject("a");
  engine::GameObject* b = scene->CreateGameObject("b");
  float va = 0, vb = 0, vc = 0;
  int completes = 0;
  Tween::To(a, [&] { return va; }, [&](float v) { va = v; }, 2, 1.0f).OnComplete([&] { ++completes; });
  Tween::To(a, [&] { return vc; }, [&](float v) { vc = v; }, 2, 1.0f).OnComplete([&] { ++completes; });
  Tween::To(b, [&] { return vb; }, [&](float v) { vb = v; }, 2, 1.0f);
  Frames(10);
  // Returns how many tweens were ended; passing true completes them as well. The second call finds
  // none left and returns 0.
  EXPECT_EQ(Tween::Kill(a, true), 2);
  EXPECT_EQ(va, 2);
  EXPECT_EQ(vc, 2);
  EXPECT_EQ(completes, 2);
  EXPECT_LT(vb, 2);
  EXPECT_EQ(Tween::Kill(a), 0);
  EXPECT_EQ(Tween::ActiveCount(), 1u);
}

TEST_F(TweenTest, WholeNumberCountersRoundAndLandExactly) {
  int count = 0;
  Tween::ToInt(nullptr, [&] { return count; }, [&](int v) { count = v; }, 100, 1.0f).SetEase(Ease::Linear);
  Frames(30);
  // Accumulated frame times may put the halfway value slightly below 50, so truncating could give
  // 49 where rounding gives 50.
  EXPECT_EQ(count, 50);
  Frames(30);
  EXPECT_EQ(count, 100);
}

TEST_F(TweenTest, Int64CounterKeepsFullPrecision) {
  // Neighbouring values that a float or a double cannot tell apart.
  const std::int64_t from = 1'000'000'000'000'000'001;
  // Near 10^18 neighbouring doubles are 128 apart, so interpolating the value itself in floating
  // point would lose both ends. Only the span of 2 can be scaled that way and then added to the
  // start.
  const std::int64_t to = 1'000'000'000'000'000'003;
  std::int64_t coins = from;
  std::vector<std::int64_t> seen;
  Tween::ToInt64(nullptr, [&] { return coins; }, [&](std::int64_t v) {
    coins = v;
    seen.push_back(v);
  }, to, 1.0f).SetEase(Ease::Linear);
  Frames(60);
  ASSERT_EQ(seen.size(), 60u);
  EXPECT_EQ(coins, to);
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_GE(seen[i], from);
    EXPECT_LE(seen[i], to);
    if (i > 0) {
      EXPECT_GE(seen[i], seen[i - 1]);
    }
  }
  // Index 29 is frame 30, halfway: half of the span of 2 is 1.
  EXPECT_EQ(seen[29], from + 1);

  // The widest span there is.
  std::int64_t wide = std::numeric_limits<std::int64_t>::min();
  // The span is 2^64 - 1, too large for a signed 64-bit number, and OutBack also overshoots the
  // end on its way, beyond what the type can hold. The landing must still be exact.
  Tween::ToInt64(nullptr, [&] { return wide; }, [&](std::int64_t v) { wide = v; },
                 std::numeric_limits<std::int64_t>::max(), 0.5f)
      .SetEase(Ease::OutBack);
  Frames(30);
  EXPECT_EQ(wide, std::numeric_limits<std::int64_t>::max());
}

TEST_F(TweenTest, LoopsRestartOrReturnAndForeverNeverCompletes) {
  float restart = 0, yoyo = 0, forever = 0;
  int restartDone = 0, yoyoDone = 0, foreverDone = 0;
  Tween::To(nullptr, [&] { return restart; }, [&](float v) { restart = v; }, 1, 1.0f)
      .SetEase(Ease::Linear)
      .SetLoops(3)
      .OnComplete([&] { ++restartDone; });
  Tween::To(nullptr, [&] { return yoyo; }, [&](float v) { yoyo = v; }, 1, 1.0f)
      .SetEase(Ease::Linear)
      .SetLoops(2, engine::LoopType::Yoyo)
      .OnComplete([&] { ++yoyoDone; });
  TweenHandle f = Tween::To(nullptr, [&] { return forever; }, [&](float v) { forever = v; }, 1, 0.5f)
                      .SetLoops(-1)
                      .OnComplete([&] { ++foreverDone; });
  // At 1.25 s the restarting tween is at 0.25 of its second round, and the yoyo is on its way back
  // at 1 - 0.25.
  Frames(75);  // a quarter into the second round
  EXPECT_NEAR(restart, 0.25f, 1e-3f);
  EXPECT_NEAR(yoyo, 0.75f, 1e-3f);
  EXPECT_EQ(restartDone, 0);
  // Makes 180 frames in all, which is the third and last round of the restarting tween; the yoyo
  // stopped at 120.
  Frames(105);
  EXPECT_EQ(restart, 1);
  EXPECT_EQ(restartDone, 1);
  EXPECT_EQ(yoyo, 0);  // an even number of rounds ends where it began
  EXPECT_EQ(yoyoDone, 1);
  Frames(600);
  EXPECT_TRUE(f.IsActive());
  EXPECT_EQ(foreverDone, 0);
}

TEST_F(TweenTest, PausedTweenHoldsItsValue) {
  float value = 0;
  TweenHandle h = Tween::To(nullptr, [&] { return value; }, [&](float v) { value = v; }, 1, 1.0f);
  Frames(10);
  h.Pause();
  const float held = value;
  Frames(120);
  EXPECT_EQ(value, held);
  EXPECT_TRUE(h.IsActive());
  EXPECT_FALSE(h.IsPlaying());
  h.Play();
  // The 10 frames before the pause and these 50 make up the full second, so the 120 paused frames
  // must not count.
  Frames(50);
  EXPECT_EQ(value, 1);
}

TEST_F(TweenTest, BadArgumentsAreReportedByName) {
  engine::Debug::Capture log;
  float value = 0;
  // A call that lacks something it cannot do without logs an error and returns an inactive handle.
  // Bad numbers, further down, are replaced and the tween still runs.
  EXPECT_FALSE(Tween::To(nullptr, nullptr, [&](float v) { value = v; }, 1, 1).IsActive());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Tween::To needs both a getter and a setter"));
  EXPECT_FALSE(Tween::Move(nullptr, {1, 1, 0}, 1).IsActive());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Tween::Move needs a transform to tween"));

  TweenHandle h = Tween::To(nullptr, [&] { return value; }, [&](float v) { value = v; }, 1, -2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Tween::To: duration must be zero or more seconds, got -2; using 0"));
  h.SetLoops(0).SetDelay(-1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Tween loops must be -1 (forever) or 1 or more, got 0; playing once"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Tween delay must be zero or more seconds, got -1; using 0"));
  Frames(1);
  EXPECT_EQ(value, 1);  // played once, at once
}

TEST(TweenScenes, EachSceneHasItsOwnTweensAndTheyEndWithIt) {
  engine::Time::Reset();
  float value = 0;
  TweenHandle old;
  {
    engine::Scene first;
    // The handle is declared outside the block so that it can be used after its scene is gone.
    old = Tween::To(nullptr, [&] { return value; }, [&](float v) { value = v; }, 1, 1.0f);
    first.Step(1.0f / 60);
    EXPECT_EQ(Tween::ActiveCount(), 1u);
  }
  EXPECT_FALSE(old.IsActive());
  // Must not reach the setter: the value stays short of 1, so the end of the scene did not
  // complete the tween either.
  old.Complete();
  EXPECT_LT(value, 1);

  engine::Scene second;
  EXPECT_EQ(Tween::ActiveCount(), 0u);
  int calls = 0;
  Tween::DelayedCall(0.1f, [&] { ++calls; });
  for (int i = 0; i < 6; ++i) second.Step(1.0f / 60);
  EXPECT_EQ(calls, 1);
}

TEST(TweenScenes, WithoutASceneNothingStarts) {
  // A precondition: a scene left over from an earlier test would let the call start, so the test
  // stops here if there is one.
  ASSERT_EQ(engine::Scene::current(), nullptr);
  engine::Debug::Capture log;
  EXPECT_FALSE(Tween::DelayedCall(1, [] {}).IsActive());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Tween::DelayedCall: there is no scene to run the tween in"));
}

}  // namespace
