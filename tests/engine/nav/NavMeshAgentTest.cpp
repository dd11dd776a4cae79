/*
 * Walks agents over a small field in simulated frames and checks where they end up, how fast they
 * move and how they avoid one another. An agent is spawned on a game object and given a
 * destination; stepping the scene then moves its transform, which the tests read back. Enabled
 * agents of a scene share one NavCrowd, which exists only while it has such agents.
 * NavMesh::main() and Time are global, so the fixture builds and resets them before each test and
 * cleans up afterwards.
 */
#include "engine/nav/NavMeshAgent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;
// A battlefield-sized rectangle, 10 wide and 18 high.
const std::vector<Vector2> kField = {{-5, -9}, {5, -9}, {5, 9}, {-5, 9}};

class NavMeshAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs on a missing
    // surface.
    ASSERT_TRUE(NavMesh::main().Build(kField)) << NavMesh::main().lastError();
  }
  void TearDown() override {
    NavMesh::main().Clear();
    Time::Reset();
  }

  NavMeshAgent* Spawn(Vector3 at, Scene& in) {
    // The number is the count of objects already in the scene, so the first agent is 'Unit0'. The
    // expected log texts depend on that name.
    GameObject* g = in.CreateGameObject("Unit" + std::to_string(in.objects().size()));
    // Set before the component is added, so the agent starts out from this place.
    g->transform().SetPosition(at);
    return g->AddComponent<NavMeshAgent>();
  }
  NavMeshAgent* Spawn(Vector3 at) { return Spawn(at, scene); }

  static void Run(Scene& s, float seconds, const std::function<void()>& everyFrame = {}) {
    // Rounded and not truncated, because the float quotient may land just below a whole number:
    // 0.1 s has to give 6 frames, not 5.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
      s.Step(kFrame);
      // Runs after the step, so it sees the positions of the frame just finished.
      if (everyFrame) everyFrame();
    }
  }
  void Run(float seconds, const std::function<void()>& everyFrame = {}) { Run(scene, seconds, everyFrame); }

  static Vector2 At(const NavMeshAgent* a) { return a->transform().position().xy(); }

  Scene scene;
};

TEST_F(NavMeshAgentTest, WalksToItsDestinationAndStopsWithinTheStoppingDistance) {
  for (float stop : {0.0f, 0.5f, 2.0f}) {
    SCOPED_TRACE(testing::Message() << "stoppingDistance " << stop);
    NavMeshAgent* a = Spawn({0, -8, 3});
    a->stoppingDistance = stop;
    ASSERT_TRUE(a->SetDestination({0, 8, 0}));
    EXPECT_TRUE(a->hasPath());
    // 16 units at 2 per second, with half a second to spare: no crawl at the end.
    Run((16 - stop) / a->speed + 0.5f);
    EXPECT_LE(Vector2::Distance(At(a), {0, 8}), stop + 0.01f);
    // The lower bound catches an agent that walks on past its stopping distance, the upper one an
    // agent that gives up early.
    EXPECT_GE(Vector2::Distance(At(a), {0, 8}), stop - 0.05f);
    EXPECT_FALSE(a->hasPath());
    EXPECT_LE(a->remainingDistance(), stop + 0.01f);
    // The agent started at z 3 and was sent to z 0: walking changes only x and y.
    EXPECT_EQ(a->transform().position().z, 3);
    const Vector2 arrived = At(a);
    Run(1);
    EXPECT_EQ(At(a), arrived);
    EXPECT_EQ(a->velocity().Length(), 0);
    // Removed at once, so the agent of the next round does not meet this one.
    scene.DestroyImmediate(&a->gameObject());
  }
}

TEST_F(NavMeshAgentTest, NeverOutrunsItsSpeedAndReachesItQuickly) {
  for (float speed : {0.5f, 1.5f, 4.0f}) {
    SCOPED_TRACE(testing::Message() << "speed " << speed);
    NavMeshAgent* a = Spawn({-4, -8});
    a->speed = speed;
    a->SetDestination({4, 8});
    Vector2 last = At(a);
    float fastest = 0;
    Run(1, [&] {
      // Speed is measured from the distance really covered in a frame, not from what the agent
      // reports.
      fastest = std::max(fastest, Vector2::Distance(At(a), last) / kFrame);
      last = At(a);
    });
    EXPECT_LE(fastest, speed * 1.001f);
    // Nine tenths of a full second's way within the first second leaves little time for speeding
    // up: at speed 4 that is 3.6 units.
    EXPECT_GE(Vector2::Distance(At(a), {-4, -8}), 0.9f * speed);
    scene.DestroyImmediate(&a->gameObject());
  }
}

TEST_F(NavMeshAgentTest, FreezesWhileHeldAndWalksOnWhenReleased) {
  struct Case {
    const char* name;
    // Each release has to undo its hold completely, since the time scale is global and would carry
    // over to the next case.
    std::function<void(NavMeshAgent*)> hold, release;
  } cases[] = {
      {"time scale 0", [](NavMeshAgent*) { Time::setTimeScale(0); }, [](NavMeshAgent*) { Time::setTimeScale(1); }},
      {"speed 0", [](NavMeshAgent* a) { a->speed = 0; }, [](NavMeshAgent* a) { a->speed = 2; }},
      {"stopped", [](NavMeshAgent* a) { a->SetStopped(true); }, [](NavMeshAgent* a) { a->SetStopped(false); }},
      {"disabled", [](NavMeshAgent* a) { a->SetEnabled(false); }, [](NavMeshAgent* a) { a->SetEnabled(true); }},
      {"object inactive", [](NavMeshAgent* a) { a->gameObject().SetActive(false); },
       [](NavMeshAgent* a) { a->gameObject().SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshAgent* a = Spawn({0, -8});
    a->SetDestination({0, 8});
    Run(1);
    c.hold(a);
    Run(0.1f);  // braking
    const Vector2 held = At(a);
    Run(1);
    EXPECT_EQ(At(a), held);
    c.release(a);
    // At most 14 or so of the 16 units are left, about 7 s at speed 2, so 9 s leave room to speed
    // up again.
    Run(9);
    EXPECT_LE(Vector2::Distance(At(a), {0, 8}), 0.01f);
    scene.DestroyImmediate(&a->gameObject());
  }
}

TEST_F(NavMeshAgentTest, ADisabledAgentLeavesTheCrowdAndRefusesDestinations) {
  NavMeshAgent* a = Spawn({0, 0});
  NavMeshAgent* b = Spawn({1, 0});
  ASSERT_NE(NavCrowd::Find(scene), nullptr);
  EXPECT_EQ(NavCrowd::Find(scene)->simulatedCount(), 2);
  a->SetEnabled(false);
  EXPECT_EQ(NavCrowd::Find(scene)->simulatedCount(), 1);
  Debug::Capture log;
  EXPECT_FALSE(a->SetDestination({0, 5}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "NavMeshAgent on 'Unit0': SetDestination needs an active and enabled agent"));
  b->SetEnabled(false);
  // With its last enabled agent gone, the scene has no crowd any more.
  EXPECT_EQ(NavCrowd::Find(scene), nullptr);
  // Re-enabled where its transform now is.
  a->transform().SetPosition({3, 3, 0});
  a->SetEnabled(true);
  // Checked without a step in between: enabling takes the position from the transform, not from
  // where the agent stood in the crowd before.
  EXPECT_EQ(At(a), Vector2(3, 3));
  EXPECT_EQ(NavCrowd::Find(scene)->simulatedCount(), 1);
}

TEST_F(NavMeshAgentTest, DestroyedAgentsLeaveTheCrowd) {
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 3; ++i) {
    agents.push_back(Spawn({-2.0f + 2 * i, -8}));
    agents.back()->SetDestination({0, 8});
  }
  Run(0.5f);
  scene.Destroy(&agents[1]->gameObject());
  Run(0.5f);
  ASSERT_NE(NavCrowd::Find(scene), nullptr);
  EXPECT_EQ(NavCrowd::Find(scene)->agentCount(), 2);
  EXPECT_EQ(NavCrowd::Find(scene)->simulatedCount(), 2);
  scene.Destroy(agents[2]);  // the component alone
  Run(0.5f);
  EXPECT_EQ(NavCrowd::Find(scene)->simulatedCount(), 1);
  scene.Destroy(&agents[0]->gameObject());
  Run(0.5f);
  EXPECT_EQ(NavCrowd::Find(scene), nullptr);
}

TEST_F(NavMeshAgentTest, AgentsSentToOnePointDoNotStack) {
  NavMeshAgent* a = Spawn({-2, 0});
  NavMeshAgent* b = Spawn({2, 0});
  b->radius = 0.4f;
  a->SetDestination({0, 5});
  b->SetDestination({0, 5});
  Run(6);
  // The centres must stay about the sum of both radii apart, which differ here, with 0.05 allowed
  // for slight overlap.
  EXPECT_GE(Vector2::Distance(At(a), At(b)), a->radius + b->radius - 0.05f);
  // Only one agent can stand on the shared goal, so both need only come near it.
  EXPECT_LE(Vector2::Distance(At(a), {0, 5}), 1.5f);
  EXPECT_LE(Vector2::Distance(At(b), {0, 5}), 1.5f);
}

TEST_F(NavMeshAgentTest, RowsThatSwapSidesFlowThroughEachOther) {
  std::vector<NavMeshAgent*> agents;
  std::vector<Vector2> goals;
  for (int i = 0; i < 6; ++i) {
    // Six columns, 1.5 apart from -3.75 to 3.75. In each, one unit starts at the bottom and one at
    // the top with swapped goals, so the pairs meet near y = 0.
    const float x = -3.75f + 1.5f * i;
    agents.push_back(Spawn({x, -4}));
    goals.push_back({x, 4});
    agents.push_back(Spawn({x, 4}));
    goals.push_back({x, -4});
  }
  for (size_t i = 0; i < agents.size(); ++i) agents[i]->SetDestination(goals[i]);
  // Larger than any distance on the field, whose diagonal is about 20.6, so the first pair
  // measured replaces it.
  float closest = 100;
  Run(12, [&] {
    for (size_t i = 0; i < agents.size(); ++i) {
      for (size_t j = i + 1; j < agents.size(); ++j) {
        closest = std::min(closest, Vector2::Distance(At(agents[i]), At(agents[j])));
      }
    }
  });
  for (size_t i = 0; i < agents.size(); ++i) EXPECT_LE(Vector2::Distance(At(agents[i]), goals[i]), 0.05f) << i;
  // Passing units may overlap by up to a fifth of their combined radii.
  EXPECT_GE(closest, 2 * agents[0]->radius * 0.8f);
}

TEST_F(NavMeshAgentTest, TheLessImportantOfTwoAgentsMeetingHeadOnMakesWay) {
  struct Case {
    // A lower number means more important. Both orders are tried, so neither the starting side nor
    // the order of spawning can decide the result.
    int priorityUp, priorityDown;
  } cases[] = {{0, 99}, {99, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "priorities " << c.priorityUp << " and " << c.priorityDown);
    // The small offset in x keeps the two routes from being exact mirror images.
    NavMeshAgent* up = Spawn({0.01f, -4});
    NavMeshAgent* down = Spawn({0, 4});
    up->avoidancePriority = c.priorityUp;
    down->avoidancePriority = c.priorityDown;
    up->SetDestination({0, 4});
    down->SetDestination({0, -4});
    float swerveUp = 0, swerveDown = 0;
    Run(8, [&] {
      swerveUp = std::max(swerveUp, std::fabs(At(up).x));
      swerveDown = std::max(swerveDown, std::fabs(At(down).x));
    });
    const bool upMatters = c.priorityUp < c.priorityDown;
    // The important agent must swerve less than half as far as the other.
    EXPECT_LT(upMatters ? swerveUp : swerveDown, 0.5f * (upMatters ? swerveDown : swerveUp));
    EXPECT_LE(Vector2::Distance(At(up), {0, 4}), 0.01f);
    EXPECT_LE(Vector2::Distance(At(down), {0, -4}), 0.01f);
    scene.DestroyImmediate(&up->gameObject());
    scene.DestroyImmediate(&down->gameObject());
  }
}

TEST_F(NavMeshAgentTest, ADestinationOffTheFieldIsClampedToItsBorder) {
  NavMeshAgent* a = Spawn({0, 0});
  ASSERT_TRUE(a->SetDestination({20, 3, 0}));
  EXPECT_NEAR(a->destination().x, 5, 0.01f);
  EXPECT_NEAR(a->destination().y, 3, 0.01f);
  // The border point is about 5.8 units away, some 2.9 s at speed 2.
  Run(4);
  EXPECT_NEAR(At(a).x, 5, 0.02f);
  EXPECT_NEAR(At(a).y, 3, 0.02f);
  EXPECT_FALSE(a->hasPath());
  // The same point given again after the field changed is clamped to the new border.
  ASSERT_TRUE(NavMesh::main().Build({{-3, -9}, {3, -9}, {3, 9}, {-3, 9}}));
  ASSERT_TRUE(a->SetDestination({20, 3, 0}));
  EXPECT_NEAR(a->destination().x, 3, 0.01f);
  NavMesh::main().Clear();
  ASSERT_TRUE(a->SetDestination({20, 3, 0}));
  // With no surface there is no border to clamp to, so the point is kept as given.
  EXPECT_EQ(a->destination().x, 20);
}

TEST_F(NavMeshAgentTest, WalksAroundTheInnerCornerOfAnLShapedField) {
  // The lower bar 10 wide, the left arm reaching up to 10.
  const std::vector<Vector2> outline = {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}};
  ASSERT_TRUE(NavMesh::main().Build(outline));
  NavMeshAgent* a = Spawn({9, 2});
  a->SetDestination({2, 9});
  // The L is the union of two rectangles, and e allows for positions slightly over an edge. The
  // straight line from start to goal cuts across the missing corner, so walking it would be
  // counted as outside.
  auto inside = [](Vector2 p) {
    constexpr float e = 0.02f;
    const bool inBar = p.x >= -e && p.x <= 10 + e && p.y >= -e && p.y <= 4 + e;
    const bool inArm = p.x >= -e && p.x <= 4 + e && p.y >= -e && p.y <= 10 + e;
    return inBar || inArm;
  };
  int outsideFrames = 0;
  // Around the corner (4, 4) the path is about 11 units long.
  Run(6.5f, [&] { outsideFrames += inside(At(a)) ? 0 : 1; });
  EXPECT_EQ(outsideFrames, 0);
  EXPECT_LE(Vector2::Distance(At(a), {2, 9}), 0.01f);
}

TEST_F(NavMeshAgentTest, PicksUpTransformsMovedByCodeAndWarps) {
  NavMeshAgent* a = Spawn({0, -8});
  a->SetDestination({0, 8});
  Run(1);
  a->transform().SetPosition({3, -5, 0});
  scene.Step(kFrame);
  // The step after the move also walks, so the agent may be off by one frame's way, about 0.033
  // units.
  EXPECT_LE(Vector2::Distance(At(a), {3, -5}), a->speed * kFrame + 1e-4f);
  // Off the field it lands on the nearest walkable point.
  a->transform().SetPosition({20, -5, 0});
  scene.Step(kFrame);
  EXPECT_NEAR(At(a).x, 5, 0.05f);
  ASSERT_TRUE(a->Warp({-3, 2, 7}));
  // Warp takes effect at once, without a step. The path to (0, 8) survives it, and its 6.7 units
  // fit into the 5 s run below.
  EXPECT_EQ(At(a), Vector2(-3, 2));
  EXPECT_EQ(a->transform().position().z, 0);  // z stays the transform's
  EXPECT_TRUE(a->hasPath());
  Run(5);
  EXPECT_LE(Vector2::Distance(At(a), {0, 8}), 0.01f);
}

// One crowd update covers several frames; each of them still moves a walking
// unit its share of the way, whichever frame of the update it is.
TEST_F(NavMeshAgentTest, MovesEveryFrameAtItsSpeedWhileAnUpdateCoversSeveral) {
  // If an update covered just one frame, the checks below would prove nothing about the frames in
  // between.
  ASSERT_GT(NavCrowd::kStepsPerUpdate, 1);
  NavMeshAgent* a = Spawn({0, -8});
  a->speed = 1.5f;
  a->SetDestination({0, 8});
  // Time to reach full speed before measuring starts.
  Run(0.25f);
  for (int frame = 0; frame < 30; ++frame) {
    const Vector2 before = At(a);
    scene.Step(kFrame);
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    const float moved = Vector2::Distance(At(a), before);
    // At speed 1.5 a frame's share is 0.025 units. A unit that moved only on the frame of an
    // update would show zero on the others and a jump on that one.
    EXPECT_GE(moved, 0.95f * a->speed * kFrame);
    EXPECT_LE(moved, 1.001f * a->speed * kFrame);
  }
}

// A transform moved by code on any frame of an update stays where it was put:
// the rest of the update's way is dropped and the agent walks on from there.
TEST_F(NavMeshAgentTest, AMoveByCodeOnAnyFrameOfAnUpdateHolds) {
  for (int phase = 0; phase < NavCrowd::kStepsPerUpdate; ++phase) {
    SCOPED_TRACE(testing::Message() << "frames into the update " << phase);
    NavMeshAgent* a = Spawn({0, -8});
    a->SetDestination({0, 8});
    // Whole updates first, then phase extra frames, so the move falls on a different frame of the
    // update in each round.
    for (int i = 0; i < 30 * NavCrowd::kStepsPerUpdate + phase; ++i) scene.Step(kFrame);
    a->transform().SetPosition({3, -5, 0});
    Vector2 last = At(a);
    for (int i = 0; i < NavCrowd::kStepsPerUpdate; ++i) {
      scene.Step(kFrame);
      // A leftover piece of the old route would appear as a jump longer than one frame's walk.
      EXPECT_LE(Vector2::Distance(At(a), last), a->speed * kFrame + 1e-4f);
      last = At(a);
    }
    EXPECT_LE(Vector2::Distance(At(a), {3, -5}), a->speed * kFrame * NavCrowd::kStepsPerUpdate + 1e-4f);
    Run(8);
    EXPECT_LE(Vector2::Distance(At(a), {0, 8}), 0.01f);
    scene.DestroyImmediate(&a->gameObject());
  }
}

TEST_F(NavMeshAgentTest, TheSameRunGivesTheSamePositions) {
  auto simulate = [this] {
    // Each run needs the same starting clock and a scene of its own, or leftovers of the first
    // would affect the second.
    Time::Reset();
    Scene s;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 40; ++i) {
      // i / 10 is an integer division, so the 40 agents form 4 rows of 10. Radii and goals vary as
      // well, which makes the units get in each other's way.
      NavMeshAgent* a = Spawn({-4.5f + (i % 10), -8.0f + (i / 10)}, s);
      a->radius = 0.2f + 0.02f * (i % 5);
      a->SetDestination({4.5f - (i % 10) * 0.5f, 8.0f - (i / 10)});
      agents.push_back(a);
    }
    Run(s, 3);
    std::vector<float> out;
    for (NavMeshAgent* a : agents) {
      out.push_back(At(a).x);
      out.push_back(At(a).y);
    }
    return out;
  };
  const std::vector<float> first = simulate();
  // Compares the floats exactly, so even a difference in the last bit fails.
  EXPECT_EQ(simulate(), first);
}

TEST_F(NavMeshAgentTest, GrowsTheCrowdBeyondItsFirstRoom) {
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 300; ++i) {
    // 15 rows of 20 agents, half a unit apart; with radius 0.2 they start without overlapping.
    agents.push_back(Spawn({-4.5f + 0.5f * (i % 20), -8.5f + 0.5f * (i / 20)}));
    agents.back()->radius = 0.2f;
    agents.back()->SetDestination({0, 8});
  }
  NavCrowd* crowd = NavCrowd::Find(scene);
  ASSERT_NE(crowd, nullptr);
  // Holds before any step is taken, so agents are added when they are spawned.
  EXPECT_EQ(crowd->simulatedCount(), 300);
  EXPECT_GE(crowd->capacity(), 300);
  Run(2);
  float lowest = 100;
  for (NavMeshAgent* a : agents) lowest = std::min(lowest, At(a).y);
  // The rearmost row starts at -8.5, so even the last agent must have moved up.
  EXPECT_GT(lowest, -8.5f);  // the whole crowd got moving
}

TEST_F(NavMeshAgentTest, ChangingTheSurfaceKeepsAgentsWalking) {
  NavMeshAgent* a = Spawn({0, -8});
  a->SetDestination({0, 8});
  Run(2);
  ASSERT_TRUE(NavMesh::main().Build(kField));
  Run(2);
  // Four seconds at speed 2 lead from -8 to about 0. One unit of slack covers the start and the
  // rebuild, but not an agent that stopped when the surface was replaced.
  EXPECT_GT(At(a).y, -1);
  Debug::Capture log;
  NavMesh::main().Clear();
  Run(5);
  EXPECT_LE(Vector2::Distance(At(a), {0, 8}), 0.01f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "NavCrowd: no NavMesh is built; agents walk in straight lines to their destinations"));
}

// Reads the position in Update and in LateUpdate of the same frame.
class PositionProbe : public Component {
 public:
  Vector2 inUpdate, inLateUpdate;
  void Update() override { inUpdate = transform().position().xy(); }
  void LateUpdate() override { inLateUpdate = transform().position().xy(); }
};

TEST_F(NavMeshAgentTest, MovesAfterUpdateAndBeforeLateUpdate) {
  NavMeshAgent* a = Spawn({0, -8});
  auto* probe = a->gameObject().AddComponent<PositionProbe>();
  a->SetDestination({0, 8});
  Run(0.5f);
  const Vector2 before = At(a);
  scene.Step(kFrame);
  // Update still sees the place from the previous frame, while LateUpdate of the same frame sees
  // the new one. Code that follows an agent therefore belongs in LateUpdate.
  EXPECT_EQ(probe->inUpdate, before);
  EXPECT_GT(probe->inLateUpdate.y, before.y);
  EXPECT_EQ(probe->inLateUpdate, At(a));
}

TEST_F(NavMeshAgentTest, BadTuningIsClampedWithOneWarningPerChange) {
  NavMeshAgent* a = Spawn({0, 0});
  a->SetDestination({0, 5});
  Debug::Capture log;
  a->speed = -1;
  a->avoidancePriority = 150;
  Run(1);
  EXPECT_EQ(At(a), Vector2(0, 0));
  // 60 frames pass with both bad values in place, so two lines mean one warning for each value and
  // not one per frame.
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "NavMeshAgent on 'Unit0': speed must be a finite number >= 0, got "
                                              "-1.000000; using 0"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "NavMeshAgent on 'Unit0': avoidancePriority must lie in 0..99, got 150"));
  log.Clear();
  // The refused point does not replace the earlier goal: with a valid speed again, the agent still
  // walks to (0, 5).
  EXPECT_FALSE(a->SetDestination({NAN, 1, 0}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "NavMeshAgent on 'Unit0': SetDestination was given a point that is not finite"));
  a->speed = 2;
  Run(3);
  EXPECT_LE(Vector2::Distance(At(a), {0, 5}), 0.01f);
}

TEST_F(NavMeshAgentTest, WithoutASurfaceWalksStraightAtItsSpeedAndWarnsOnce) {
  NavMesh::main().Clear();
  Debug::Capture log;
  NavMeshAgent* a = Spawn({0, 0});
  NavMeshAgent* b = Spawn({0, 1});
  a->SetDestination({30, 40});
  b->SetDestination({-30, 40});
  Run(1);
  // The goal lies 50 units away in direction (0.6, 0.8), so one second at speed 2 gives (1.2,
  // 1.6). The narrow tolerance leaves no room for a slow start.
  EXPECT_NEAR(At(a).x, 1.2f, 1e-3f);
  EXPECT_NEAR(At(a).y, 1.6f, 1e-3f);
  EXPECT_NEAR(a->velocity().Length(), a->speed, 1e-3f);
  // Two agents walk without a surface, yet the warning comes once for the crowd, not once for each
  // agent.
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace engine
